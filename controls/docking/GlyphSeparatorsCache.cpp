/*
 * Keeps separators alive between layout passes. Reset rewinds the index, Next hands out the pool
 * entry at the index and grows the pool when it runs short, and End drops what lies beyond the
 * index. The three must run in that order, after a single Initialize.
 */
#include "controls/docking/GlyphSeparatorsCache.h"

#include "foundation/Exception.h"
#include "gui/Widget.h"

void GlyphSeparatorsCache::Initialize(Widget* parentCtrl, int orientation) {
  if (!parentCtrl) throw ExceptionInvalidArg(L"GlyphSeparatorsCache::Initialize: parentCtrl == NULL");
  if (_parentCtrl) throw Exception(L"GlyphSeparatorsCache::Initialize: _parentCtrl != NULL");
  _parentCtrl = parentCtrl;
  _orientation = orientation;
}

void GlyphSeparatorsCache::Reset() {
  if (!_parentCtrl) throw Exception(L"GlyphSeparatorsCache::Reset(): not initialized: _parentCtrl == NULL");
  _index = 0;
}

GlyphSeparator* GlyphSeparatorsCache::Next() {
  if (!_parentCtrl) throw Exception(L"GlyphSeparatorsCache::Next(): not initialized: _parentCtrl == NULL");
  while (_pool.Count_Get() < _index + 1) _pool.InsertNew(_pool.Count_Get());
  GlyphSeparator* separator = _pool[_index++];
  separator->Parent_Set(_parentCtrl);
  if (separator->Orientation != _orientation) {
    separator->Orientation = _orientation;
    separator->Invalidate();
  }
  separator->SetVisible(true);
  return separator;
}

void GlyphSeparatorsCache::End() {
  if (!_parentCtrl) throw Exception(L"GlyphSeparatorsCache::End(): not initialized: _parentCtrl == NULL");
  // With five separators pooled and three handed out, entries 4 and 3 go. Each leaves its parent
  // while the pool still lists it.
  while (_pool.Count_Get() > _index) {
    int last = _pool.Count_Get() - 1;
    _pool[last]->Parent_Set(nullptr);
    _pool.RemoveAt(last);
  }
}

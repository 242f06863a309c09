#pragma once
// A pool of separator glyphs that a layout pass hands out one by one: separators are reused from
// pass to pass and only the surplus of a pass is destroyed.
#include "controls/commands/GlyphSeparator.h"
#include "foundation/AutoPtrList.h"

class Widget;

class GlyphSeparatorsCache {
public:
  GlyphSeparatorsCache() = default;
  GlyphSeparatorsCache(const GlyphSeparatorsCache&) = delete;
  GlyphSeparatorsCache& operator=(const GlyphSeparatorsCache&) = delete;

  void Initialize(Widget* parentCtrl, int orientation);
  // Starts a pass.
  void Reset();
  // The next separator of the pass, shown as a child of the parent with the cache's orientation.
  GlyphSeparator* Next();
  // Ends a pass: separators not handed out leave the parent and the pool.
  void End();

  bool Initialized_Get() const { return _parentCtrl != nullptr; }
  int Index_Get() const { return _index; }
  int Orientation_Get() const { return _orientation; }
  const AutoPtrList<GlyphSeparator>& Pool_Get() const { return _pool; }

private:
  int _index = 0;
  AutoPtrList<GlyphSeparator> _pool;
  Widget* _parentCtrl = nullptr;
  int _orientation = 0;
};

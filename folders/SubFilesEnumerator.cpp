/*
 * Walks a directory tree with its own stack of listings, so deep nesting does not use up the call
 * stack. Open puts the start folder's listing on the stack; Next works on the top one and removes
 * it when its entries are used up. Each folder is read to its end before the walk goes deeper.
 */
#include "folders/SubFilesEnumerator.h"

#include "folders/FolderLocal.h"
#include "foundation/FileLinks.h"
#include "foundation/FileEnumerator.h"
#include "foundation/Path.h"

template <class E> bool SubFilesEnumerator<E>::PushLevel(Result& out, const String& path) {
  E enumerator;
  enumerator.Open(out, path.Ptr(), L"*");
  if (out.status != Result::StatusSuccess) return false;
  LevelData* level = new LevelData();
  level->path = path;
  Result next;
  for (;;) {
    // The slot is added before it is filled, so the call that ends the listing leaves a blank one
    // to remove.
    FileDirInfo& entry = level->entries.InsertNew(level->entries.Count_Get())->value;
    enumerator.Next(next, &entry);
    if (next.status != Result::StatusSuccess) {
      level->entries.Count_Set(level->entries.Count_Get() - 1);
      break;
    }
  }
  _levels.Add(level);
  level->ReleaseRef();  // the stack holds it
  return true;
}

template <class E> void SubFilesEnumerator<E>::Open(Result& out, const wchar_t* folder) {
  _levels.Clear();
  _started = false;
  _folder.Assign(folder);
  if (!PushLevel(out, _folder)) return;
  _started = true;
  out = Result::Success();
}

template <class E> bool SubFilesEnumerator<E>::Next(FileDirInfo& entry) {
  while (_levels.Count_Get() > 0) {
    LevelData* top = _levels[_levels.Count_Get() - 1];
    if (top->index >= top->entries.Count_Get()) {
      _levels.RemoveAt(_levels.Count_Get() - 1);
      continue;
    }
    _current = top->entries[top->index];
    bool descend = _current.IsDirectory() && !top->descended && !IsLinkAttributes(_current.Attributes) &&
                   IsPlainEntryName(_current.Name.Ptr());
    if (!descend) {
      entry = _current;
      ++top->index;
      top->descended = false;
      return true;
    }
    // Set before the push, which puts another level on top. For d holding f, f comes first, its
    // level is removed, and this flag then lets d itself out.
    top->descended = true;
    Result ignored;
    PushLevel(ignored, CombinePath(top->path.Ptr(), _current.Name.Ptr()));  // unlistable: no level
  }
  return false;
}

template class SubFilesEnumerator<FileEnumerator>;

#pragma once
// The recursive walk of a directory tree on disk, used to sum up the sizes of a directory. The
// entries below a subdirectory come before the subdirectory itself, and each directory's own
// entries come in the order of its listing. Links (junctions, symbolic links) are given as entries
// of their own and never descended into; neither is a name that no path could reach safely.
#include "foundation/AutoPtrList.h"
#include "foundation/FileDirInfo.h"
#include "foundation/HeapedBox.h"
#include "foundation/HeapedObject.h"
#include "foundation/Result.h"
#include "foundation/String.h"

template <class E> class SubFilesEnumerator;

template <class E> class SubFilesEnumerator {
public:
  class LevelData : public HeapedObject {
  public:
    HeapedBoxList<FileDirInfo> entries;
    int index = 0;
    bool descended = false;  // the entry at index has been descended into
    String path;
  };

  // Lists the start folder; its failure is returned, and Next then answers false.
  void Open(Result& out, const wchar_t* folder);
  // The next entry; false at the end.
  bool Next(FileDirInfo& entry);

private:
  // A new level with the entries of path; false when the folder cannot be listed.
  bool PushLevel(Result& out, const String& path);

  String _folder;
  String _mask;
  FileDirInfo _current;
  AutoPtrList<LevelData> _levels;
  bool _started = false;
};

class FileEnumerator;
extern template class SubFilesEnumerator<FileEnumerator>;
using LocalSubFilesEnumerator = SubFilesEnumerator<FileEnumerator>;

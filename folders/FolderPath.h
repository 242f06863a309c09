#pragma once
// FolderPath: a folder location that outlives the objects - the chain of names and kinds from the
// Desktop down to an item, with a compact text form kept in the configuration by favourites, the
// hotlist, history and panels ("Desktop,0xad/C:\\,0x3d/dir,0xd"). The root of the thread's tree is
// never a step. Also the texts of a folder's location that users see and that file calls need.
#include <cstdint>

#include "foundation/AutoPtrList.h"
#include "foundation/HeapedBox.h"
#include "foundation/HeapedObject.h"
#include "foundation/IList.h"
#include "foundation/String.h"

class FolderBase;

class FolderPathItem : public HeapedObject {
public:
  String Name;
  uint32_t Kind = 0;
};

class FolderPath : public AutoPtrList<FolderPathItem> {
public:
  FolderPath() = default;
  FolderPath(const FolderPath& other) { Assign(other); }
  FolderPath& operator=(const FolderPath& other) {
    Assign(other);
    return *this;
  }

  // A new empty step at the end, owned by the path.
  FolderPathItem* AddNew() { return InsertNew(Count_Get()); }
  void Assign(const FolderPath& other);
  // Same number of steps, each with the same kind and the same name (case-sensitive).
  bool Equals(const FolderPath& other) const;

  // The steps joined by "/", each its name, a comma and its kind ("0x" and hexadecimal digits
  // for the combined kinds items have).
  String Text_Get() const;
  // Reads a text back: a piece without ",0x" is skipped; the last ",0x" of a piece separates the
  // name from the kind, which is read up to the first character that is no hexadecimal digit.
  void Text_Set(const wchar_t* text);
};

// Lists of paths.
void AssignFolderPaths(HeapedBoxList<FolderPath>& list, const HeapedBoxList<FolderPath>& other);
void AddFolderPath(HeapedBoxList<FolderPath>& list, FolderBase* item);
void GetFolderPaths(const IList<FolderBase*>& items, HeapedBoxList<FolderPath>& result);

// The text a user sees for a folder: the file-system path for items on drives, else the captions
// path (Desktop\My Computer\...). preferFileSystem makes the Desktop and drives answer their
// file-system paths; keepDesktopChildren keeps the file-system form for the Desktop's own items.
String GetFolderPathText(FolderBase* item, bool preferFileSystem, bool keepDesktopChildren);
// FolderFd::FilePath_Get by value.
String GetFolderFdPath(FolderBase* item);

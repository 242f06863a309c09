/*
 * Turns a place in the folder tree into steps that can be copied, compared and carried to and from
 * text. GetFolderPaths fills one path per item through AddFolderPath, which asks the item itself
 * for its steps. The functions at the end work on live items instead and choose between a
 * file-system path and the joined captions.
 */
#include "folders/FolderPath.h"

#include <vector>

#include "folders/FolderBase.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFd.h"
#include "folders/FolderKind.h"
#include "foundation/NumberText.h"

void FolderPath::Assign(const FolderPath& other) {
  // Clear would otherwise empty the source before it was copied.
  if (&other == this) return;
  Clear();
  int n = other.Count_Get();
  for (int i = 0; i < n; ++i) {
    FolderPathItem* step = AddNew();
    step->Name = other[i]->Name;
    step->Kind = other[i]->Kind;
  }
}

bool FolderPath::Equals(const FolderPath& other) const {
  int n = Count_Get();
  if (n != other.Count_Get()) return false;
  for (int i = 0; i < n; ++i) {
    const FolderPathItem* a = (*this)[i];
    const FolderPathItem* b = other[i];
    if (a->Kind != b->Kind || !a->Name.Equals(b->Name.Ptr())) return false;
  }
  return true;
}

String FolderPath::Text_Get() const {
  String text;
  String kind;
  int n = Count_Get();
  for (int i = 0; i < n; ++i) {
    if (i > 0) text.Append(L"/");
    text.Append((*this)[i]->Name);
    text.Append(L",");
    // Without the enumeration-text service the kind is left out (and the text reads back empty).
    if (FolderKind::ToText((*this)[i]->Kind, kind)) text.Append(kind);
  }
  return text;
}

void FolderPath::Text_Set(const wchar_t* text) {
  Clear();
  if (!text) return;
  const wchar_t* piece = text;
  for (;;) {
    const wchar_t* end = piece;
    while (*end && *end != L'/') ++end;
    // The last ",0x" of the piece: names may hold commas and even ",0x" themselves.
    const wchar_t* mark = nullptr;
    // Later matches replace earlier ones, so "a,0xb,0x1d" splits at its second comma: the name is
    // "a,0xb" and the kind 0x1d.
    for (const wchar_t* p = piece; p + 3 <= end; ++p)
      if (p[0] == L',' && p[1] == L'0' && p[2] == L'x') mark = p;
    if (mark) {
      uint32_t kind = 0;
      for (const wchar_t* p = mark + 3; p < end; ++p) {
        int d = HexDigitValue(*p);
        if (d < 0) break;
        kind = (kind << 4) | static_cast<uint32_t>(d);
      }
      FolderPathItem* step = AddNew();
      step->Name.Assign(static_cast<int>(mark - piece), piece);
      step->Kind = kind;
    }
    // A "/" at the very end leaves an empty last piece, which has no mark and so adds no step.
    if (!*end) break;
    piece = end + 1;
  }
}

void AssignFolderPaths(HeapedBoxList<FolderPath>& list, const HeapedBoxList<FolderPath>& other) {
  list.Count_Set(0);
  int n = other.Count_Get();
  for (int i = 0; i < n; ++i) list.InsertNew(i)->value.Assign(other[i]);
}

void AddFolderPath(HeapedBoxList<FolderPath>& list, FolderBase* item) {
  FolderPath& path = list.InsertNew(list.Count_Get())->value;
  // A null item still gets its entry, an empty path, so entry i of GetFolderPaths belongs to item
  // i.
  if (item) item->Path_Get(path);
}

void GetFolderPaths(const IList<FolderBase*>& items, HeapedBoxList<FolderPath>& result) {
  result.Count_Set(0);
  int n = items.Count_Get();
  for (int i = 0; i < n; ++i) AddFolderPath(result, items.Item_Get(i));
}

String FolderBase::DisplayPath_Get(FolderBase* item) {
  // Collected upwards, written top first in one pass: the path may be as deep as an archive's.
  std::vector<const String*> captions;
  int total = 0;
  for (FolderBase* current = item; current; current = current->Parent_Get()) {
    const String& caption = current->Caption_Get();
    if (caption.IsEmpty()) continue;  // the root has none
    captions.push_back(&caption);
    // One more per caption for the separator: "Desktop" and "dir" reserve 8 + 4 = 12 for the 11
    // characters of "Desktop\dir".
    total += caption.Length_Get() + 1;
  }
  String path;
  path.Reserve(total);
  for (size_t k = captions.size(); k-- > 0;) {
    if (!path.IsEmpty()) path.Append(1, L"\\");
    path.Append(*captions[k]);
  }
  return path;
}

String GetFolderPathText(FolderBase* item, bool preferFileSystem, bool keepDesktopChildren) {
  if (!item) return String();
  FolderBase* parent = item->Parent_Get();
  // Tested first, so a direct child of the Desktop gets captions even when preferFileSystem is
  // set.
  if (!keepDesktopChildren && parent && (parent->Kind_Get() & FolderKind::Desktop))
    return FolderBase::DisplayPath_Get(item);
  if (preferFileSystem) {
    if (item->Kind_Get() & FolderKind::Desktop) {
      // A Desktop without an Fd falls through to the captions at the end.
      if (FolderFd* fd = item->Fd_Get()) return fd->PathName_Get();
    }
    if (item->Kind_Get() & FolderKind::Drive) return FolderFd::FilePath_Get(item);
  }
  // A shell item, an item in the network or one with no drive above it gets captions even if it
  // has an Fd.
  if (item->Fd_Get() && !(item->Kind_Get() & FolderKind::Shell) && !item->IsInNetwork() &&
      item->ParentDrive_Get())
    return FolderFd::FilePath_Get(item);
  return FolderBase::DisplayPath_Get(item);
}

String GetFolderFdPath(FolderBase* item) { return FolderFd::FilePath_Get(item); }

// Shell items: initialisation from the shell, the listing of a shell folder and how each item it
// finds becomes a folder of the right kind, stored-path lookup and running a shell item.
#include "folders/FolderShell.h"

#include <shellapi.h>

#include "folders/FolderDrive.h"
#include "folders/FolderMyComp.h"
#include "folders/FolderNetwork.h"
#include "folders/FolderPath.h"
#include "folders/LocalFolderFactory.h"
#include "foundation/Path.h"
#include "foundation/ProgramPath.h"
#include "foundation/ShellOrdinals.h"
#include "foundation/SpecFolderList.h"
#include "foundation/Thread.h"

namespace {

// Adds a new shell item made by init to parent; the list holds the only reference afterwards.
template <class T> T* AddNew(FolderShellDir* parent, const ItemIdList& item) {
  T* child = new T();
  child->Init(parent->ShellFolder_Get(), item, false);
  parent->Children.Add(child);
  child->ReleaseRef();
  return child;
}

}  // namespace

bool IsDriveRootName(const String& name) {
  int n = name.Length_Get();
  return (n == 2 || n == 3) && name[1] == L':' && (n == 2 || name[2] == L'\\');
}

// ---------------------------------------------------------------------------------------------
// FolderShell

void FolderShell::PathItem_Get(FolderPathItem* item) {
  item->Name = _parsingName;
  item->Kind = Kind_Get();
}

void FolderShell::Assign(const FolderBase& other) {
  if (const FolderShell* shell = dynamic_cast<const FolderShell*>(&other)) {
    ParsingName_Set(shell->_parsingName.Ptr());
    _itemIdList.Assign(shell->_itemIdList);
    Result ignored;  // a copy without its own folder lists nothing; nothing else breaks
    InUnknown::CloneTo(ignored, shell->_shellFolder, _shellFolder);
  }
  FolderBase::Assign(other);
}

void FolderShell::Init(InShellFolder& parentFolder, const ItemIdList& item, bool sharesFolder) {
  _itemIdList.Assign(item);
  Result result;
  if (sharesFolder) InUnknown::CloneTo(result, parentFolder, _shellFolder);
  else parentFolder.BindToObject(result, item, _shellFolder);  // fails for items that are no folders
  String text;
  parentFolder.GetDisplayNameOf(result, item, SHGDN_FORPARSING, text);
  if (result.status == Result::StatusSuccess) ParsingName_Set(text.Ptr());
  parentFolder.GetDisplayNameOf(result, item, SHGDN_NORMAL, text);
  Caption_Set(result.status == Result::StatusSuccess ? text.Ptr() : nullptr);
}

void FolderShell::ParsingName_Set(const wchar_t* text) {
  _parsingName.Assign(text);
  Name_Set(text);
}

void FolderShell::AbsoluteItemIdList_Get(::ItemIdList& list) {
  list.Free();
  if (_itemIdList.IsEmpty()) return;
  // The chain of shell items up to the Desktop, whose own list is the desktop itself (empty).
  UINT size = sizeof(USHORT);
  int levels = 0;
  for (FolderBase* item = this; item && !(item->Kind_Get() & FolderKind::Desktop); item = item->Parent_Get()) {
    FolderShell* shell = dynamic_cast<FolderShell*>(item);
    if (!shell || shell->_itemIdList.IsEmpty()) break;
    size += shell->_itemIdList.Size_Get() - sizeof(USHORT);
    ++levels;
  }
  BYTE* bytes = static_cast<BYTE*>(ShellOrdinals::SHAlloc(size));
  if (!bytes) return;
  // Written from the end: the item's own list last, its ancestors' in front of it.
  UINT end = size - sizeof(USHORT);
  bytes[end] = 0;
  bytes[end + 1] = 0;
  FolderBase* item = this;
  for (int i = 0; i < levels; ++i, item = item->Parent_Get()) {
    FolderShell* shell = dynamic_cast<FolderShell*>(item);
    UINT part = shell->_itemIdList.Size_Get() - sizeof(USHORT);
    end -= part;
    memcpy(bytes + end, shell->_itemIdList.Get(), part);
  }
  list.Attach(reinterpret_cast<LPITEMIDLIST>(bytes));
}

// ---------------------------------------------------------------------------------------------
// FolderShellDir

FolderBase* FolderShellDir::CreateInstance() { return new FolderShellDir(); }

void FolderShellDir::OnOpen() {
  DirShellWatcher* watcher = _watcher.Get();
  watcher->Changed.Listeners.Bind(this, &FolderShellDir::OnWatcherChanged);
  // The shell tells changes by absolute lists; a folder's own list is relative to its parent,
  // which is the same only for the Desktop's children.
  ::ItemIdList absolute;
  AbsoluteItemIdList_Get(absolute);
  watcher->Watch(absolute);
}

void FolderShellDir::OnClose() { _watcher.Release(); }

void FolderShellDir::OnWatcherChanged(Object*&, EventArgs&) { Refresh(false); }

void FolderShellDir::DoRefresh(bool) {
  ClearSeen();
  InEnumIDList items;
  Result result;
  _shellFolder.EnumObjects(result, items, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
  ListingOk_Set(result.status == Result::StatusSuccess);
  if (result.status == Result::StatusSuccess) {
    items.Reset(result);
    ItemIdList item;
    for (;;) {
      items.Next(result, item);
      if (result.status != Result::StatusSuccess) break;
      if (FolderBase* child = ChildFromPidl(item)) child->Seen_Set(true);
    }
  }
  RemoveUnseen();
}

FolderShell* FolderShellDir::FindChildByParsingName(const String& name) const {
  for (FolderBase* child = Children.First_Get(); child; child = child->Next_Get()) {
    FolderShell* shell = dynamic_cast<FolderShell*>(child);
    if (shell && shell->ParsingName_Get().Equals(name.Ptr())) return shell;
  }
  return nullptr;
}

FolderBase* FolderShellDir::ChildFromPidl(const ItemIdList& item) {
  String parsing;
  Result result;
  _shellFolder.GetDisplayNameOf(result, item, SHGDN_FORPARSING, parsing);
  if (result.status != Result::StatusSuccess) return nullptr;

  FolderBase* child = nullptr;
  if (IsDriveRootName(parsing)) {
    FolderDrive* drive = dynamic_cast<FolderDrive*>(FindChildByParsingName(parsing));
    if (drive) {
      drive->Letter_Set(parsing[0]);
    } else {
      drive = new FolderDrive();
      drive->Letter_Set(parsing[0]);
      drive->Init(_shellFolder, item, false);
      Children.Add(drive);
      drive->ReleaseRef();
    }
    child = drive;
  } else {
    SFGAOF attributes = SFGAO_FILESYSTEM | SFGAO_FOLDER;
    _shellFolder.GetAttributesOf(result, item, attributes);
    // A local item only for a full path: Wine's Trash calls its items file-system items but names
    // them by their bare file name, which as a path would read and change a file of the current
    // folder (its size, its time, a delete).
    if ((attributes & SFGAO_FILESYSTEM) && IsAbsoluteFilePath(parsing)) {
      // Some shells give folders with a trailing backslash ("C:\Users\me\Documents\"): the item is
      // named after its last part, so the backslash goes.
      String path(parsing);
      while (path.Length_Get() > 3 && path[path.Length_Get() - 1] == L'\\') path.Length_Set(path.Length_Get() - 1);
      child = CreateLocalItem(path.Ptr(), this, (attributes & SFGAO_FOLDER) != 0);
      // Whatever shell folder holds it, the item's path is complete.
      if (FolderFd* fd = dynamic_cast<FolderFd*>(child)) fd->PathName_Set(path.Ptr());
    } else if (FolderShell* known = FindChildByParsingName(parsing)) {
      child = known;
    } else {
      // Only two special folders get folders of their own kind: asking those two alone spares the
      // shell the item lists of all the others.
      SpecFolderList* specs = SpecFolderList::Instance();
      SpecFolder* special = nullptr;
      for (int csidl : {CSIDL_DRIVES, CSIDL_NETWORK}) {
        SpecFolder* candidate = specs ? specs->FindByCsidl(csidl) : nullptr;
        if (candidate && !special && candidate->ParsingName_Get().Equals(parsing.Ptr())) special = candidate;
      }
      if (special && special->Csidl == CSIDL_DRIVES) {
        FolderMyComp* myComp = AddNew<FolderMyComp>(this, item);
        // My Computer of the main thread is watched for its whole life, so drive changes reach
        // its drive list without any panel showing it.
        if (IsMainThread()) myComp->PinOpen();
        child = myComp;
      } else if (special && special->Csidl == CSIDL_NETWORK) {
        child = AddNew<FolderNetwork>(this, item);
      } else if (IsUncServer(parsing.Ptr())) {
        child = AddNew<FolderNetComp>(this, item);
      } else if (attributes & SFGAO_FOLDER) {
        child = AddNew<FolderShellDir>(this, item);
      } else {
        child = AddNew<FolderShellFile>(this, item);
      }
    }
  }
  if (child && !child->Exists_Get()) child->SetExists(true);  // tells this folder's listeners
  return child;
}

void FolderShellDir::FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) {
  const FolderPathItem* step = path[index];  // an index outside the path throws
  FolderBase* child = nullptr;
  if (step->Kind & FolderKind::Shell) {
    child = FindChildByParsingName(step->Name);
    if (!child) {
      ItemIdList item;
      Result parsed;
      _shellFolder.ParseDisplayName(parsed, step->Name.Ptr(), item);
      if (parsed.status == Result::StatusSuccess) child = ChildFromPidl(item);
    }
  } else if (!step->Name.IsEmpty()) {
    // A local step below a shell folder carries the item's full path. An archive is a file.
    bool isDirectory = (step->Kind & FolderKind::Directory) && !(step->Kind & FolderKind::Archive);
    child = CreateLocalItem(step->Name.Ptr(), this, isDirectory);
  }
  RefPtr<FolderBase> keep(child);
  FolderDirectory* dir = dynamic_cast<FolderDirectory*>(child);
  if (dir && index < path.Count_Get() - 1) dir->FindPath(result, path, index + 1, mode);
  else result.Assign(child ? child : static_cast<FolderBase*>(this));
}

// ---------------------------------------------------------------------------------------------
// FolderShellFile

FolderBase* FolderShellFile::CreateInstance() { return new FolderShellFile(); }

void FolderShellFile::Run(Result& out) {
  // The shell is given the item itself: no path is ever read out of the item's bytes.
  ::ItemIdList absolute;
  AbsoluteItemIdList_Get(absolute);
  if (absolute.IsEmpty()) {
    out = Result::Error();
    return;
  }
  SHELLEXECUTEINFOW info;
  ZeroMemory(&info, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_IDLIST | SEE_MASK_FLAG_NO_UI;
  info.lpIDList = absolute.Get();
  info.nShow = SW_SHOWDEFAULT;
  SetLastError(0);
  if (ShellExecuteExW(&info)) {
    out = Result::Success();
    return;
  }
  out.FromLastError(Caption_Get().Text());
  if (out.status == Result::StatusSuccess) out = Result::Error();
}

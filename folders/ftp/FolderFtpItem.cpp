// The FTP root, group and site folders: refresh from the site book, path lookups and the sites'
// connections.
#include "folders/ftp/FolderFtpItem.h"

#include "folders/FolderPath.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/Path.h"
#include "foundation/ProgressHandler.h"

namespace {

const uint32_t SiteKind = 0x1800C;
const uint32_t GroupKind = 0x8004;

}  // namespace

FolderFtpItem::FolderFtpItem() { Kind_Add(FolderKind::FtpItem); }

FolderFtpRoot* FolderFtpItem::FtpRoot_Get() {
  for (FolderBase* item = this; item;) {
    if (FolderFtpRoot* root = dynamic_cast<FolderFtpRoot*>(item)) return root;
    if (!dynamic_cast<FolderFtpItem*>(item)) return nullptr;
    item = item->Parent_Get();
  }
  return nullptr;
}

FtpGroup* FolderFtpItem::BookRoot_Get() {
  FolderFtpRoot* root = FtpRoot_Get();
  return root ? root->BookRoot_Get() : nullptr;
}

// The climb goes from this item upwards, so each name is put in front of the path so far: for a
// site "web" in the group "Work" the path is first "web", then "Work\web". The loop stops at the
// root before taking its name, because the book's paths start below it.
String FolderFtpItem::BookPath_Get() {
  String path;
  for (FolderBase* item = this; item; item = item->Parent_Get()) {
    if (dynamic_cast<FolderFtpRoot*>(item) || !dynamic_cast<FolderFtpItem*>(item)) break;
    PrependPath(path, item->Name_Get().Ptr());
  }
  return path;
}

FolderBase* FolderFtpGroup::CreateInstance() { return new FolderFtpGroup(); }

// The book is searched by path on each call and no pointer to the entry is kept, so a group that
// has left the book gives null here instead of a stale pointer.
FtpGroup* FolderFtpGroup::FtpGroup_Get() {
  FtpGroup* book = BookRoot_Get();
  if (!book) return nullptr;
  return dynamic_cast<FtpGroup*>(book->FindByPath(BookPath_Get().Ptr(), FtpGroup::GroupSort));
}

// Works by mark and sweep: the marks are cleared, each book entry marks the child it finds or
// creates, and RemoveUnseen then deals with those left unmarked. Children that are found again
// stay the same objects, so a site folder keeps its connection across a refresh. Without a book
// group no child is marked, and the folder itself is set as not existing.
void FolderFtpGroup::DoRefresh(bool) {
  ClearSeen();
  FtpGroup* group = FtpGroup_Get();
  if (group) {
    for (int i = 0; i < group->Items.Count_Get(); ++i) {
      FtpItem* item = group->Items[i];
      FtpSite* site = dynamic_cast<FtpSite*>(item);
      uint32_t kind = site ? SiteKind : GroupKind;
      FolderBase* child = Children.Find(item->Name_Get().Ptr(), kind);
      if (!child) {
        child = site ? static_cast<FolderBase*>(new FolderFtpSite()) : new FolderFtpGroup();
        child->Name_Set(item->Name_Get().Ptr());
        child->Caption_Set(item->Name_Get().Ptr());
        Children.Add(child);
        child->ReleaseRef();  // the list holds it now
      }
      if (site) {
        if (FolderFtpSite* siteFolder = dynamic_cast<FolderFtpSite*>(child)) {
          // Sites found again get the settings too, not just new ones. The setters ignore an equal
          // value, so a refresh that changes nothing leaves an open connection logged in.
          FtpConnection* connection = siteFolder->Connection_Ptr();
          connection->Host_Set(site->Host_Get());
          connection->UserName_Set(site->UserName_Get());
          connection->Password_Set(site->Password_Get());
          connection->Port_Set(site->Port_Get());
          connection->Anonymous_Set(site->Anonymous_Get());
        }
      }
      child->SetExists(true);
      child->Seen_Set(true);
    }
  }
  RemoveUnseen();
  SetExists(group != nullptr);
  ListingOk_Set(group != nullptr);
}

// Resolves one step of the path and leaves the rest to the child, with index + 1. With three steps
// and index 0, two more calls follow, and the one at index 2 returns its child. A child not in the
// list is created on the spot, so a path can be resolved before the group was ever refreshed.
void FolderFtpGroup::FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) {
  const FolderPathItem* step = path[index];  // an index outside the path throws
  if (step->Name.IsEmpty() || step->Kind == 0) {
    result.Assign(nullptr);
    return;
  }
  FolderBase* child = Children.Find(step->Name.Ptr(), step->Kind);
  if (!child) {
    bool isSite = (step->Kind & FolderKind::FtpFd) != 0;
    child = isSite ? static_cast<FolderBase*>(new FolderFtpSite()) : new FolderFtpGroup();
    child->Name_Set(step->Name.Ptr());
    child->Caption_Set(step->Name.Ptr());
    Children.Add(child);
    child->ReleaseRef();
    // The search uses the child's own BookPath_Get, which climbs its parents, so it has to follow
    // Children.Add. A child the book does not know, or one in a tree without a book, is still
    // returned but marked as not existing.
    bool inBook = false;
    if (FtpGroup* book = BookRoot_Get()) {
      FolderFtpItem* item = dynamic_cast<FolderFtpItem*>(child);
      FtpItem* entry =
          item ? book->FindByPath(item->BookPath_Get().Ptr(), isSite ? FtpGroup::SiteSort : FtpGroup::GroupSort) : nullptr;
      inBook = entry != nullptr;
    }
    child->SetExists(inBook);
  }
  if (index < path.Count_Get() - 1) {
    if (FolderDirectory* dir = dynamic_cast<FolderDirectory*>(child)) {
      dir->FindPath(result, path, index + 1, mode);
      return;
    }
  }
  result.Assign(child);
}

FolderFtpRoot::FolderFtpRoot() {
  Name_Set(L"FtpRoot");
  Caption_Set(L"FTP");
  KeepOnSweep_Set(true);
  BindBook();
}

// Off the GUI thread an unbound root stays without a book. Where the manager does not exist yet,
// nothing is stored, and the next BookRoot_Get tries again. Once a book root is held, the first
// test also keeps the listener from being bound a second time.
void FolderFtpRoot::BindBook() {
  if (!_bookRoot.IsNull() || !ProgressHandler::OnGuiThread()) return;
  if (FtpManager* manager = FtpManager::Instance()) {
    _bookRoot.Assign(manager->Root_Get());
    manager->ChangeMessenger.Listeners.Bind(this, &FolderFtpRoot::OnBookChanged);
  }
}

FtpGroup* FolderFtpRoot::BookRoot_Get() {
  BindBook();
  return _bookRoot.Get();
}

// A held book root means that BindBook registered this object as a listener, and it must be
// unbound before it goes. The manager is asked for anew because it may be gone by now.
FolderFtpRoot::~FolderFtpRoot() {
  if (!_bookRoot.IsNull())
    if (FtpManager* manager = FtpManager::Instance()) manager->ChangeMessenger.Listeners.Unbind(this);
}

FolderBase* FolderFtpRoot::CreateInstance() { return new FolderFtpRoot(); }

namespace {

// Refreshes the subgroups before the node: for a root with group A and B inside A the order is B,
// A, root. The reference in keep holds the node for the whole pass, even if a refresh takes it out
// of its parent's list.
void RefreshGroups(FolderDirectory* node) {
  RefPtr<FolderBase> keep(node);
  // The children as they are now: groups that this pass adds are left for the next one.
  FolderPtrList groups;
  for (FolderBase* child = node->Children.First_Get(); child; child = child->Next_Get())
    if (dynamic_cast<FolderFtpGroup*>(child)) groups.Add(child);
  for (int i = 0; i < groups.Count_Get(); ++i)
    if (FolderDirectory* dir = dynamic_cast<FolderDirectory*>(groups.Item_Get(i))) RefreshGroups(dir);
  node->Refresh(false);
}

}  // namespace

void FolderFtpRoot::OnBookChanged(Object*&, EventArgs&) { RefreshGroups(this); }

FolderFtpSite::FolderFtpSite() {}

// A job still running on the connection keeps the handle it uses and closes it itself.
FolderFtpSite::~FolderFtpSite() { _connection->Close(); }

FolderBase* FolderFtpSite::CreateInstance() { return new FolderFtpSite(); }

// The settings go through the connection's setters, so a differing one closes this site's open
// connection. From an item that is no site only the item data is taken.
void FolderFtpSite::Assign(const FolderBase& other) {
  if (const FolderFtpSite* site = dynamic_cast<const FolderFtpSite*>(&other))
    _connection->Assign(*site->_connection.Get());
  FolderFd::Assign(other);
}

// The caller's pointer is cleared first, so it stays null on every failure. It may itself be null
// when the caller only wants the connection made.
void FolderFtpSite::Connection_Get(Result& out, FtpConnection** connection, IProgressCallback* cancel) {
  if (connection) *connection = nullptr;
  out = Result::Success();
  if (!_connection->IsConnected()) {
    _connection->Connect(out, cancel);
    AddFtpSiteContext(out, this);
  }
  if (out.status == Result::StatusSuccess && connection) *connection = _connection.Get();
}

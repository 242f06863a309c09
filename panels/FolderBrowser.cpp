// The folder browser panel: its parts, navigation with history, the lock in the caption, and the
// panel's layout (drives bar, the strip with the selector, the list below).
#include "panels/FolderBrowser.h"

#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderDrive.h"
#include "folders/FolderPath.h"
#include "folders/RootFolders.h"
#include "folders/images/GuiImageManager.h"
#include "foundation/MsgrManager.h"
#include "gui/draw/DC.h"
#include "panels/FileViewSettings.h"
#include "panels/FolderBrowserManager.h"
#include "services/LastUsedHistoryManager.h"

FolderBrowser::FolderBrowser() : GuiTool(ToolTypeFolderBrowser), FolderChanged(this) {
  // Its children and the strips beside the folder selector fill it; its glyphs paint through a back
  // buffer, since images drawn straight into a window cost the window system round trips.
  OpaquePaint = true;
  DoubleBuffer = true;
  List->ShowParentRow_Set(true);
  Selector->FolderPicked.Bind(this, &FolderBrowser::OnSelectorFolderPicked);
  List->Process.Bind(this, &FolderBrowser::OnListOpenRequest);
  List->FolderImageReady.Listeners.Bind(this, &FolderBrowser::OnListImageReady);
  Selector->Click.Listeners.Bind(this, &FolderBrowser::OnPartClick);
  FolderNavigatorButton->Click.Bind(this, &FolderBrowser::OnPartClick);
  FavoritesNavigatorButton->Click.Bind(this, &FolderBrowser::OnPartClick);
  HotlistButton->Click.Bind(this, &FolderBrowser::OnPartClick);
  Drives->Attach(this);
  if (FolderBrowserManager* registry = FolderBrowserManager::Instance()) registry->AddControl(this);
}

FolderBrowser::~FolderBrowser() { DisposeOnce(); }

void FolderBrowser::Dispose() {
  if (FolderBrowserManager* registry = FolderBrowserManager::Instance()) registry->RemoveControl(this);
  Selector->FolderPicked.Unbind(this);
  List->Process.Unbind(this);
  List->FolderImageReady.Listeners.Unbind(this);
  Selector->Click.Listeners.Unbind(this);
  FolderNavigatorButton->Click.Unbind(this);
  FavoritesNavigatorButton->Click.Unbind(this);
  HotlistButton->Click.Unbind(this);
  if (FolderTreeCtrl* tree = FolderTree.Peek()) tree->SelectionChanged.Listeners.Unbind(this);
  FolderTree.Release();
  if (FavoriteDirNavigator* favorites = FavoritesTree.Peek()) favorites->Changed.Listeners.Unbind(this);
  FavoritesTree.Release();
  Layout->SetOwner(nullptr);
  GuiTool::Dispose();
}

FolderDirectory* FolderBrowser::CurrentFolder_Get() { return List->Folder_Get(); }

void FolderBrowser::Navigate(FolderDirectory* folder) {
  RefPtr<FolderDirectory> old(CurrentFolder_Get());
  RefPtr<FolderDirectory> target(folder);
  // A list that is not shown re-reads its folder when it is shown, after the folder's change watch
  // has started: until then a local directory only has to be known to exist. Listing it here as
  // well would read it twice before the first paint, and a change between the two readings would
  // be seen by the later one anyway.
  if (target && !List->IsShown() && dynamic_cast<FolderDirLocal*>(target.Get())) target->CheckExists();
  else if (target) target->Refresh(false);
  // Up to the nearest folder that exists and could be listed; its ancestors are not re-read.
  while (target && !(target->Exists_Get() && target->ListingOk_Get())) target = RefPtr<FolderDirectory>(target->Parent_Get());
  List->SetFolder(target.Get());
  FolderDirectory* shown = CurrentFolder_Get();
  Selector->SetFolder(shown);
  if (shown && shown != old.Get()) History.Add(shown);
  if (LastUsedHistoryManager* used = LastUsedHistoryManager::Instance()) used->Add(shown);
  if (FolderTreeCtrl* tree = FolderTree.Peek()) tree->FocusedFolder_Set(shown);
  if (FavoriteDirNavigator* favorites = FavoritesTree.Peek()) favorites->FollowFolder(shown);
  if (ObjectIndex::Find(AnnouncedFolder) != static_cast<IndexedObject*>(target.Get())) {
    AnnouncedFolder = target ? target->ObjectId_Get() : ObjectId();
    UpdateCaption();
    FolderChanged.Post();
  }
  int remembered = FileViewSettings::RememberedViewType(shown);
  if (remembered > 0) List->View_Get()->ViewType_Set(remembered);
}

void FolderBrowser::OnUpdate(uint32_t flags) {
  GuiTool::OnUpdate(flags);
  if (!Initialised && !CurrentFolder_Get()) Navigate(RootFolders::ThreadDesktop_Get());
  Initialised = true;
}

void FolderBrowser::OnCreate() {
  GuiTool::OnCreate();
  Layout->SetOwner(this);
  CtrlsLayout::Row* row = Layout->AddRow();
  CtrlsLayout::Column* column = Layout->AddColumn(row);
  Drives->Parent_Set(this);
  Drives->SetVisible(true);
  List->Parent_Set(this);
  List->SetVisible(true);
  Layout->SetControl(column, List.Get());
  Selector->Parent_Set(this);
  Selector->SetVisible(true);
  Selector->StyleFlag_Set(true);
  GlyphCmdButton* buttons[] = {FolderNavigatorButton.Get(), FavoritesNavigatorButton.Get(), HotlistButton.Get()};
  const CmdType commands[] = {CmdType::FolderNavigator, CmdType::FavoritesNavigator, CmdType::FolderHotlist};
  for (int i = 0; i < 3; ++i) {
    buttons[i]->Parent_Set(this);
    buttons[i]->SetVisible(true);
    buttons[i]->CmdType_Set(commands[i]);
  }
  // A panel that nothing navigates before its first update opens the Desktop then.
  PostUpdate(0);
}

void FolderBrowser::OnLayout() {
  RECT c = GetClientRect();
  int s = ButtonSize;
  int top = c.top;
  if (Drives->IsVisible()) {
    // Given the height it takes, the bar stands in one move; it still shrinks itself if it must.
    int height = Drives->Height_Get(c.right - c.left);
    LONG bottom = height > 0 && c.top + height < c.bottom ? c.top + height : c.bottom;
    PlaceShrinking(Drives.Get(), RECT{c.left, c.top, c.right, bottom}, _drivesPlacement);
    top = Drives->GetBounds().bottom;
  }
  // At the height of its selection field, its list reaching down to the panel's bottom: placed at
  // the whole height, the selector and its combo box stood there first and then shrank.
  Selector->PlaceOver(RECT{c.left + 2 * s, top, c.right - s, c.bottom});
  RECT selector = Selector->GetBounds();
  Layout->SetMargins(0, selector.bottom, 0, 0);
  int m = s - (selector.bottom - selector.top);
  int buttonTop = selector.top - m / 2;
  int buttonBottom = selector.bottom + (m - m / 2);
  FolderNavigatorButton->SetBounds(c.left, buttonTop, c.left + s, buttonBottom);
  FavoritesNavigatorButton->SetBounds(c.left + s, buttonTop, c.left + 2 * s, buttonBottom);
  HotlistButton->SetBounds(selector.right, buttonTop, selector.right + s, buttonBottom);
  LayoutNavigator();
  // The layout arranges the list on the layout event.
  GuiTool::OnLayout();
}

void FolderBrowser::LayoutNavigator() {
  // A navigator is shown with its frame applied at once: its edge is painted with its first paint.
  auto show = [this](Window* navigator) {
    navigator->Parent_Set(this);
    navigator->SetVisible(true);
    navigator->EnsureHandle();
    SetWindowPos(navigator->Handle_Get(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER |
                     SWP_NOSENDCHANGING);
  };
  if (ShowFolderNavigator && FolderTree.IsEmpty()) {
    FolderTreeCtrl* tree = FolderTree.Get();
    show(tree);
    tree->SelectionChanged.Listeners.Bind(this, &FolderBrowser::OnNavigatorSelection);
    tree->FocusedFolder_Set(CurrentFolder_Get());
  } else if (!ShowFolderNavigator && !FolderTree.IsEmpty()) {
    FolderTree->SelectionChanged.Listeners.Unbind(this);
    FolderTree->Parent_Set(nullptr);
    FolderTree.Release();
  }
  if (ShowFavoritesNavigator && FavoritesTree.IsEmpty()) {
    FavoriteDirNavigator* favorites = FavoritesTree.Get();
    if (!(favorites->ExStyle_Get() & WS_EX_CLIENTEDGE)) favorites->SetExStyle(favorites->ExStyle_Get() | WS_EX_CLIENTEDGE);
    show(favorites);
    favorites->Changed.Listeners.Bind(this, &FolderBrowser::OnFavoritesSelection);
    favorites->FollowFolder(CurrentFolder_Get());
  } else if (!ShowFavoritesNavigator && !FavoritesTree.IsEmpty()) {
    FavoritesTree->Changed.Listeners.Unbind(this);
    FavoritesTree->Parent_Set(nullptr);
    FavoritesTree.Release();
  }
  CtrlsLayout::Row* row = Layout->Rows.Count_Get() > 0 ? Layout->Rows[0] : nullptr;
  if (row) {
    Control* navigator = Navigator_Get();
    if (navigator) {
      // The weights are the quota from here on; a splitter drag changes both, and the next save
      // reads the quota back from them.
      if (row->Count_Get() == 1) {
        Layout->AddColumn(row);
        ApplyNavigatorQuota();
      }
      if (row->Column_Get(0)->Control_Get() != navigator) Layout->SetControl(row->Column_Get(0), navigator);
      if (row->Column_Get(1)->Control_Get() != List.Get()) Layout->SetControl(row->Column_Get(1), List.Get());
    } else {
      // Without a navigator the list keeps the row to itself and the quota stays stored.
      if (row->Count_Get() > 1) {
        SaveNavigatorQuota();
        Layout->RemoveColumn(row, 0);
      }
      if (row->Count_Get() > 0 && row->Column_Get(0)->Control_Get() != List.Get())
        Layout->SetControl(row->Column_Get(0), List.Get());
    }
  }
  FolderNavigatorButton->Checked_Set(!FolderTree.IsEmpty());
  FavoritesNavigatorButton->Checked_Set(!FavoritesTree.IsEmpty());
}

Control* FolderBrowser::Navigator_Get() {
  if (FolderTreeCtrl* tree = FolderTree.Peek()) return tree;
  return FavoritesTree.Peek();
}

void FolderBrowser::OnFavoritesSelection(Object*&, EventArgs&) {
  FavoriteDirNavigator* favorites = FavoritesTree.Peek();
  FolderDirectory* folder = favorites ? favorites->CurrentFolder_Get() : nullptr;
  if (!folder || folder == CurrentFolder_Get()) return;
  ObjectId self = ObjectId_Get();
  RaiseProcess(folder);
  if (!ObjectIndex::Find(self)) return;
  // A refused request, or one answered in the other panel, leaves the navigator on this panel's
  // folder again.
  if (FavoriteDirNavigator* still = FavoritesTree.Peek()) still->FollowFolder(CurrentFolder_Get());
}

void FolderBrowser::OnNavigatorSelection(Object*&, EventArgs&) {
  FolderTreeCtrl* tree = FolderTree.Peek();
  if (!tree) return;
  FolderBase* focused = tree->FocusedFolder_Get();
  FolderDirectory* current = CurrentFolder_Get();
  if (!focused || focused == current) return;
  ObjectId self = ObjectId_Get();
  RaiseProcess(focused);
  if (!ObjectIndex::Find(self)) return;
  // An accepted request has moved the panel already; a refused one leaves the tree on the panel.
  if (FolderTreeCtrl* still = FolderTree.Peek()) still->FocusedFolder_Set(CurrentFolder_Get());
}

void FolderBrowser::PlaceShrinking(Widget* part, const RECT& room, Placement& last) {
  RECT now = part->GetBounds();
  if (EqualRect(&room, &last.room) && EqualRect(&now, &last.settled)) {
    // Its content may have changed its height since (drive buttons arrived): measured in place.
    part->DoLayout();
    last.settled = part->GetBounds();
    return;
  }
  part->SetBoundsAndLayout(room);
  last.room = room;
  last.settled = part->GetBounds();
}

void FolderBrowser::SaveNavigatorQuota() {
  CtrlsLayout::Row* row = Layout->Rows.Count_Get() > 0 ? Layout->Rows[0] : nullptr;
  if (!row || row->Count_Get() < 2) return;
  double sum = CtrlsLayout::GetWeightSum(row->Columns);
  if (sum > 0) NavigatorQuota = ClampQuota(row->Column_Get(0)->Weight_Get() / sum);
}

void FolderBrowser::ApplyNavigatorQuota() {
  CtrlsLayout::Row* row = Layout->Rows.Count_Get() > 0 ? Layout->Rows[0] : nullptr;
  if (!row || row->Count_Get() < 2) return;
  Layout->SetColumnWeight(row->Column_Get(0), NavigatorQuota);
  Layout->SetColumnWeight(row->Column_Get(1), 1 - NavigatorQuota);
}

double FolderBrowser::ClampQuota(double quota) {
  if (!(quota >= MinNavigatorQuota)) return MinNavigatorQuota;  // also NaN
  return quota > MaxNavigatorQuota ? MaxNavigatorQuota : quota;
}

void FolderBrowser::FolderNavigator_Set(bool show) {
  if (show == ShowFolderNavigator) return;
  ShowFolderNavigator = show;
  if (!show) {
    PostStateUpdate();
  } else if (ShowFavoritesNavigator) {
    ShowFavoritesNavigator = false;
    PostStateUpdate();
    DoLayout();
  }
  DoLayout();
}

void FolderBrowser::FavoritesNavigator_Set(bool show) {
  if (show == ShowFavoritesNavigator) return;
  ShowFavoritesNavigator = show;
  if (show) FolderNavigator_Set(false);
  else PostStateUpdate();
  DoLayout();
}

void FolderBrowser::DropDownPathList() {
  MsgrManager::TimerCall(MsgrManager::Current(), this, &FolderBrowser::ShowPathList, EventArgs(), 0);
}

void FolderBrowser::ShowPathList(EventArgs) {
  ComboBox* combo = Selector->Combo_Get().Combo.Get();
  combo->EnsureHandle();
  combo->SetFocus(true);
  combo->SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
}

void FolderBrowser::Paint(DC& dc, const RECT& updateRect) {
  RECT client = GetClientRect();
  RECT selector = Selector->GetBounds();
  RECT strips[] = {{client.left, client.top, selector.left, selector.bottom},
                   {selector.right, client.top, client.right, selector.bottom}};
  for (const RECT& strip : strips) {
    RECT meet;
    if (IntersectRect(&meet, &strip, &updateRect)) dc.FillSolidRect(meet, GetSysColor(COLOR_BTNFACE));
  }
  GuiTool::Paint(dc, updateRect);
}

void FolderBrowser::OnActiveWithinChanged() {
  Selector->StyleFlag_Set(!ActiveWithin);
  GuiTool::OnActiveWithinChanged();
}

void FolderBrowser::UpdateState(bool immediate) { List->UpdateState(immediate); }

void FolderBrowser::UpdateCaption() {
  FolderBase* folder = CurrentFolder_Get();
  bool locked = NavigationLock_Get() != NavigationLockNone;
  if (locked && !LockedFolder->IsEmpty()) folder = LockedFolder->Folder_Get();
  if (!folder) {
    UserInfo->Caption_Set(L"");
    UserInfo->ToolCaption_Set(L"");
    UserInfo->Image_Set(nullptr);
    return;
  }
  String text;
  if (FolderDrive* drive = dynamic_cast<FolderDrive*>(folder)) text.Assign(drive->Info_Get().Root.Text());
  else text.Assign(folder->Caption_Get().Text());
  if (locked) {
    String bracketed(L"[");
    bracketed.Append(text.Text());
    bracketed.Append(L"]");
    text = bracketed;
  }
  UserInfo->Caption_Set(text.Text());
  UserInfo->ToolCaption_Set(folder->Caption_Get().Text());
  GuiImageManager* images = GuiImageManager::Instance();
  // The icon may still be loading: the list's image-ready event comes back here.
  UserInfo->Image_Set(images ? images->FolderIcon_Get(List->FolderPtr_Get(), true, true) : nullptr);
}

void FolderBrowser::OnNavigationLockChanged() {
  LockedFolder->Assign(NavigationLock_Get() != NavigationLockNone ? CurrentFolder_Get() : nullptr);
  UpdateCaption();
}

void FolderBrowser::AssignFrom(GuiTool* other) {
  if (FolderBrowser* browser = dynamic_cast<FolderBrowser*>(other)) {
    if (browser != this) Navigate(browser->CurrentFolder_Get());
  }
  GuiTool::AssignFrom(other);
}

void FolderBrowser::ApplyConfig() {
  bool show = FileViewSettings::ShowDriveBar();
  if (Drives->IsVisible() != show) Drives->SetVisible(show);
  Drives->Bar_Get().Flat_Set(FileViewSettings::FlatDriveButtons());
  if (!IsMinimized()) RequestLayout();
  UpdateCaption();
}

void FolderBrowser::OnSelectorFolderPicked(Object*&, EventArgs&) {
  FolderDirectory* picked = Selector->Folder_Get();
  if (picked == CurrentFolder_Get()) return;
  ObjectId self = ObjectId_Get();
  RaiseProcess(picked);
  // A locked tab opens the place in another tab, or not at all: its path box goes back to the
  // folder its list shows.
  if (ObjectIndex::Find(self) && Selector->Folder_Get() != CurrentFolder_Get()) Selector->SetFolder(CurrentFolder_Get());
}

void FolderBrowser::OnListOpenRequest(Object*&, FolderProcessableArgs& args) {
  FolderBase* item = args.Folder;
  while (item && !item->Exists_Get()) item = item->Parent_Get();
  RaiseProcess(item);
}

void FolderBrowser::OnListImageReady(Object*&, EventArgs&) { UpdateCaption(); }

void FolderBrowser::OnPartClick(Object*&, EventArgs&) { PostStateUpdate(); }

int FolderBrowser::HistoryCount_Get(bool back) { return back ? History.Prev.Count_Get() : History.Next.Count_Get(); }

FolderBase* FolderBrowser::HistoryFolder_Get(bool back, int index) {
  return back ? History.Prev.Folder_Get(index) : History.Next.Folder_Get(index);
}

String FolderBrowser::HistoryText_Get(bool back, int index) {
  FolderBase* folder = HistoryFolder_Get(back, index);
  return folder ? GetFolderPathText(folder, true, false) : String();
}

// An entry of the history menus goes straight to this panel, as going back and forward does.
void FolderBrowser::OpenHistoryEntry(bool back, int index) {
  FolderDirectory* folder = back ? History.Prev.GoTo(index) : History.Next.GoTo(index);
  if (folder) Navigate(folder);
}

void FolderBrowser::OpenFolder(FolderBase* folder) { Navigate(dynamic_cast<FolderDirectory*>(folder)); }

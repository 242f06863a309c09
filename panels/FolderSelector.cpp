// The list of the path selector is one depth-first tree in display order: the Desktop, its
// folders, all items of My Computer, and below each ancestor of the current folder only the next
// ancestor, down to the current folder. Rebuild keeps the items that are still wanted and moves
// them into place, so a move along one line of folders re-reads nothing.
#include "panels/FolderSelector.h"

#include <windowsx.h>

#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderMyComp.h"
#include "folders/RootFolders.h"
#include "folders/images/GuiImageManager.h"
#include "gui/draw/DC.h"
#include "panels/FolderPathPainter.h"
#include "panels/FolderRows.h"

namespace {

// The number of parents above the folder: 0 for the root, 1 for the Desktop, 2 for its folders, 3
// for the items of My Computer. Null gives 0 too.
int DepthOf(FolderBase* folder) {
  int depth = 0;
  for (FolderBase* p = folder ? folder->Parent_Get() : nullptr; p; p = p->Parent_Get()) ++depth;
  return depth;
}

// One font for OnDrawEdit and PathPartAt, so a click is measured against the parts as they were
// drawn.
Font& GuiFont() {
  static Font font(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  return font;
}

}  // namespace

// The menu.

int FolderSelectorMenu::Fill(FolderBase* folder) {
  Clear();
  FolderPtr hold(folder);
  FolderDirectory* dir = dynamic_cast<FolderDirectory*>(folder);
  if (!dir) return 0;
  dir->Refresh(false);
  if (!dir->Exists_Get() || !dir->ListingOk_Get()) return 0;
  FolderRows rows;
  CollectContainers(dir, rows);
  GuiImageManager* images = GuiImageManager::Instance();
  for (int i = 0; i < rows.Count_Get(); ++i) {
    FolderBase* child = rows.Items[i];
    MenuItem* item = AddItem(Count_Get(), child->Caption_Get());
    item->Tag = RefPtr<HeapedObjectBase>(child);
    if (images) {
      SharedImage* image = images->SpecialIcon_Get(child, true);
      item->Image_Set(image ? image : images->DefaultIcon_Get(true, child, false));
    }
  }
  return Count_Get();
}

FolderDirectory* FolderSelectorMenu::FolderOf(MenuItem* item) {
  return item ? dynamic_cast<FolderDirectory*>(static_cast<FolderBase*>(dynamic_cast<FolderBase*>(item->Tag.Get()))) : nullptr;
}

FolderDirectory* FolderSelectorMenu::ShowSubfolders(FolderBase* folder, HWND owner) {
  RefPtr<FolderSelectorMenu> menu;
  menu.Attach(new FolderSelectorMenu());
  if (menu->Fill(folder) == 0) return nullptr;
  FolderPtr chosen(FolderOf(menu->TrackAtCursor(nullptr, owner)));
  return chosen.As<FolderDirectory>();
}

// The selector.

FolderSelector::FolderSelector() : FolderPicked(this) {
  // The combo box and the strip painted beside it fill it; its glyphs paint through a back buffer,
  // since images drawn straight into a window cost the window system round trips.
  OpaquePaint = true;
  DoubleBuffer = true;
  _combo->ShowImages = true;
  _combo->DrawItemImage.Bind(this, &FolderSelector::OnDrawItemImage);
  _combo->DrawEdit.Bind(this, &FolderSelector::OnDrawEdit);
  _combo->SelectionChanged.Bind(this, &FolderSelector::OnSelectionChanged);
  // Mouse messages come from the inner box itself, while its WM_COMMAND notifications go to its
  // parent window, so the two handlers listen at different controls.
  _combo->Combo->Message.Bind(this, &FolderSelector::OnComboMessage);
  _combo->Message.Bind(this, &FolderSelector::OnOuterMessage);
  _folder->Owner = this;
  for (GlyphCmdButton* button : {_upButton.Get(), _rootButton.Get()})
    button->Click.Bind(this, &FolderSelector::OnButtonClick);
}

FolderDirectory* FolderSelector::Folder_Get() const { return _folder->As<FolderDirectory>(); }

void FolderSelector::SetFolder(FolderDirectory* folder) {
  if (_folder->Folder_Get() == folder) return;
  // Taken before the assignment: StayedOnOneLine compares the folder left with the new one while
  // Rebuild runs.
  _lastShown.Assign(_folder->Folder_Get());
  _folder->Assign(folder);
  Rebuild();
  FolderPicked.Invoke();
  PostUpdate(0);
}

FolderBase* FolderSelector::ItemFolder_Get(int index) const {
  FolderBase* folder = _itemFolders[index]->Folder_Get();
  return folder;
}

// True for items that belong in the list wherever the current folder is. A drive in My Computer
// stays at depth 3; a subfolder of an ordinary Desktop folder has that depth too, but its parent
// is no FolderMyComp. The depth tests in BuildLevel must agree with this.
bool FolderSelector::IsBaseItem(FolderBase* folder) {
  FolderBase* parent = folder->Parent_Get();
  if (!parent) return true;
  int depth = DepthOf(folder);
  return depth <= 2 || (depth == 3 && dynamic_cast<FolderMyComp*>(parent));
}

void FolderSelector::Rebuild() {
  // The list is filled with drawing off: each item would otherwise update the scroll bar of the
  // drop-down list, a top-level window, at several rounds of the window server each.
  ComboBox* box = _combo->Combo.Get();
  bool quiet = box->Handle_Get() != nullptr;
  if (quiet) box->SendMessage(WM_SETREDRAW, FALSE, 0);
  // The box is looked up by id afterwards, since it may be gone once the items are rebuilt.
  ObjectId boxId = box->ObjectId_Get();
  RebuildItems();
  if (quiet && ObjectIndex::Find(boxId)) {
    box->SendMessage(WM_SETREDRAW, TRUE, 0);
    // The selection field shows the new selection only when painted again.
    box->Invalidate();
  }
}

void FolderSelector::RebuildItems() {
  FolderBase* current = _folder->Folder_Get();
  for (int i = _itemFolders.Count_Get() - 1; i >= 0; --i) {
    FolderBase* folder = _itemFolders[i]->Folder_Get();
    if (!folder || !folder->Exists_Get() || !IsBaseItem(folder) || folder == current ||
        (current && folder->IsAncestorOf(current)))
      RemoveItem(i);
  }
  // BuildLevel counts here each item it puts in place. Placed items fill the list from the front
  // and push the others down, so whatever stands at _counter or beyond in the end is left over and
  // removed.
  _counter = 0;
  BuildLevel(RootFolders::ThreadRoot_Get(), 0);
  while (_itemFolders.Count_Get() > _counter) RemoveItem(_itemFolders.Count_Get() - 1);
}

// True when the folder shown before and the current one are the same or one contains the other:
// from C:\Work to C:\Work\Src, but not to C:\Other. Without an earlier folder, or when it has
// gone, the answer is false and BuildLevel refreshes its levels.
bool FolderSelector::StayedOnOneLine() {
  FolderBase* current = _folder->Folder_Get();
  FolderBase* last = ObjectIndex::Find<FolderBase>(_lastShown);
  if (!current || !last) return false;
  return current == last || last->IsAncestorOf(current) || current->IsAncestorOf(last);
}

void FolderSelector::RefreshLevel(FolderDirectory* folder) { folder->Refresh(false); }

// Puts the wanted children of level directly below its item and recurses into those that expand.
// The depth is that of level itself: the root comes with 0, so the Desktop is tested as depth 1
// but indented by 0.
void FolderSelector::BuildLevel(FolderBase* level, int depth) {
  FolderDirectory* dir = dynamic_cast<FolderDirectory*>(level);
  if (!dir) return;
  FolderPtr hold(dir);
  if (!StayedOnOneLine()) RefreshLevel(dir);
  FolderBase* current = _folder->Folder_Get();
  FolderRows rows;
  for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get()) {
    if (!child->Exists_Get()) continue;
    int childDepth = depth + 1;
    // With C:\Work\Src current, the level of C: takes only Work, an ancestor at depth 4; its
    // siblings fail all four tests.
    bool wanted = childDepth <= 2 || (childDepth == 3 && dynamic_cast<FolderMyComp*>(dir)) || child == current ||
                  (current && child->IsAncestorOf(current));
    if (wanted) rows.Items.Add(child);
  }
  SortByDefault(rows);
  // Last to first, because each entry goes right below the parent and pushes down those already
  // placed: C, then B, then A ends as A, B, C.
  for (int i = rows.Count_Get() - 1; i >= 0; --i) {
    FolderBase* entry = rows.Items[i];
    // Files on the Desktop pass the depth test above but get no item.
    if (!dynamic_cast<FolderDirectory*>(entry)) continue;
    // The root has no item, so IndexOfFolder gives -1 and its children start at 0.
    int place = IndexOfFolder(dir) + 1;
    int existing = IndexOfFolder(entry);
    if (existing < 0) InsertItem(place, entry, depth);
    else if (existing != place) MoveItem(existing, place);
    ++_counter;
    // The Desktop, My Computer and the ancestors of the current folder are opened. Any other
    // current folder stays closed, so its subfolders are not listed.
    bool expand = depth == 0 || dynamic_cast<FolderMyComp*>(entry) || (current && entry->IsAncestorOf(current));
    _itemFolders[IndexOfFolder(entry)]->Lock_Set(expand);
    if (expand) BuildLevel(entry, depth + 1);
    if (entry == current) {
      // The message needs a window. CB_SETCURSEL sends no CBN_SELCHANGE, so showing the current
      // folder does not count as a choice by the user.
      _combo->Combo->EnsureHandle();
      _combo->Combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(IndexOfFolder(entry)), 0);
    }
  }
}

int FolderSelector::IndexOfFolder(FolderBase* folder) const {
  for (int i = 0; i < _itemFolders.Count_Get(); ++i)
    if (_itemFolders[i]->Folder_Get() == folder) return i;
  return -1;
}

// Items and handles must match index for index, so each change goes to both lists. The handle gets
// this control as its owner, as OnFolderImageReady needs.
void FolderSelector::InsertItem(int index, FolderBase* folder, int depth) {
  _combo->Items.Insert(index, folder->Caption_Get().Text(), depth);
  RefPtr<GuiFolderPtr> handle;
  handle.Attach(new GuiFolderPtr(folder, this));
  _itemFolders.InsertAt(index, handle.Get());
}

// The target index counts after the removal: from 5 to 2, the old items 2 to 4 become 3 to 5.
// Text, indent and a reference to the handle are saved first, since RemoveItem drops them from
// both lists.
void FolderSelector::MoveItem(int from, int to) {
  RefPtr<GuiFolderPtr> handle(_itemFolders[from]);
  String text = _combo->Items[from]->Text;
  int indent = _combo->Items[from]->Indent;
  RemoveItem(from);
  _combo->Items.Insert(to, text.Text(), indent);
  _itemFolders.InsertAt(to, handle.Get());
}

void FolderSelector::RemoveItem(int index) {
  _itemFolders.RemoveAt(index);
  _combo->Items.RemoveAt(index);
}

// Both buttons lead up, so they are off at the Desktop (no parent's parent) and without a folder.
void FolderSelector::OnUpdate(uint32_t flags) {
  GuiCtrl::OnUpdate(flags);
  FolderBase* folder = _folder->Folder_Get();
  bool up = folder && folder->Parent_Get() && folder->Parent_Get()->Parent_Get();
  _upButton->SetEnabled(up);
  _rootButton->SetEnabled(up);
}

void FolderSelector::Paint(DC& dc, const RECT& updateRect) {
  RECT combo = _combo->GetBounds();
  PaintBeside(dc, updateRect, combo, combo.bottom);
}

void FolderSelector::PlaceOver(const RECT& room) {
  ComboBox* box = _combo->Combo.Get();
  RECT field = box->Handle_Get() ? box->GetBounds() : RECT{0, 0, 0, 0};
  int height = field.bottom - field.top;
  // With a room from 100 to 400 and a field 24 high, the selector takes 100 to 124 and _listHeight
  // becomes 300. It is set before the bounds, because OnLayout reads it.
  _listHeight = height > 0 ? room.bottom - room.top : 0;
  SetBoundsAndLayout(RECT{room.left, room.top, room.right, height > 0 ? room.top + height : room.bottom});
}

void FolderSelector::OnLayout() {
  RECT c = GetClientRect();
  int s = ButtonSize;
  // In a client area 200 wide with buttons of 22, the box gets 0 to 156, the root button 156 to
  // 178 and the up button 178 to 200.
  int right = c.right - 2 * s;
  if (right < c.left) right = c.left;
  _combo->PlaceOver(c.left, c.top, right, _listHeight > 0 ? c.top + _listHeight : c.bottom);
  // Read back, since the buttons are centred on the height the box really has, not on the room
  // offered for its list.
  RECT combo = _combo->GetBounds();
  int top = combo.top + (combo.bottom - combo.top - s) / 2;
  _rootButton->SetBounds(combo.right, top, combo.right + s, top + s);
  _upButton->SetBounds(combo.right + s, top, combo.right + 2 * s, top + s);
  SetClientRect(combo.left, combo.top, c.right, combo.bottom);
  GuiCtrl::OnLayout();
}

void FolderSelector::OnCreate() {
  GuiCtrl::OnCreate();
  _combo->Parent_Set(this);
  _combo->SetVisible(true);
  _upButton->Parent_Set(this);
  _rootButton->Parent_Set(this);
  _upButton->CmdType_Set(CmdType::GotoUpper);
  _rootButton->CmdType_Set(CmdType::GotoRoot);
  _upButton->SetVisible(true);
  _rootButton->SetVisible(true);
}

void FolderSelector::StyleFlag_Set(bool flag) {
  if (flag != _combo->FaceEdit) {
    _combo->FaceEdit = flag;
    _combo->Invalidate();
  }
  GuiCtrl::StyleFlag_Set(flag);
}

void FolderSelector::OnFolderImageReady(GuiFolderPtr* handle) {
  // The handle may have no item: _folder names this control as its owner too, yet is not in the
  // list.
  int index = _itemFolders.IndexOf(handle);
  if (index >= 0) _combo->Combo->RedrawItem(index);
}

void FolderSelector::OnDrawItemImage(Object*&, ComboDrawArgs& args) {
  // The bounds test also covers the moments inside InsertItem and RemoveItem when the box has one
  // item more than there are handles.
  if (args.Index >= 0 && args.Index < _itemFolders.Count_Get() && args.Dc)
    _itemFolders[args.Index]->DrawIcon(*args.Dc, args.Rect, true, false);
}

void FolderSelector::OnDrawEdit(Object*&, ComboDrawArgs& args) {
  if (args.Index < 0 || args.Index >= _itemFolders.Count_Get() || !args.Dc) return;
  PathRect = args.Rect;
  FolderPathPainter painter;
  COLORREF color = GetSysColor((args.State & ODS_SELECTED) ? COLOR_WINDOW : COLOR_WINDOWTEXT);
  painter.Paint(_itemFolders[args.Index]->Folder_Get(), *args.Dc, &GuiFont(), color, args.Rect, args.Cursor);
}

void FolderSelector::OnSelectionChanged(Object*&, EventArgs&) {
  // While the list is open, moving the selection is only browsing; OnOuterMessage takes the choice
  // when it closes. With the list closed, a change counts at once.
  if (_combo->Combo->IsDroppedDown()) return;
  int index = _combo->Combo->SelectedIndex();
  if (index < 0 || index >= _itemFolders.Count_Get()) return;
  FolderDirectory* folder = _itemFolders[index]->As<FolderDirectory>();
  if (folder && folder != _folder->Folder_Get()) SetFolder(folder);
}

// The drop-down list opens on the current folder; a choice made in it counts when it closes.
void FolderSelector::OnOuterMessage(Object*&, WndMsgArgs& args) {
  if (args.Msg != WM_COMMAND || reinterpret_cast<HWND>(args.LParam) != _combo->Combo->Handle_Get()) return;
  UINT code = HIWORD(args.WParam);
  if (code == CBN_DROPDOWN) {
    int index = IndexOfFolder(_folder->Folder_Get());
    if (index >= 0) _combo->Combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    RaiseClick();
  } else if (code == CBN_CLOSEUP) {
    // Listeners of FolderPicked may destroy this control during SetFolder, so it is looked up by
    // id before its members are used again.
    ObjectId self = ObjectId_Get();
    int index = _combo->Combo->SelectedIndex();
    FolderDirectory* folder = index >= 0 && index < _itemFolders.Count_Get() ? _itemFolders[index]->As<FolderDirectory>() : nullptr;
    if (folder && folder != _folder->Folder_Get()) SetFolder(folder);
    if (ObjectIndex::Find(self)) RaiseClick();
  }
}

FolderBase* FolderSelector::PathPartAt(POINT point) {
  // PathRect is empty until the field is first painted, so nothing is hit before that.
  if (!PtInRect(&PathRect, point) || !_combo->Combo->Handle_Get()) return nullptr;
  ClientDC dc(_combo->Combo->Handle_Get());
  FolderPathPainter painter;
  return painter.HitTest(dc, &GuiFont(), PathRect, point, _folder->Folder_Get());
}

// A left click on a part of the path moves there (the list does not drop down); a right click
// offers that folder's subfolders.
void FolderSelector::OnComboMessage(Object*&, WndMsgArgs& args) {
  switch (args.Msg) {
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      _combo->Combo->Invalidate();
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      break;
    default:
      return;
  }
  POINT point{GET_X_LPARAM(args.LParam), GET_Y_LPARAM(args.LParam)};
  FolderPtr hit(PathPartAt(point));
  if (hit.IsEmpty()) return;
  ObjectId self = ObjectId_Get();
  if (args.Msg == WM_LBUTTONDOWN) {
    if (hit.Folder_Get() == _folder->Folder_Get()) return;
    if (FolderDirectory* folder = hit.As<FolderDirectory>()) SetFolder(folder);
    args.Result = 1;
    if (ObjectIndex::Find(self)) RaiseClick();
  } else {
    FolderPtr chosen(FolderSelectorMenu::ShowSubfolders(hit.Folder_Get(), Handle_Get()));
    // The menu runs until it is closed, and this control may have gone by then.
    if (!ObjectIndex::Find(self)) return;
    if (FolderDirectory* folder = chosen.As<FolderDirectory>()) SetFolder(folder);
  }
  if (ObjectIndex::Find(self)) _combo->Combo->Invalidate();
}

void FolderSelector::OnButtonClick(Object*&, EventArgs&) { RaiseClick(); }

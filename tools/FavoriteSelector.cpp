/*
 * Paints the path of one held group and finds the part under the mouse with the same painter and
 * rectangle, so what is seen is what a click hits. Clicks on ancestors, the right-click menu and
 * the drop-down all change the group through Group_Set, which announces it by a posted
 * GroupChanged. The drop-down is opened by a queued call and runs inside OpenPopup until it
 * closes; _popup is set for that time and decides what a toggle does. After the menu or the
 * drop-down returns, the selector is looked up by id before a member is touched, as it may be gone
 * by then.
 */
#include "tools/FavoriteSelector.h"

#include "controls/commands/GuiTool.h"
#include "foundation/MsgrManager.h"
#include "gui/draw/DC.h"
#include "gui/resources/GuiResourceManager.h"
#include "panels/FavoritePathPainter.h"

namespace {
const unsigned GroupImage = 137;
}

FavoriteSelector::FavoriteSelector() : GroupChanged(this) {
  GroupChanged.Listeners.Sender_Set(this);
  SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
  _button->Click.Bind(this, &FavoriteSelector::OnButtonClick);
  // Assigned directly, so the starting group is not announced.
  if (FavoritesManager* manager = FavoritesManager::Instance()) _group.Assign(manager->RootGroup_Get());
}

FavoriteSelector::~FavoriteSelector() {
  GroupChanged.CancelPost();
  _button->Click.Unbind(this);
  DisposeOnce();
}

void FavoriteSelector::OnCreate() {
  GuiCtrl::OnCreate();
  _button->Parent_Set(this);
  _button->SetVisible(true);
}

void FavoriteSelector::OnLayout() {
  RECT c = GetClientRect();
  // The selector keeps its own height whatever it is given: 300 pixels become 18 with the default
  // Height. FavoritesTool relies on this when it reads the bounds back.
  if (c.bottom - c.top != Height) {
    SetClientRect(c.left, c.top, c.right, c.top + Height);
    c = GetClientRect();
  }
  int width = GetSystemMetrics(SM_CXVSCROLL);
  _button->SetBounds(c.right - width, c.top, c.right, c.bottom);
  GuiCtrl::OnLayout();
}

void FavoriteSelector::Group_Set(FavoriteGroup* group) {
  // Null becomes the root before the comparison, so null while the root is held changes and
  // announces nothing.
  if (!group)
    if (FavoritesManager* manager = FavoritesManager::Instance()) group = manager->RootGroup_Get();
  if (group == _group.Get()) return;
  _group.Assign(group);
  GroupChanged.Post();
  Invalidate();
}

RECT FavoriteSelector::PathRect() const {
  RECT c = const_cast<FavoriteSelector*>(this)->GetClientRect();
  RECT button = _button->GetBounds();
  // A button that is hidden or not laid out yet takes no room. With a client from 0 and the button
  // at 200 the path runs from 3 + 16 + 3 = 22 to 200 - 3 = 197.
  int right = _button->IsVisible() && button.left > c.left ? button.left : c.right;
  return RECT{c.left + LeftMargin + ImageSize + Gap, c.top, right - RightMargin, c.bottom};
}

void FavoriteSelector::Paint(DC& dc, const RECT& update) {
  RECT c = GetClientRect();
  dc.FillSolidRect(update, GetSysColor(StyleFlag() ? COLOR_BTNFACE : COLOR_WINDOW));
  if (SharedImage* image = LoadGuiImage(GroupImage)) {
    int top = c.top + (c.bottom - c.top - ImageSize) / 2;
    dc.DrawImageListItem(RECT{c.left + LeftMargin, top, c.left + LeftMargin + ImageSize, top + ImageSize},
                         *image->List_Get(), image->Index_Get());
  }
  FavoritePathPainter painter;
  PaintFavoritePath(painter, _group.Get(), dc, &GetFont(), GetSysColor(COLOR_WINDOWTEXT), PathRect(),
                    GetClientCursorPos());
  GuiCtrl::Paint(dc, update);
}

FavoriteItem* FavoriteSelector::PartAt(POINT point) {
  if (!Handle_Get()) return nullptr;
  ClientDC dc(Handle_Get());
  FavoritePathPainter painter;
  return FavoriteAtPoint(_group.Get(), painter, dc, &GetFont(), PathRect(), point);
}

void FavoriteSelector::OnMouseMove(MouseArgs& args) {
  // Paint hands the cursor position to the path painter, so a move needs a repaint.
  Invalidate();
  GuiCtrl::OnMouseMove(args);
}

void FavoriteSelector::OnMouseDown(MouseArgs& args) {
  // With the drop-down open a click only closes it and goes no further.
  if (_popup.Get()) {
    ClosePopupNow();
    return;
  }
  auto* group = dynamic_cast<FavoriteGroup*>(PartAt(POINT{args.X, args.Y}));
  if (group && group != _group.Get()) Group_Set(group);
  else if (group) TogglePopup();
  GuiCtrl::OnMouseDown(args);
}

void FavoriteSelector::OnRightMouseUp(MouseArgs& args) {
  if (auto* group = dynamic_cast<FavoriteGroup*>(PartAt(POINT{args.X, args.Y}))) {
    ObjectId self = ObjectId_Get();
    RefPtr<FavoriteSelectorMenu> menu;
    menu.Attach(new FavoriteSelectorMenu());
    RefPtr<FavoriteGroup> picked(menu->Track(group, Handle_Get()));
    if (!ObjectIndex::Find(self)) return;
    if (picked.Get()) Group_Set(picked.Get());
  }
  GuiCtrl::OnRightMouseUp(args);
}

void FavoriteSelector::OnButtonClick(Object*&, EventArgs&) { TogglePopup(); }

void FavoriteSelector::TogglePopup() {
  if (_popup.Get()) {
    ClosePopupNow();
  } else if (MsgrManager* manager = MsgrManager::Current()) {
    // Queued because OpenPopup waits for the popup to close; the click handler returns first.
    MsgrManager::TimerCall(manager, this, &FavoriteSelector::OpenPopup, EventArgs(), 0);
  }
  PostToolUpdate();
}

void FavoriteSelector::ClosePopupNow() {
  // The local reference keeps the popup alive while _popup is emptied ahead of the close, so the
  // selector already counts as closed when ClosePopup runs.
  RefPtr<FavoritePopupSelector> popup(_popup.Get());
  _popup.Release();
  if (popup.Get()) popup->ClosePopup(FavoritePopupSelector::ResultDismissed);
}

void FavoriteSelector::OpenPopup(EventArgs) {
  if (_popup.Get() || !Handle_Get()) return;
  ObjectId self = ObjectId_Get();
  RefPtr<FavoritePopupSelector> popup;
  popup.Attach(new FavoritePopupSelector());
  _popup.Assign(popup.Get());
  // The popup opens right below the selector, as wide as it.
  RECT screen;
  GetWindowRect(Handle_Get(), &screen);
  RefPtr<FavoriteGroup> chosen(
      popup->ShowPopup(_group.Get(), RECT{screen.left, screen.bottom, screen.right, screen.bottom + PopupHeight}));
  if (!ObjectIndex::Find(self)) return;
  // ClosePopupNow may have emptied _popup during the wait, and another popup may be held by now;
  // only this call's own is released.
  if (_popup.Get() == popup.Get()) _popup.Release();
  if (chosen.Get()) Group_Set(chosen.Get());
  PostToolUpdate();
}

void FavoriteSelector::PostToolUpdate() {
  if (GuiTool* tool = GuiTool::FromWidget(this)) tool->PostUpdate(0);
}

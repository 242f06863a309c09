/*
 * Follows the item under the cursor and shows its tip. Mouse moves and the mouse leaving both lead
 * to UpdateHoverItem, which acts only when the hovered item changes.
 */
#include "controls/views/UserListView.h"

#include "gui/resources/ToolTipManager.h"

// Cancels by default, so a tip appears only where an override leaves Cancel false and fills in
// Text.
void UserListView::GetItemTip(ItemArgs& args) { args.Cancel = true; }

void UserListView::OnMouseMove(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  UpdateHoverItem();
  if (ObjectIndex::Find(self)) UserListThumbs::OnMouseMove(args);
}

void UserListView::OnMouseLeave() {
  ObjectId self = ObjectId_Get();
  UpdateHoverItem();
  if (!ObjectIndex::Find(self)) return;
  // Window's leave: the mouse tracking ends and the hover glyph follows.
  UserListThumbs::OnMouseLeave();
  if (!ToolTip_Get().IsEmpty())
    if (ToolTipManager* tips = ToolTipManager::Instance()) tips->Hide();
}

void UserListView::CancelPendingRename() {
  if (ToolTipManager* tips = ToolTipManager::Instance()) tips->Hide();
  UserListThumbs::CancelPendingRename();
}

void UserListView::UpdateHoverItem() {
  // Asks for the cursor itself because a leave brings no position; outside the list no item is hit
  // and HoverItem is emptied.
  POINT p = GetClientCursorPos();
  int index = ItemFromPoint(p.x, p.y);
  Item* item = index >= 0 ? GetAt(index) : nullptr;
  ObjectId id = item ? item->ObjectId_Get() : ObjectId();
  if (id == HoverItem) return;
  // Through the virtual call this hides the old item's tip as well, and it must come before
  // ShowItemTip or it would hide the new one.
  if (Find(HoverItem)) CancelPendingRename();
  HoverItem = id;
  if (item) ShowItemTip(item);
}

void UserListView::ShowItemTip(Item* item) {
  ItemArgs args;
  args.Item = item;
  GetItemTip(args);
  if (args.Cancel || args.Text.IsEmpty()) return;
  ToolTipManager* tips = ToolTipManager::Instance();
  if (!tips) return;
  POINT cursor;
  GetCursorPos(&cursor);
  tips->Show(this, cursor.x, cursor.y, args.Text.Text(), -1);  // below the cursor, after the usual delay
}

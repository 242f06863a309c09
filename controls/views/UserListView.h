#pragma once
// The top of the list chain: a tool tip for the item under the mouse. Moving onto another item
// also cancels a pending rename.
#include "controls/views/UserListThumbs.h"

class UserListView : public UserListThumbs {
public:
  ~UserListView() override { DisposeOnce(); }

  ObjectId HoverItem;

  void OnMouseMove(MouseArgs& args) override;
  void OnMouseLeave() override;
  void CancelPendingRename() override;

  // 128: the tip of an item; the base has none (Cancel stays set).
  virtual void GetItemTip(ItemArgs& args);

  void UpdateHoverItem();
  void ShowItemTip(Item* item);
};

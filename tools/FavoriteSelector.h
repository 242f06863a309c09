#pragma once
// The one-line path of a favourites group above the favourites tree: a click on an ancestor's part
// shows that ancestor, a click on the shown group's part or on the arrow drops down a tree of the
// groups, a right click offers a part's sub-groups as a menu.
#include <cstdint>

#include "controls/GlyphButtons.h"
#include "controls/GuiCtrl.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "tools/FavoritePopupSelector.h"

class FavoriteSelector : public GuiCtrl {
public:
  FavoriteSelector();
  ~FavoriteSelector() override;

  void OnCreate() override;
  void OnLayout() override;
  void Paint(DC& dc, const RECT& update) override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseMove(MouseArgs& args) override;
  void OnRightMouseUp(MouseArgs& args) override;

  // Null: the favourites' root. A different group is held, announced and painted.
  void Group_Set(FavoriteGroup* group);
  FavoriteGroup* Group_Get() const { return _group.Get(); }
  // The group of the path part under a client point (the shown group or an ancestor), or null.
  FavoriteItem* PartAt(POINT point);
  // Opens the drop-down (soon) or closes it when open.
  void TogglePopup();
  bool PopupOpen_Get() const { return _popup.Get() != nullptr; }
  FavoritePopupSelector* Popup_Get() const { return _popup.Get(); }
  GlyphComboBoxButton& Button_Get() { return *_button; }
  // The box right of the image that the path is painted in.
  RECT PathRect() const;

  MultiMessenger GroupChanged;
  int32_t Height = 18;
  int32_t LeftMargin = 3;
  int32_t ImageSize = 16;
  int32_t Gap = 3;
  int32_t RightMargin = 3;
  int32_t PopupHeight = 200;

private:
  void OpenPopup(EventArgs args);
  void ClosePopupNow();
  void PostToolUpdate();
  void OnButtonClick(Object*& sender, EventArgs& args);

  RefPtr<FavoriteGroup> _group;
  Holder<GlyphComboBoxButton> _button;
  RefPtr<FavoritePopupSelector> _popup;
};

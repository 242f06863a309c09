#include "controls/views/LabelEditCtrl.h"

LabelEditCtrl::LabelEditCtrl() : Accepted(this), Cancelled(this) {
  // A thin border over the item, not the sunken edge of a text box in a dialog.
  SetExStyle(ExStyle_Get() & ~static_cast<DWORD>(WS_EX_CLIENTEDGE));
  SetStyle((Style_Get() | WS_BORDER) & ~static_cast<DWORD>(WS_VISIBLE));
}

LabelEditCtrl::~LabelEditCtrl() { DisposeOnce(); }

void LabelEditCtrl::OnKeyDown(KeyArgs& args) {
  if (IsVisible()) {
    args.Handled = true;
    ObjectId self = ObjectId_Get();
    if (args.Key == VK_RETURN) Accepted.Invoke();
    else if (args.Key == VK_ESCAPE) Cancelled.Invoke();
    if (!ObjectIndex::Find(self)) return;
  }
  // The widget's own handling: the KeyDown event; the key is already kept from the children.
  Control::OnKeyDown(args);
}

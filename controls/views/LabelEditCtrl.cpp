#include "controls/views/LabelEditCtrl.h"

LabelEditCtrl::LabelEditCtrl() : Accepted(this), Cancelled(this) {
  SetClassName(L"Edit");
  TextCached = false;  // the user types into the window: its text is read from there
  SetStyle((Style_Get() | WS_CHILD | WS_BORDER | ES_AUTOHSCROLL) & ~WS_VISIBLE);
  SetExStyle(ExStyle_Get() & ~WS_EX_CLIENTEDGE);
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
  Control::OnKeyDown(args);
}

void LabelEditCtrl::MultiLine_Set(bool multiline) {
  DWORD style = Style_Get();
  if (multiline) style = (style | ES_MULTILINE | ES_AUTOVSCROLL) & ~ES_AUTOHSCROLL;
  else style = (style & ~(ES_MULTILINE | ES_AUTOVSCROLL)) | ES_AUTOHSCROLL;
  SetStyle(style);
}

void LabelEditCtrl::SelectAll() {
  EnsureHandle();
  SendMessage(EM_SETSEL, 0, -1);
}

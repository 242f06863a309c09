/*
 * Wraps the system's auto check box and keeps Checked in step with the window. Clicks and
 * SetChecked both end in SyncChecked, which reads the state back from the window. Widths come from
 * ContentWidth, whose cached value OnTextChanged discards.
 */
#include "gui/CheckBox.h"

#include "gui/TextFit.h"

CheckBox::CheckBox() : CheckedChanged(this) {
  SetClassName(L"Button");
  SetStyle(Style_Get() | BS_AUTOCHECKBOX);
}

void CheckBox::SetChecked(bool checked) {
  EnsureHandle();
  if (((SendMessage(BM_GETCHECK, 0, 0) & 1) != 0) == checked) return;
  SendMessage(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // BM_SETCHECK sends no BN_CLICKED, so the sync is called here.
  SyncChecked();
}

void CheckBox::SyncChecked() {
  bool state = (SendMessage(BM_GETCHECK, 0, 0) & 1) != 0;
  if (state == Checked) return;
  // Stored before the event, so a handler sees the new state and a nested SyncChecked stops at
  // once.
  Checked = state;
  CheckedChanged.Invoke();
}

void CheckBox::OnCommandReflect(UINT code) {
  if (code == BN_CLICKED) SyncChecked();
}

void CheckBox::OnLayout() {
  if (AutoSize) AutoSizeNow();
  Control::OnLayout();
}

void CheckBox::OnTextChanged() {
  CachedWidth = -1;
  // A box not placed yet (no height) takes its width with its first bounds, in the same move.
  RECT bounds = GetBounds();
  if (AutoSize && bounds.bottom > bounds.top) AutoSizeNow();
}

void CheckBox::AutoSizeNow() {
  if (!AutoSize || !Handle_Get()) return;
  SetClientWidth(*this, ContentWidth());
}

int CheckBox::AutoWidth_Get() {
  if (!Handle_Get()) return 0;
  int content = ContentWidth();
  RECT bounds = GetBounds();
  RECT client = GetClientRect();
  // Adds the frame: content 90, window 104 and client 100 give 94.
  return content + (bounds.right - bounds.left) - (client.right - client.left);
}

int CheckBox::ContentWidth() {
  if (CachedWidth < 0) CachedWidth = BoxWidth + OwnTextWidth(*this);
  return CachedWidth;
}

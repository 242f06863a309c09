/*
 * Gives the wizard's pages their shared layout, label and message box helpers, and the product's
 * name for their texts. A page adds labels with AddWrappedLabel and stacks them with PlaceLabel,
 * passing each returned bottom edge on to the next control.
 */
#include "setup/StepClrl.h"

#include "foundation/ProgramInfo.h"
#include "setup/FocusKeeper.h"

namespace setup {

StepClrl::StepClrl() { BackgroundFill = true; }
StepClrl::~StepClrl() { DisposeOnce(); }

void StepClrl::CanLeave(bool& veto) { veto = false; }

RECT StepClrl::GetBodyRect() {
  RECT r = GetClientRect();
  InflateRect(&r, -Inset(), -Inset());
  return r;
}

void StepClrl::AddWrappedLabel(LabelEx& label, const wchar_t* text) {
  label.MultiLine = true;
  label.WordWrap = true;
  label.Parent_Set(this);
  label.SetText(text);
  label.SetVisible(true);
}

int StepClrl::PlaceLabel(LabelEx& label, int left, int top, int right) {
  // The wrap depends on the width: lay the text out at the final width, then take its height.
  RECT now = label.GetBounds();
  // One pixel is a provisional height. With top 20 and text 30 high, the bottom goes from 21 to
  // 50, and 50 is returned. A label already in place is not moved again.
  if (now.left != left || now.top != top || now.right != right) label.SetBounds(left, top, right, top + 1);
  label.UpdateTextLayout();
  int height = label.GetLinesHeight();
  now = label.GetBounds();
  if (now.bottom != top + height) label.SetBounds(left, top, right, top + height);
  return top + height;
}

int StepClrl::ShowBox(const wchar_t* text, const wchar_t* caption, UINT flags) {
  // The box needs an existing window as its owner.
  EnsureHandle();
  FocusKeeper focus;
  return MessageBoxW(Handle_Get(), text, caption, flags);
}

// The caller does not own the returned text and must not free it.
const wchar_t* ProductName() {
  ProgramInfo* info = ProgramInfo::MainInstance();
  return info ? info->productName.Text() : L"";
}

String ProductAndVersion() {
  String text(ProductName());
  text.Append(L" version ");
  if (ProgramInfo* info = ProgramInfo::MainInstance()) text.Append(info->version);
  return text;
}

}  // namespace setup

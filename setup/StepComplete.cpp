/*
 * Shows the result of the installation: OnCreate writes the success text, and OnShownChanged
 * replaces it if InstallInfo reports a failure by the time the page appears.
 */
#include "setup/StepComplete.h"

#include "setup/InstallInfo.h"

namespace setup {

StepComplete::StepComplete() { SetTitle(L"Installation Complete"); }

StepComplete::~StepComplete() { DisposeOnce(); }

void StepComplete::OnCreate() {
  ObjectId self = ObjectId_Get();
  StepClrl::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  String text(L"%s has been successfully installed.");
  text.ReplaceFirstS(ProductName());
  AddWrappedLabel(*Outcome, text.Text());
  AddWrappedLabel(*Hint, L"Click \"Close\" to exit.");
}

void StepComplete::OnShownChanged() {
  ObjectId self = ObjectId_Get();
  StepClrl::OnShownChanged();
  if (!ObjectIndex::Find(self)) return;
  InstallInfo* info = InstallInfo::Instance();
  if (IsShown() && info && info->Failed) {
    Outcome->SetText(L"Error while installation. Please try again.");
    // The new text may wrap to another number of lines, and the hint below must move with it.
    RequestLayout();
  }
}

void StepComplete::OnLayout() {
  RECT b = GetBodyRect();
  int y = PlaceLabel(*Outcome, b.left, b.top, b.right);
  PlaceLabel(*Hint, b.left, y + Margin(), b.right);
  StepClrl::OnLayout();
}

}  // namespace setup

/*
 * Shows the choices made so far in a read-only text box before the installation starts. OnCreate
 * adds the controls but leaves the box empty; OnShownChanged fills it from InstallInfo through
 * SummaryText.
 */
#include "setup/StepConfirmInstall.h"

#include "setup/InstallInfo.h"

namespace setup {

StepConfirmInstall::StepConfirmInstall() {
  SetTitle(L"Confirm Installation");
  Summary->Multiline_Set(true);
  // Without ES_AUTOHSCROLL a multi-line edit control wraps long lines, such as a deep folder path,
  // at its width.
  Summary->SetStyle((Summary->Style_Get() | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL) & ~static_cast<DWORD>(ES_AUTOHSCROLL));
}

StepConfirmInstall::~StepConfirmInstall() { DisposeOnce(); }

void StepConfirmInstall::OnCreate() {
  ObjectId self = ObjectId_Get();
  StepClrl::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  String intro(L"The installer is ready to install %s on your computer.");
  intro.ReplaceFirstS(ProductName());
  AddWrappedLabel(*Intro, intro.Text());
  AddWrappedLabel(*Hint,
                  L"Click \"Install\" to start the installation, or click \"Back\" if you want to review or change any "
                  L"settings:");
  Summary->Parent_Set(this);
  Summary->SetVisible(true);
}

String StepConfirmInstall::SummaryText(const InstallInfo& info) {
  // An edit control breaks lines at the pair \r\n; the tab indents the value under its heading.
  String text(L"Destination location:\r\n\t");
  text.Append(info.DestFolder);
  if (info.CreateStartMenuFolder) {
    text.Append(L"\r\n\r\nStart Menu folder:\r\n\t");
    text.Append(info.StartMenuName);
  }
  if (info.DesktopIcon) text.Append(L"\r\n\r\nCreate a desktop icon");
  if (info.QuickLaunchIcon) text.Append(L"\r\n\r\nCreate a Quick Launch icon");
  return text;
}

void StepConfirmInstall::OnShownChanged() {
  ObjectId self = ObjectId_Get();
  StepClrl::OnShownChanged();
  if (!ObjectIndex::Find(self)) return;
  // Built anew on each change of visibility, so choices altered after "Back" are picked up.
  if (InstallInfo* info = InstallInfo::Instance()) Summary->SetText(SummaryText(*info).Text());
}

void StepConfirmInstall::OnLayout() {
  RECT b = GetBodyRect();
  int y = PlaceLabel(*Intro, b.left, b.top, b.right);
  y = PlaceLabel(*Hint, b.left, y + Margin(), b.right);
  // The box fills what the two labels leave of the body.
  Summary->SetBounds(b.left, y + Margin(), b.right, b.bottom);
  StepClrl::OnLayout();
}

}  // namespace setup

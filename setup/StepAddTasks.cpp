/*
 * Offers two check boxes for extra icons and carries their state to and from the shared
 * InstallInfo. OnCreate sets the boxes from it, and CanLeave writes them back when the wizard
 * moves forward. Without an InstallInfo both boxes start checked and nothing is stored.
 */
#include "setup/StepAddTasks.h"

#include "setup/InstallInfo.h"

namespace setup {

StepAddTasks::StepAddTasks() { SetTitle(L"Select Additional Tasks"); }

StepAddTasks::~StepAddTasks() { DisposeOnce(); }

void StepAddTasks::OnCreate() {
  ObjectId self = ObjectId_Get();
  StepClrl::OnCreate();
  // The base call may end with this object gone, so it is looked up by id before any member is
  // used.
  if (!ObjectIndex::Find(self)) return;
  String intro(
      L"Select the additional tasks you would like Installer to perform while installing %s, then click \"Next\".");
  intro.ReplaceFirstS(ProductName());
  AddWrappedLabel(*Intro, intro.Text());
  AddWrappedLabel(*IconsLabel, L"Additional icons:");
  InstallInfo* info = InstallInfo::Instance();
  DesktopIcon->Parent_Set(this);
  DesktopIcon->SetText(L"Create a desktop icon");
  DesktopIcon->SetChecked(info ? info->DesktopIcon : true);
  DesktopIcon->SetVisible(true);
  QuickLaunchIcon->Parent_Set(this);
  QuickLaunchIcon->SetText(L"Create a Quick Launch icon");
  QuickLaunchIcon->SetChecked(info ? info->QuickLaunchIcon : true);
  QuickLaunchIcon->SetVisible(true);
}

// There is nothing to refuse here: the call only stores the choices.
void StepAddTasks::CanLeave(bool& veto) {
  veto = false;
  // Both boxes are synchronised before their Checked fields are read below; keep this order.
  DesktopIcon->SyncChecked();
  QuickLaunchIcon->SyncChecked();
  if (InstallInfo* info = InstallInfo::Instance()) {
    info->SetDesktopIcon(DesktopIcon->Checked);
    info->SetQuickLaunchIcon(QuickLaunchIcon->Checked);
  }
}

void StepAddTasks::OnLayout() {
  RECT b = GetBodyRect();
  int y = PlaceLabel(*Intro, b.left, b.top, b.right);
  y = PlaceLabel(*IconsLabel, b.left, y + Margin(), b.right);
  y += Margin();
  DesktopIcon->SetBounds(b.left, y, b.right, y + CheckHeight());
  y += CheckHeight() + Margin();
  QuickLaunchIcon->SetBounds(b.left, y, b.right, y + CheckHeight());
  StepClrl::OnLayout();
}

}  // namespace setup

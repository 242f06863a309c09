#pragma once
// Page 5: the desktop and Quick Launch icons.
#include "gui/CheckBox.h"
#include "setup/StepClrl.h"

namespace setup {

class StepAddTasks : public StepClrl {
public:
  StepAddTasks();
  ~StepAddTasks() override;
  void OnCreate() override;
  void OnLayout() override;
  void CanLeave(bool& veto) override;

  Holder<LabelEx> Intro;
  Holder<LabelEx> IconsLabel;
  Holder<CheckBox> DesktopIcon;
  Holder<CheckBox> QuickLaunchIcon;
};

}  // namespace setup

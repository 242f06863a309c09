#pragma once
// Page 6: the summary of the choices before the installation starts.
#include "controls/TextBox.h"
#include "setup/StepClrl.h"

namespace setup {

class InstallInfo;

class StepConfirmInstall : public StepClrl {
public:
  StepConfirmInstall();
  ~StepConfirmInstall() override;
  void OnCreate() override;
  void OnLayout() override;
  void OnShownChanged() override;

  // The summary of info, one block per choice.
  static String SummaryText(const InstallInfo& info);

  Holder<LabelEx> Intro;
  Holder<LabelEx> Hint;
  Holder<TextBox> Summary;
};

}  // namespace setup

#pragma once
// Page 4: the Start Menu folder for the shortcuts, or none.
#include "controls/Button.h"
#include "controls/TextBox.h"
#include "gui/CheckBox.h"
#include "setup/StepClrl.h"

namespace setup {

class StepStartMenu : public StepClrl {
public:
  StepStartMenu();
  ~StepStartMenu() override;
  void OnCreate() override;
  void OnLayout() override;
  void CanLeave(bool& veto) override;

  void OnBrowseClick(Object*& sender, EventArgs& args);

  Holder<LabelEx> Intro;
  Holder<LabelEx> Hint;
  Holder<TextBox> Name;
  Holder<Button> Browse;
  Holder<CheckBox> DontCreate;
};

}  // namespace setup

#pragma once
// Page 3: the installation folder, and whether the program is installed for everyone or the
// current user only.
#include "controls/Button.h"
#include "controls/TextBox.h"
#include "gui/resources/RadioButton.h"
#include "setup/StepClrl.h"

namespace setup {

class StepDestFolder : public StepClrl {
public:
  StepDestFolder();
  ~StepDestFolder() override;
  void OnCreate() override;
  void OnLayout() override;
  void CanLeave(bool& veto) override;

  void OnBrowseClick(Object*& sender, EventArgs& args);
  void OnEveryoneClick(Object*& sender, EventArgs& args);
  void OnJustMeClick(Object*& sender, EventArgs& args);

  Holder<LabelEx> Intro;
  Holder<LabelEx> Hint;
  Holder<LabelEx> FolderLabel;
  Holder<LabelEx> UsersLabel;
  Holder<TextBox> Folder;
  Holder<Button> Browse;
  Holder<RadioButton> Everyone;
  Holder<RadioButton> JustMe;
};

}  // namespace setup

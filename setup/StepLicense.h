#pragma once
// Page 2: the licence in a rich-text view; Next waits for "I Agree".
#include "controls/RichEditCtrl.h"
#include "foundation/ValueBuffer.h"
#include "gui/CheckBox.h"
#include "setup/StepClrl.h"

namespace setup {

class StepLicense : public StepClrl {
public:
  // The licence the page shows: RTF resource 130 of the program's file.
  static constexpr unsigned LicenseResource = 130;

  StepLicense();
  ~StepLicense() override;
  void OnCreate() override;
  void OnLayout() override;

  Holder<LabelEx> Text;
  Holder<RichEditCtrl> License;
  ValueBuffer<unsigned char, uint32_t> LicenseData;
  Holder<CheckBox> Agree;

private:
  void OnAgreeClick(Object*& sender, EventArgs& args);
};

}  // namespace setup

#pragma once
// Page 1: the welcome.
#include "setup/StepClrl.h"

namespace setup {

class StepGreet : public StepClrl {
public:
  StepGreet();
  ~StepGreet() override;
  void OnCreate() override;
  void OnLayout() override;

  Holder<LabelEx> Text;
};

}  // namespace setup

#pragma once
// Page 8: the end, successful or not.
#include "setup/StepClrl.h"

namespace setup {

class StepComplete : public StepClrl {
public:
  StepComplete();
  ~StepComplete() override;
  void OnCreate() override;
  void OnLayout() override;
  void OnShownChanged() override;

  Holder<LabelEx> Outcome;
  Holder<LabelEx> Hint;
};

}  // namespace setup

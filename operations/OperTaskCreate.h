#pragma once
// Makes one new folder, named by Name, in the target folder; on the GUI thread, with a hidden
// progress window for its one question. A folder that is there already counts as made.
#include "operations/OperTask.h"

class OperTaskCreate : public OperTask {
protected:
  void Prepare() override;
  void Run() override;
};

#pragma once
// The setup's own layout metrics: the main program's set with a wider page inset. The names say
// what the setup uses each for.
#include <cstdint>

#include "gui/Control.h"
#include "gui/Dialog.h"

namespace setup {

class GuiViewStyle {
public:
  GuiViewStyle();
  virtual ~GuiViewStyle();

  // Position 1 to 21.
  int Metric(int position) const { return Metrics[position - 1]; }

  int Margin() const { return Metric(1); }          // button band and dialog margin, page gap
  int SmallGap() const { return Metric(2); }        // text box to its "Browse..." button
  int Inset() const { return Metric(3); }           // page body and header band inset
  int ButtonWidth() const { return Metric(4); }
  int ButtonHeight() const { return Metric(5); }
  int BrowseRowHeight() const { return Metric(10); }
  int LabelHeight() const { return Metric(12); }
  int ProgressHeight() const { return Metric(13); }
  int RadioHeight() const { return Metric(14); }
  int CheckHeight() const { return Metric(15); }

  int32_t Metrics[21];
};

class BaseCtrl : public Control, public GuiViewStyle {
public:
  ~BaseCtrl() override { DisposeOnce(); }
};

class BaseDialog : public Dialog, public GuiViewStyle {
public:
  ~BaseDialog() override { DisposeOnce(); }
};

}  // namespace setup

#pragma once
// The dialog that shows one tip: the information icon, the tip's text wrapped beside it, and "Do
// not show this message again.", with OK. The box's state is read back however the dialog ends.
#include "controls/GuiDialog.h"
#include "foundation/Holder.h"
#include "gui/CheckBox.h"
#include "gui/ImageCtrl.h"
#include "gui/LabelEx.h"

class TipInfo;

class TipDlg : public GuiDialog {
public:
  TipDlg();
  ~TipDlg() override;

  // A weak reference: a tip released meanwhile leaves the dialog as it is.
  void Tip_Set(TipInfo* tip);

  void OnLayout() override;
  void OnCreate() override;
  void OnDestroy() override;

  Holder<ImageCtrl> Icon;
  Holder<LabelEx> Text;
  Holder<CheckBox> Check;
  bool DoNotShowChecked = false;

private:
  ObjectId _tip;
};

#pragma once
// The About box: the program's icon, its name with the home page beside it, the version and the
// build, and the free components it uses in a read-only box, with an OK button of its own.
#include "controls/GuiDialog.h"
#include "controls/StockButtons.h"
#include "controls/TextBox.h"
#include "foundation/Holder.h"
#include "gui/ImageCtrl.h"
#include "gui/LabelEx.h"

class AboutDlg : public GuiDialog {
public:
  AboutDlg();
  ~AboutDlg() override;

  void OnLayout() override;
  void OnCreate() override;

  // The credits as shown, lines separated by CR LF.
  static String CreditsText();
  // "  142  (6/11/2010)": what follows "Build: ".
  static String BuildText(int32_t build, int64_t buildDate);

  Holder<ImageCtrl> Icon;
  Holder<LabelEx> Name;
  Holder<LinkLabel> Link;
  Holder<LabelEx> Version;
  Holder<LabelEx> Build;
  Holder<TextBox> Credits;
  Holder<ButtonOK> Ok;

private:
  void OnOkClick(Object*& sender, EventArgs& args);
};

#pragma once
// The base of the preference pages: a control shown on the right of the preferences dialog that
// edits the dialog's working copy of the settings and keeps no value of its own. Most pages are
// rows of check boxes, one per boolean item: the base keeps those rows, loads them from the copy
// in each update and writes a clicked box back into its item.
#include "config/sections/GuiConfig.h"
#include "settings/texts/LangPref.h"
#include "controls/GroupBox.h"
#include "controls/GuiCtrl.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Localizable.h"
#include "gui/CheckBox.h"

class PrefPageBase : public GuiCtrl, public Localizable {
public:
  // The item a check box edits, found afresh in the copy each time.
  typedef ConfigItemBool* (*BoolItemOf)(GuiConfig* config);
  // A text of the preferences' table.
  typedef LangFolderItem LangPref::*PrefText;

  PrefPageBase();
  ~PrefPageBase() override;

  // Creates the window, the check rows in their order, and posts the first load.
  void OnCreate() override;
  void OnUpdate(uint32_t flags) override;
  void ApplyTexts() override;

  // The dialog's working copy; null while the page is not a child of the dialog.
  GuiConfig* Copy();

  // The text, empty without the tables.
  static String TextOf(PrefText text);

  // The page's check box of item, or null.
  CheckBox* CheckFor(BoolItemOf item);

protected:
  class CheckRow : public HeapedObject {
  public:
    Holder<CheckBox> Box;
    PrefText Text = nullptr;
    BoolItemOf Item = nullptr;
  };

  CheckBox* AddCheck(PrefText text, BoolItemOf item);
  // Rows from..to (inclusive) stacked at x..right from top, each CheckBoxHeight high, gap apart;
  // the bottom of the last.
  int StackChecks(int from, int to, int x, int top, int right, int gap);

  AutoPtrList<CheckRow> Checks;
  // The page's group box, made before the rows it frames (so they paint over it) when its
  // constructor names a caption.
  Holder<GroupBox> Group;
  PrefText GroupText = nullptr;

private:
  void OnCheckChanged(Object*& sender, EventArgs& args);
};

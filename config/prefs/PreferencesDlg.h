#pragma once
// "Preferences": the tree of page names on the left, the selected page on the right, all pages
// editing one working copy of the whole settings tree. OK and Apply put the copy in force; OK
// also saves at once while the settings are not saved at exit. Cancel puts nothing in force.
#include "config/prefs/PrefPageBase.h"
#include "controls/GuiDialog.h"
#include "controls/TreeView.h"

// The tree of page names; each node owns its page object until the page joins the dialog.
class PrefPageExplorer : public Control {
public:
  PrefPageExplorer();
  ~PrefPageExplorer() override;

  void OnCreate() override;
  void OnLayout() override;

  // The page of the selected node, or null.
  PrefPageBase* SelectedPage();
  // The page at a place of the tree, or null.
  PrefPageBase* Page_Get(int index);
  void SelectPage(int index);

  MultiDelegate<EventArgs> SelectionChanged;
  Holder<TreeView> Tree;

private:
  void OnTreeSelectionChanged(Object*& sender, EventArgs& args);
};

class PreferencesDlg : public GuiDialog {
public:
  PreferencesDlg();
  ~PreferencesDlg() override;

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
  bool OnOk() override;
  void OnApply() override;

  GuiConfig* Copy_Get() { return _copy.Get(); }
  PrefPageExplorer* Explorer_Get() { return _explorer.Get(); }

private:
  void OnPageSelected(Object*& sender, EventArgs& args);
  void OnCopyChanged(Object*& sender, EventArgs& args);
  void PutInForce();

  Holder<GuiConfig> _copy;
  Holder<PrefPageExplorer> _explorer;
};

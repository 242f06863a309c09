#pragma once
// "Customize Toolbars": the main window's toolbars edited on a copy of their settings section,
// which OK assigns back; Cancel, Escape and the close box drop the copy. The two lists follow the
// copy in a posted refresh; a button's handler runs the refresh at once so that the row of a new or
// moved entry exists when it is focused.
#include "config/sections/ToolbarsConfig.h"
#include "controls/CheckBoxList.h"
#include "controls/GuiDialog.h"
#include "controls/Label.h"
#include "controls/TextBox.h"

class Command;

class ToolbarsEditor : public GuiDialog {
public:
  ToolbarsEditor();
  ~ToolbarsEditor() override;

  // Runs the editor modally over owner with the bar of preselected (a bar of the main settings, or
  // none) focused at the start. IDOK or IDCANCEL.
  static int ShowDialog(Widget* owner, const ToolbarConfig* preselected);
  // How "Add command" asks for a command: null when the user chose none.
  static Command* (*ChooseCommand)(Window* owner);

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
  bool OnOk() override;

  // The buttons' work, also reached by the tests.
  void AddToolbar();
  void RemoveToolbar();
  void AddCommand();
  void AddSeparator();
  void RemoveItem();
  void MoveItem(int step);
  void SetDefaults();

  // The bar whose items the item list shows; null when no toolbar row is focused.
  ToolbarConfig* CurrentToolbar();
  ToolItemConfig* FocusedEntry();

  Holder<Label> ToolbarsLabel;
  Holder<CheckBoxList> ToolbarList;
  Holder<Button> AddToolbarButton;
  Holder<ButtonRemove> RemoveToolbarButton;
  Holder<Label> ItemsLabel;
  Holder<CheckBoxList> ItemList;
  Holder<ToolbarsConfig> Copy;
  Holder<Button> AddCommandButton;
  Holder<Button> AddSeparatorButton;
  Holder<ButtonRemove> RemoveItemButton;
  Holder<ButtonUp> UpButton;
  Holder<ButtonDown> DownButton;
  Holder<ButtonSetDefaults> SetDefaultsButton;
  Holder<Label> ParametersLabel;
  Holder<TextBox> ParametersBox;
  Holder<Label> TooltipLabel;
  Holder<TextBox> TooltipBox;
  // Index in the main settings' bars of the bar to focus at the start; -1 none.
  int Preselected = -1;
  bool Removing = false;

private:
  void SyncToolbarRows();
  void SyncItemRows(ToolbarConfig* toolbar);
  void UpdateControls(ToolbarConfig* toolbar);
  // The insert place of a new entry: after the focused row, or at the end when the first row or
  // none is focused.
  int InsertPlace(ToolbarConfig* toolbar);
  // Refreshes at once, then focuses the row of object in list and scrolls it into view.
  void FocusRowOf(CheckBoxList& list, Object* object);

  void OnListFocusChanged(Object*& sender, EventArgs& args);
  void OnCopyChanged(Object*& sender, EventArgs& args);
  void OnToolbarChecked(Object*& sender, ItemEventArgs& args);
  void OnItemChecked(Object*& sender, ItemEventArgs& args);
  void OnToolbarRenamed(Object*& sender, ItemEventArgs& args);
  void OnParamsChanged(Object*& sender, EventArgs& args);
  void OnTooltipChanged(Object*& sender, EventArgs& args);
  void OnButtonClick(Object*& sender, EventArgs& args);
};

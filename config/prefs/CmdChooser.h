#pragma once
// "Choose Command": the categories of a command list on the left, the listed commands of the
// chosen one with their descriptions on the right, narrowed by a filter of their captions. The
// hotkeys page and the toolbar and menu editors pick a command through it.
#include "controls/GuiDialog.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/TextBox.h"
#include "controls/commands/CmdList.h"
#include "gui/ItemEventArgs.h"
#include "gui/LabelEx.h"

class Form;

// The command's caption without its access-key marks, as lists of commands show it.
String PlainCaption(const Command* command);

class CmdChooser : public GuiDialog {
public:
  static constexpr int CategoryWidth = 140;

  CmdChooser();
  ~CmdChooser() override;

  // Runs the dialog over owner on list (the settings' command list when null); the command chosen
  // with OK, null when cancelled.
  static Command* Choose(Widget* owner, CmdList* list);

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
  bool OnOk() override;
  bool CanEnd(int id) override;

  // Set by the caller before the dialog is shown; not owning.
  CmdList* Commands = nullptr;
  // Set by OK; null before and after a cancel.
  Command* Chosen_Get() const { return _chosen.Get(); }

  ListBox* Categories_Get() { return _categories.Get(); }
  ListView* View_Get() { return _view.Get(); }
  TextBox* FilterBox_Get() { return _filter.Get(); }

private:
  CmdCategory* SelectedCategory();
  Command* SelectedCommand();
  int RowOf(Command* command, int from);
  void OnCategoryChanged(Object*& sender, EventArgs& args);
  void OnFilterChanged(Object*& sender, EventArgs& args);
  void OnSelectionChanged(Object*& sender, EventArgs& args);
  void OnRowActivated(Object*& sender, ItemEventArgs& args);

  Holder<ListBox> _categories;
  Holder<ListView> _view;
  int _captionColumn = -1;
  int _descriptionColumn = -1;
  Holder<Label> _categoriesLabel;
  Holder<LabelEx> _commandsLabel;
  Holder<LabelEx> _filterLabel;
  Holder<TextBox> _filter;
  RefPtr<Command> _chosen;
};

#pragma once
// A toolbar that shows one toolbar configuration: one button or separator per entry, kept in step
// with the entry list by Rebuild and with the commands' states by UpdateButtons. Clicks raise the
// entry's command with its parameter text; the history buttons drop down their history; a program
// button runs its program with files dropped on it, and one file dropped between buttons becomes a
// new program entry.
#include "controls/commands/Toolbar.h"
#include "controls/commands/ToolbarConfig.h"
#include "folders/GuiFolderPtr.h"
#include "foundation/Localizable.h"

class Command;

class GuiToolbar : public Toolbar, public Localizable, public IGuiFolderPtrCallback {
public:
  GuiToolbar();
  ~GuiToolbar() override;

  void OnButtonClick(ToolItem* item) override;
  void ShowDropDown(ToolButton* button) override;
  void ShowContextMenu() override;
  void OnItemDrop(DragDropArgs& args, ToolItem* item, int marker) override;
  void ApplyTexts() override;
  void OnFolderImageReady(GuiFolderPtr* handle) override;

  void Rebuild(ToolbarConfig* config);
  void UpdateButtons();

  static ToolItemConfig* EntryOf(ToolItem* item);
  // The entry's command in the main command list; null for a separator or an unknown id.
  static Command* CommandOf(ToolItemConfig* entry);

private:
  void OnStatesChanged(Object*& sender, EventArgs& args);
  void UpdateProgramIcon(ToolButton* button, ToolItemConfig* entry, Command* command);
  // Files go to a program only as absolute paths, and only to a program found by its full path.
  bool AcceptsFiles(const String& program, const Strings& files);
};

#pragma once
// "Folder hotlist": the hotlist edited on a copy, which OK gives back to the hotlist; Cancel,
// Escape and the close box drop the copy. Rows follow the copy in a posted refresh; a button's
// handler runs the refresh at once so that a new or moved row can be selected. Only the "Name"
// column is edited in place; an empty name is refused.
#include "controls/GuiDialog.h"
#include "controls/ListView.h"
#include "services/FolderHotlistManager.h"

class FolderHotlistEditor : public GuiDialog {
public:
  FolderHotlistEditor();
  ~FolderHotlistEditor() override;

  // How "Add" asks for a folder: its path, empty when the user chose none.
  static String (*ChooseFolder)(Window* owner);

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
  bool OnOk() override;

  // The buttons' work, also reached by the tests.
  void Add();
  void Remove();
  void MoveItem(int step);
  void Rename();

  // The entry of a row; null for a bad index.
  FolderHotitem* EntryAt(int row);

  FolderHotitemList Copy;
  Holder<ListView> List;
  int NameColumn = -1;
  int FolderNameColumn = -1;
  int InFolderColumn = -1;
  Holder<ButtonAdd> AddButton;
  Holder<ButtonRemove> RemoveButton;
  Holder<ButtonUp> UpButton;
  Holder<ButtonDown> DownButton;
  Holder<ButtonRename> RenameButton;

private:
  // Refreshes at once, then selects entry's row.
  void SelectRowOf(FolderHotitem* entry);

  void OnPostRefresh(Object*& sender, EventArgs& args);
  void OnBeforeEdit(Object*& sender, ItemEventArgs& args);
  void OnAfterEdit(Object*& sender, ItemEventArgs& args);
  void OnButtonClick(Object*& sender, EventArgs& args);
};

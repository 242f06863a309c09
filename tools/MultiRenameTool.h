#pragma once
// The multi-rename tab: the list of files with their old and new names, the form that says how
// new names are built, and the button that renames them all as one background task. The new names
// follow every change of the form and of the list; they sit on the shared folder objects, so a tab
// works them out again whenever it is shown.
#include "controls/StockButtons.h"
#include "controls/commands/GuiTool.h"
#include "foundation/Localizable.h"
#include "foundation/Messenger.h"
#include "tools/MulRenOptionsCtrl.h"
#include "tools/MultiRenameList.h"

class OperTaskParams;

class MultiRenameTool : public GuiTool, public Localizable {
public:
  MultiRenameTool();
  ~MultiRenameTool() override;

  // Sets every row's new name from the template, counting from its start in the order shown; a
  // name that comes out empty keeps the file's name. Nothing while the tab is hidden.
  void UpdateNewNames();
  // Renames the listed files to the names the template gives them now, as one task; a name the
  // folder cannot take is reported with its file, one that two files of a folder would get with
  // both files and the name, and nothing starts. False when nothing started.
  bool Rename();
  // The parameters of a rename of the listed files; false with the message naming the first file
  // whose new name is refused (and, for a shared name, the file that gets it first).
  bool BuildRename(OperTaskParams& params, String& refusal);
  // How many times the new names were worked out.
  int Recomputed_Get() const { return _recomputed; }

  Holder<MultiRenameList> List;
  Holder<MulRenOptionsCtrl> Options;
  Holder<ButtonRename> RenameButton;

  void OnCreate() override;
  void OnLayout() override;
  void ApplyTexts() override;
  void SetFocus(bool focus) override;

protected:
  void Dispose() override;

private:
  void RequestNewNames(Object*&, EventArgs&) { _newNames.Post(); }
  void OnNewNames(Object*&, EventArgs&);
  void UpdateRenameButton();
  void OnShownChanged(Object*&, EventArgs&);
  void OnRenameClick(Object*&, EventArgs&) { Rename(); }

  Messenger _newNames;
  int _recomputed = 0;
};

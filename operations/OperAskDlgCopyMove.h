#pragma once
// The question before a copy or a move, with the target as an editable path and a browse button.
// For one file the path ends with the file's name, its title selected so that typing replaces
// it: the copy then gets the typed name.
#include "controls/TextBox.h"
#include "operations/OperAskDlg.h"

class OperAskDlgCopyMove : public OperAskDlg {
public:
  OperAskDlgCopyMove();
  ~OperAskDlgCopyMove() override;

  void OnCreate() override;
  void LayoutContent(RECT& content) override;
  // Writes the typed target into the parameters; a typed folder that does not exist keeps the
  // dialog open with "No destination directory specified!".
  bool OnOk() override;

  // Whether the only source is a file, so the text ends with a name.
  bool IsSingleFile();

  Holder<TextBox> PathBox;
  Holder<ButtonBrowse> BrowseButton;

private:
  void OnBrowseClick(Object*& sender, EventArgs& args);
};

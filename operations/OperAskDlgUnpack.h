#pragma once
// The question before an unpack: the folder the archives go into, typed or browsed.
#include "controls/TextBox.h"
#include "operations/OperAskDlg.h"

class OperAskDlgUnpack : public OperAskDlg {
public:
  OperAskDlgUnpack();
  ~OperAskDlgUnpack() override;

  void OnCreate() override;
  void LayoutContent(RECT& content) override;
  // A typed folder that does not exist keeps the dialog open with "No destination directory
  // specified!".
  bool OnOk() override;

  Holder<TextBox> PathBox;
  Holder<ButtonBrowse> BrowseButton;

protected:
  // The path box, the browse button at its right, and the folder shown in it; the texts of the
  // dialog's command and question.
  void CreatePathRow(CmdType command, const LangItem& question);
  void LayoutPathRow(RECT& content);
  // The typed folder into the parameters; false (after the message) when it names none.
  bool TakePath();
};

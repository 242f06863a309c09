#pragma once
// The question before a combine: the parts in the order they are joined, and the output file's
// full path, which the user may change.
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/TextBox.h"
#include "operations/OperAskDlg.h"

class OperAskDlgCombine : public OperAskDlg {
public:
  OperAskDlgCombine();
  ~OperAskDlgCombine() override;

  void OnCreate() override;
  void LayoutContent(RECT& content) override;
  bool OnOk() override;

  Holder<ListBox> PartsList;
  Holder<Label> ToLabel;
  Holder<TextBox> OutputBox;
  String OutputText;
};

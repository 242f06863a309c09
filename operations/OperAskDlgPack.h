#pragma once
// The question before a pack: the folder the archive is made in and its file name.
#include "gui/LabelEx.h"
#include "operations/OperAskDlgUnpack.h"

class OperAskDlgPack : public OperAskDlgUnpack {
public:
  OperAskDlgPack();
  ~OperAskDlgPack() override;

  void OnCreate() override;
  void LayoutContent(RECT& content) override;
  bool OnOk() override;

  Holder<LabelEx> NameLabel;
  Holder<TextBox> NameBox;
};

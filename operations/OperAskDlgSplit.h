#pragma once
// The question before a split: the target folder and either the number of parts or a size per
// part, each turned into the other as the user changes it. The parts are always made equal: a
// size per part only fixes their number.
#include "controls/NumUpDown.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "gui/resources/RadioButton.h"
#include "operations/FileSizeComboBox.h"
#include "operations/OperAskDlg.h"

class FolderFileFd;

class OperAskDlgSplit : public OperAskDlg {
public:
  OperAskDlgSplit();
  ~OperAskDlgSplit() override;

  void OnCreate() override;
  void OnUpdate(uint32_t flags) override;
  void LayoutContent(RECT& content) override;
  bool OnOk() override;

  // The bytes of each of count equal parts of size bytes.
  static uint64_t PartSizeOf(uint64_t size, int count);
  // The number of parts of at most bytes each, 1 to 999.
  static int PartCountOf(uint64_t size, uint64_t bytes);

  Holder<TextBox> PathBox;
  Holder<Label> SizeLabel;
  Holder<RadioButton> CountRadio;
  Holder<RadioButton> SizeRadio;
  Holder<NumUpDown> CountEdit;
  Holder<FileSizeComboBox> SizeCombo;
  FolderFileFd* Source = nullptr;  // not owned

private:
  uint64_t SourceSize() const;
  void OnChanged(Object*& sender, EventArgs& args);
};

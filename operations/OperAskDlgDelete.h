#pragma once
// The question before a delete, answered with Yes or No, and the choice of the recycle bin. An
// FTP server has no bin: with an FTP source the box shows cleared and disabled, so Yes confirms a
// deletion for good.
#include "gui/CheckBox.h"
#include "operations/OperAskDlg.h"

class OperAskDlgDelete : public OperAskDlg {
public:
  OperAskDlgDelete();
  ~OperAskDlgDelete() override;

  void OnCreate() override;
  void OnDestroy() override;
  void LayoutContent(RECT& content) override;

  // Whether the sources can go to the recycle bin at all.
  static bool CanRecycle(const FolderPtrList& sources);

  Holder<CheckBox> RecycleBox;
};

/*
 * Confirms a delete and settles whether it goes to the recycle bin. OnCreate sets the box from the
 * parameters, limited by CanRecycle, and OnDestroy reads it back into them under the same limit.
 * As the answer is stored on destruction and not by a button's handler, ToRecycleBin changes after
 * No as well as after Yes.
 */
#include "operations/OperAskDlgDelete.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderBase.h"
#include "operations/OperTask.h"

OperAskDlgDelete::OperAskDlgDelete() {
  ShowYes_Set(true);
  ShowNo_Set(true);
}

OperAskDlgDelete::~OperAskDlgDelete() { DisposeOnce(); }

bool OperAskDlgDelete::CanRecycle(const FolderPtrList& sources) {
  for (int i = 0; i < sources.Count_Get(); ++i) {
    FolderBase* item = sources.Item_Get(i);
    // One FTP source rules out the bin for the whole list. Null entries are passed over, and an
    // empty list counts as recyclable.
    if (item && (item->Kind_Get() & (FolderKind::FtpItem | FolderKind::FtpFd))) return false;
  }
  return true;
}

void OperAskDlgDelete::OnCreate() {
  ObjectId self = ObjectId_Get();
  OperAskDlg::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  OperTaskParams* params = Params();
  // What the bin cannot take (a site's items) is deleted directly whatever was asked: the title
  // says so, as the disabled box does.
  bool canRecycle = !params || CanRecycle(params->Sources);
  bool recycle = params && params->ToRecycleBin && canRecycle;
  SetCommandLook(recycle ? CmdType::DelToBin : CmdType::DelDirectly);
  const LangOperate& texts = LangGui::Instance()->Operate;
  if (params) {
    Question->SetText(SourcesText(texts.AskRemoveFolder, texts.AskDeleteFile, texts.AskDeleteSelected, params->Sources).Text());
  }
  AddTabStop(*RecycleBox);
  RecycleBox->SetText(texts.DeleteRecycleBin.Text_Get().Text());
  RecycleBox->SetChecked(recycle);
  RecycleBox->SetEnabled(canRecycle);
}

void OperAskDlgDelete::LayoutContent(RECT& content) {
  RecycleBox->SetBounds(content.left, content.top, content.right, content.top + CheckBoxHeight);
  content.bottom = content.top + CheckBoxHeight;
}

void OperAskDlgDelete::OnDestroy() {
  // Whichever button ended the dialog, the box's last state is the answer.
  if (OperTaskParams* params = Params()) {
    // While the box has a window, the control is asked for its state; without one the stored
    // Checked value is used. This comes before the base's OnDestroy, while the box can still be
    // read.
    bool checked = RecycleBox->Handle_Get() ? (RecycleBox->SendMessage(BM_GETCHECK, 0, 0) & BST_CHECKED) != 0
                                            : RecycleBox->Checked;
    params->ToRecycleBin = checked && CanRecycle(params->Sources);
  }
  OperAskDlg::OnDestroy();
}

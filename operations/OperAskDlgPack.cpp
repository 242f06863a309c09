/*
 * Extends the unpack dialog with a name for the archive. The inherited CreatePathRow,
 * LayoutPathRow and TakePath deal with the folder, and each override adds the name row after them.
 */
#include "operations/OperAskDlgPack.h"

#include "settings/texts/LangGui.h"
#include "operations/OperTask.h"

OperAskDlgPack::OperAskDlgPack() {
  NameLabel->AutoSize = true;
  NameBox->SetExStyle(NameBox->ExStyle_Get() | WS_EX_CLIENTEDGE);
}

OperAskDlgPack::~OperAskDlgPack() { DisposeOnce(); }

void OperAskDlgPack::OnCreate() {
  ObjectId self = ObjectId_Get();
  // This calls OperAskDlg directly and skips the unpack dialog's OnCreate, which would set the
  // unpack command and question.
  OperAskDlg::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  const LangOperate& texts = LangGui::Instance()->Operate;
  CreatePathRow(CmdType::Pack, texts.PackFilesTo);
  NameLabel->Parent_Set(this);
  NameLabel->SetText(texts.FileName.Text_Get().Text());
  NameLabel->SetVisible(true);
  AddTabStop(*NameBox);
  if (OperTaskParams* params = Params()) NameBox->SetText(params->Name.Text());
}

void OperAskDlgPack::LayoutContent(RECT& content) {
  LayoutPathRow(content);
  int pathRight = PathBox->GetBounds().right;
  int top = content.bottom + Margin;
  // The label sized to its text, centred on the name box's row.
  int d = LabelHeight - EditHeight;
  // With a label height of 16 and an edit height of 22, d is -6 and the label runs from top + 3 to
  // top + 19. Its right edge is read back afterwards, because AutoSize changes the width given
  // here.
  NameLabel->SetBounds(content.left, top - d / 2, content.right, top + EditHeight + (d - d / 2));
  int nameLeft = NameLabel->GetBounds().right + Margin;
  NameBox->SetBounds(nameLeft, top, pathRight, top + EditHeight);
  content.bottom = top + EditHeight;
}

bool OperAskDlgPack::OnOk() {
  // The name is stored only once the folder is accepted.
  if (!TakePath()) return false;
  if (OperTaskParams* params = Params()) {
    String name = NameBox->GetText();
    params->Name = name;
  }
  return true;
}

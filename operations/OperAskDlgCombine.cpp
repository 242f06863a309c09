/*
 * Asks for the output file of a combine. OnCreate fills the dialog from the task's parameters: the
 * number of sources in the question, a list row for each source in source order, and a path joined
 * from the target folder and the name. LayoutContent sizes the list by its rows, and OnOk turns
 * the edited text back into the same parameters. Params() may give null, which leaves the list and
 * the path empty and lets OK through.
 */
#include "operations/OperAskDlgCombine.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderFd.h"
#include "foundation/Path.h"
#include "operations/OperTargetText.h"
#include "operations/OperTask.h"

OperAskDlgCombine::OperAskDlgCombine() {
  ShowOk_Set(true);
  ShowCancel_Set(true);
  PartsList->SetExStyle(PartsList->ExStyle_Get() | WS_EX_CLIENTEDGE);
  OutputBox->SetExStyle(OutputBox->ExStyle_Get() | WS_EX_CLIENTEDGE);
}

OperAskDlgCombine::~OperAskDlgCombine() { DisposeOnce(); }

void OperAskDlgCombine::OnCreate() {
  ObjectId self = ObjectId_Get();
  OperAskDlg::OnCreate();
  // The base's OnCreate can end with this dialog gone, so the id is taken before the call and
  // looked up after it. No member may be touched until the lookup succeeds.
  if (!ObjectIndex::Find(self)) return;
  SetCommandLook(CmdType::CombineFiles);
  const LangOperate& texts = LangGui::Instance()->Operate;
  OperTaskParams* params = Params();
  int count = params ? params->Sources.Count_Get() : 0;
  String question = texts.CombineFiles.Text_Get();
  question.ReplaceFirstS(IntToString(count).Ptr());
  Question->SetText(question.Ptr());
  PartsList->Parent_Set(this);
  PartsList->SetVisible(true);
  for (int i = 0; i < count; ++i)
    PartsList->InsertItem(PartsList->Items.Count_Get(), params->Sources.Item_Get(i)->Caption_Get().Ptr());
  ToLabel->Parent_Set(this);
  ToLabel->SetText(texts.ToFile.Text_Get().Ptr());
  ToLabel->SetVisible(true);
  OutputText.Clear();
  if (params && params->Target.Folder_Get()) OutputText = FolderFd::FilePath_Get(params->Target.Folder_Get());
  if (params && !params->Name.IsEmpty()) AppendPathPart(OutputText, params->Name.Ptr());
  AddTabStop(*OutputBox);
  OutputBox->SetText(OutputText.Ptr());
  PostUpdate(1);
}

void OperAskDlgCombine::LayoutContent(RECT& content) {
  int rows = PartsList->Items.Count_Get();
  // Each row counts 18 pixels up to a cap of 100: five rows give 90, six would give 108 and get
  // 100, and an empty list gets no height.
  int height = 18 * rows > 100 ? 100 : 18 * rows;
  PartsList->SetBounds(content.left, content.top, content.right, content.top + height);
  int top = content.top + height + Margin;
  ToLabel->SetBounds(content.left, top, content.right, top + LabelHeight);
  top += LabelHeight;
  OutputBox->SetBounds(content.left, top, content.right, top + EditHeight);
  content.bottom = top + EditHeight;
}

bool OperAskDlgCombine::OnOk() {
  OperTaskParams* params = Params();
  if (!params) return true;
  String text = OutputBox->GetText();
  // The text ends with a file name here, hence true; the dialogs that ask for a folder alone pass
  // false.
  if (SetTargetFromText(*params, text.Text(), true) == TargetTextResult::NoDestination) {
    Task->ShowNoDestination();
    return false;
  }
  return true;
}

/*
 * Asks where to copy or move the sources. OnCreate chooses the move or copy texts by the task's
 * code and shows the target folder, with the file's name added when the only source is a file.
 * OnBrowseClick and OnOk ask IsSingleFile again, so that all three agree on whether the text ends
 * with a name. OnOk passes the text to SetTargetFromText, and the dialog stays open when that
 * finds no destination.
 */
#include "operations/OperAskDlgCopyMove.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderFile.h"
#include "folders/RootFolders.h"
#include "foundation/Path.h"
#include "gui/resources/CommonDialogs.h"
#include "operations/OperTargetText.h"
#include "operations/OperTask.h"
#include "controls/FolderBrowserDlg.h"

OperAskDlgCopyMove::OperAskDlgCopyMove() {
  ShowOk_Set(true);
  ShowCancel_Set(true);
  PathBox->SetExStyle(PathBox->ExStyle_Get() | WS_EX_CLIENTEDGE);
  FolderPathBox = PathBox.Get();
  BrowseButton->Click.Bind(this, &OperAskDlgCopyMove::OnBrowseClick);
}

OperAskDlgCopyMove::~OperAskDlgCopyMove() { DisposeOnce(); }

bool OperAskDlgCopyMove::IsSingleFile() {
  OperTaskParams* params = Params();
  // The count is tested before the item is read, so an empty list gives false. So does a single
  // source that is not a FolderFileFd.
  return params && params->Sources.Count_Get() == 1 && dynamic_cast<FolderFileFd*>(params->Sources.Item_Get(0));
}

void OperAskDlgCopyMove::OnCreate() {
  ObjectId self = ObjectId_Get();
  OperAskDlg::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  OperTaskParams* params = Params();
  bool move = params && params->Code == OperCodeMove;
  SetCommandLook(move ? CmdType::Move : CmdType::Copy);
  const LangOperate& texts = LangGui::Instance()->Operate;
  if (params) {
    String question = move ? SourcesText(texts.AskMoveFolder, texts.AskMoveFile, texts.AskMoveSelected, params->Sources)
                           : SourcesText(texts.AskCopyFolder, texts.AskCopyFile, texts.AskCopySelected, params->Sources);
    Question->SetText(question.Text());
  }
  AddTabStop(*PathBox);
  AddTabStop(*BrowseButton);
  // Without a target folder the path box stays empty and the user has to type or browse for one.
  if (!params || !params->Target.Folder_Get()) return;
  String text = FolderPathText(params->Target.Folder_Get());
  if (IsSingleFile()) {
    const String& name = params->Sources.Item_Get(0)->Name_Get();
    AppendPathPart(text, name.Text());
    String title;
    ExtractFileTitle(title, name.Text());
    // The title inside the name part, never a folder of the same name before it.
    int start = text.Length_Get() - name.Length_Get();
    // The text goes in before the selection, because setting an edit control's text resets it. For
    // C:\Out and report.txt the text has 17 characters and the name 10, so start is 7 and the
    // selection runs from 7 to 13, over "report".
    PathBox->SetText(text.Text());
    PathBox->Select(start, start + title.Length_Get());
  } else {
    PathBox->SetText(text.Text());
  }
}

void OperAskDlgCopyMove::LayoutContent(RECT& content) {
  int browseLeft = content.right - ToolButtonWidth;
  PathBox->SetBounds(content.left, content.top, browseLeft - Spacing, content.top + EditHeight);
  BrowseButton->SetBounds(browseLeft, content.top, content.right, content.top + EditHeight);
  content.bottom = content.top + EditHeight;
}

void OperAskDlgCopyMove::OnBrowseClick(Object*& sender, EventArgs& args) {
  ObjectId self = ObjectId_Get();
  String text = PathBox->GetText();
  if (IsSingleFile()) {
    SaveFileDialog dialog;
    String chosen = dialog.Execute(this, text.Text());
    // The save dialog runs its own message loop, in which this dialog can be destroyed, so the id
    // is looked up before PathBox is used again. An empty result leaves the typed path as it was.
    if (!ObjectIndex::Find(self)) return;
    if (!chosen.IsEmpty()) PathBox->SetText(chosen.Text());
    return;
  }
  OnBrowseFolderClick(sender, args);
}

bool OperAskDlgCopyMove::OnOk() {
  OperTaskParams* params = Params();
  if (!params) return true;
  String text = PathBox->GetText();
  bool single = IsSingleFile();
  if (SetTargetFromText(*params, text.Text(), single) == TargetTextResult::NoDestination) {
    Task->ShowNoDestination();
    return false;
  }
  // A folder or several sources keep their own names, so a single target name must not remain in
  // the parameters.
  if (!single) params->Name.Clear();
  return true;
}

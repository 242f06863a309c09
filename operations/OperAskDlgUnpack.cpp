/*
 * Asks for the folder to unpack into and provides the path row that OperAskDlgPack shares.
 * OnCreate, LayoutContent and OnOk do little more than call CreatePathRow, LayoutPathRow and
 * TakePath. These fill the row from the parameters, place it, and write the typed folder back.
 */
#include "operations/OperAskDlgUnpack.h"

#include "settings/texts/LangGui.h"
#include "operations/OperTargetText.h"
#include "operations/OperTask.h"

OperAskDlgUnpack::OperAskDlgUnpack() {
  ShowOk_Set(true);
  ShowCancel_Set(true);
  PathBox->SetExStyle(PathBox->ExStyle_Get() | WS_EX_CLIENTEDGE);
  FolderPathBox = PathBox.Get();
  // The text here names a folder and never a file, so the click goes straight to the inherited
  // folder browsing.
  BrowseButton->Click.Bind(this, &OperAskDlg::OnBrowseFolderClick);
}

OperAskDlgUnpack::~OperAskDlgUnpack() { DisposeOnce(); }

void OperAskDlgUnpack::OnCreate() {
  ObjectId self = ObjectId_Get();
  OperAskDlg::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  CreatePathRow(CmdType::Unpack, LangGui::Instance()->Operate.UnpackFilesTo);
}

void OperAskDlgUnpack::CreatePathRow(CmdType command, const LangItem& question) {
  SetCommandLook(command);
  Question->SetText(question.Text_Get().Text());
  AddTabStop(*PathBox);
  AddTabStop(*BrowseButton);
  OperTaskParams* params = Params();
  if (params && params->Target.Folder_Get()) PathBox->SetText(FolderPathText(params->Target.Folder_Get()).Text());
}

void OperAskDlgUnpack::LayoutContent(RECT& content) { LayoutPathRow(content); }

void OperAskDlgUnpack::LayoutPathRow(RECT& content) {
  int browseLeft = content.right - ToolButtonWidth;
  PathBox->SetBounds(content.left, content.top, browseLeft - Spacing, content.top + EditHeight);
  BrowseButton->SetBounds(browseLeft, content.top, content.right, content.top + EditHeight);
  // The bottom moves to the end of the row, and a derived layout continues from there, as the pack
  // dialog does with its name row.
  content.bottom = content.top + EditHeight;
}

bool OperAskDlgUnpack::TakePath() {
  OperTaskParams* params = Params();
  // Without parameters there is nowhere to store the folder, so OK is let through.
  if (!params) return true;
  String text = PathBox->GetText();
  // Passing false says that the whole text is a folder, with no file name at its end.
  if (SetTargetFromText(*params, text.Text(), false) == TargetTextResult::NoDestination) {
    Task->ShowNoDestination();
    return false;
  }
  return true;
}

bool OperAskDlgUnpack::OnOk() { return TakePath(); }

// The question, the subclass's content below it and the button row below that: the dialog keeps
// its width and takes the height they need.
#include "operations/OperAskDlg.h"

#include "controls/TextBox.h"
#include "controls/commands/CmdList.h"
#include "folders/FolderBase.h"
#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "foundation/Path.h"
#include "foundation/ProgramInfo.h"
#include "gui/draw/ImageList.h"
#include "gui/resources/Icon.h"
#include "operations/OperTask.h"
#include "controls/FolderBrowserDlg.h"

OperAskDlg::OperAskDlg() {
  Question->MultiLine = true;
  Question->WordWrap = true;
  Buttons.Add(OkButton.Get());
  Buttons.Add(CancelButton.Get());
  Buttons.Add(YesButton.Get());
  Buttons.Add(NoButton.Get());
  for (int i = 0; i < Buttons.Count_Get(); ++i) {
    Button* button = Buttons[i];
    button->SetStyle(button->Style_Get() | WS_TABSTOP);
    button->Click.Bind(this, &OperAskDlg::OnButtonClick);
    TabLast.Add(button);
  }
}

OperAskDlg::~OperAskDlg() { DisposeOnce(); }

void OperAskDlg::SetShown(uint8_t& flag, bool on) {
  flag = on ? 1 : 0;
  RequestLayout();
}

bool OperAskDlg::ButtonShown(int index) const {
  const uint8_t flags[] = {ShowOk, ShowCancel, ShowYes, ShowNo};
  return flags[index] != 0;
}

void OperAskDlg::AddTabStop(Window& control) {
  control.SetStyle(control.Style_Get() | WS_TABSTOP);
  control.Parent_Set(this);
  control.SetVisible(true);
}

void OperAskDlg::OnCreate() {
  ObjectId self = ObjectId_Get();
  GuiDialog::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  if (ProgramInfo* info = ProgramInfo::MainInstance()) SetText(info->productName.Text());
  Question->Parent_Set(this);
  Question->SetVisible(true);
  for (int i = 0; i < Buttons.Count_Get(); ++i) {
    Buttons[i]->Parent_Set(this);
    Buttons[i]->SetVisible(ButtonShown(i));
  }
  // The focus goes to OK, then to Yes, by a press that clicks nothing; Yes wins when both are
  // shown.
  if (ShowOk && OkButton->Handle_Get()) OkButton->SimulatePress(true, false);
  if (ShowYes && YesButton->Handle_Get()) YesButton->SimulatePress(true, false);
}

void OperAskDlg::LayoutContent(RECT&) {}

void OperAskDlg::OnLayout() {
  RECT client = GetClientRect();
  RECT area = client;
  InflateRect(&area, -Margin, -Margin);

  // The question takes the height of its lines wrapped at the full width. The label's own
  // auto-size would also narrow it to its longest line, and a later wrap at that narrower width
  // can break the last word off again (the ink test finds glyphs a pixel wider than measured).
  Question->SetBounds(area.left, area.top, area.right, area.top + 50);
  Question->UpdateTextLayout();
  Question->SetBounds(area.left, area.top, area.right, area.top + Question->GetLinesHeight());
  RECT content{area.left, Question->GetBounds().bottom + Margin, area.right, 0};
  content.bottom = content.top;
  LayoutContent(content);

  int shown = 0;
  for (int i = 0; i < Buttons.Count_Get(); ++i) {
    Buttons[i]->SetVisible(ButtonShown(i));
    if (ButtonShown(i)) ++shown;
  }
  int rowWidth = shown * ButtonWidth + (shown > 0 ? (shown - 1) * Margin : 0);
  int x = (area.left + area.right) / 2 - rowWidth / 2;
  int rowTop = content.bottom + 2 * Margin;
  for (int i = 0; i < Buttons.Count_Get(); ++i) {
    if (!ButtonShown(i)) continue;
    Buttons[i]->SetBounds(x, rowTop, x + ButtonWidth, rowTop + ButtonHeight);
    x += ButtonWidth + Margin;
  }

  int bottom = rowTop + ButtonHeight + Margin;
  if (client.bottom != bottom) SetClientRect(client.left, client.top, client.right, bottom);
  GuiDialog::OnLayout();
}

void OperAskDlg::SetCommandLook(CmdType id) {
  CmdList* commands = CmdList::Instance();
  Command* command = commands ? commands->FindById(id) : nullptr;
  if (!command) return;
  const SharedImage& image = command->Image_Get();
  if (ImageList* list = image.List_Get()) {
    Icon icon;
    if (list->GetIcon(image.Index_Get(), icon)) SetSmallIcon(icon);
  }
  String caption = command->Caption_Get();
  caption.RemoveAll(L'&');
  SetText(caption.Text());
}

namespace {

const WPARAM ButtonIds[] = {IDOK, IDCANCEL, IDYES, IDNO};

}  // namespace

void OperAskDlg::OnButtonClick(Object*& sender, EventArgs&) {
  for (int i = 0; i < Buttons.Count_Get(); ++i) {
    if (sender != Buttons[i]) continue;
    SendCommand(ButtonIds[i]);
    return;
  }
}

OperTaskParams* OperAskDlg::Params() { return Task ? &Task->Request : nullptr; }

String OperAskDlg::SourcesText(const LangItem& oneFolder, const LangItem& oneFile, const LangItem& several,
                               const FolderPtrList& sources) {
  String text;
  int count = sources.Count_Get();
  if (count == 0) return text;
  if (count > 1) {
    text = several.Text_Get();
    text.ReplaceFirstS(IntToString(count).Text());
    return text;
  }
  FolderBase* item = sources.Item_Get(0);
  text = FolderBase::IsPlainDirectoryFolder(item) ? oneFolder.Text_Get() : oneFile.Text_Get();
  text.ReplaceFirstS(item->Caption_Get().Text());
  return text;
}

void OperAskDlg::OnBrowseFolderClick(Object*&, EventArgs&) {
  if (!FolderPathBox) return;
  ObjectId self = ObjectId_Get();
  String text = FolderPathBox->GetText();
  FolderBrowserDlg dialog;
  String chosen = dialog.Execute(nullptr, this, text.Text());
  if (!ObjectIndex::Find(self) || chosen.IsEmpty()) return;
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  FolderPtr folder = desktop ? desktop->LocalFolderFromText(chosen.Text()) : FolderPtr();
  if (!folder.Folder_Get()) return;
  // The handle follows at OK, from the text, like a typed path.
  if (OperTaskParams* params = Params()) {
    params->TargetPath.Clear();
    folder->Path_Get(params->TargetPath);
  }
  AppendBackslash(chosen);
  FolderPathBox->SetText(chosen.Text());
}

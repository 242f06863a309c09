/*
 * Asks for the target folder of a split and for the number or the size of the parts. The radio
 * buttons decide which of the two fields leads, and the other is disabled and computed from it. A
 * change in any of these four controls reaches OnChanged, which only posts an update; OnUpdate
 * then recalculates from SourceSize. OnOk works from the count alone, whichever field was leading.
 */
#include "operations/OperAskDlgSplit.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderFile.h"
#include "operations/OperTargetText.h"
#include "operations/OperTask.h"
#include "operations/OperTaskSplit.h"

OperAskDlgSplit::OperAskDlgSplit() {
  ShowOk_Set(true);
  ShowCancel_Set(true);
  PathBox->SetExStyle(PathBox->ExStyle_Get() | WS_EX_CLIENTEDGE);
  CountRadio->AutoSize = true;
  SizeRadio->AutoSize = true;
  CountRadio->GroupIndex = 0;
  SizeRadio->GroupIndex = 0;
  CountRadio->CheckedChanged.Bind(this, &OperAskDlgSplit::OnChanged);
  SizeRadio->CheckedChanged.Bind(this, &OperAskDlgSplit::OnChanged);
  CountEdit->ValueChanged.Bind(this, &OperAskDlgSplit::OnChanged);
  SizeCombo->ValueChanged.Bind(this, &OperAskDlgSplit::OnChanged);
}

OperAskDlgSplit::~OperAskDlgSplit() { DisposeOnce(); }

uint64_t OperAskDlgSplit::PartSizeOf(uint64_t size, int count) {
  if (count < 1) count = 1;
  // Rounds up so that the parts cover the whole file: 10 bytes in 3 parts give (10 + 2) / 3 = 4. A
  // count below 1 is raised to 1 first, which also keeps the divisor from being zero.
  return (size + static_cast<uint64_t>(count) - 1) / static_cast<uint64_t>(count);
}

int OperAskDlgSplit::PartCountOf(uint64_t size, uint64_t bytes) {
  // Rounds up as well: 10 bytes at 4 each give (10 + 3) / 4 = 3 parts. A part size of zero or an
  // empty file gives 0 here, which the next line turns into 1.
  uint64_t count = bytes == 0 ? 0 : (size + bytes - 1) / bytes;
  if (count < 1) return 1;
  // The limit is compared in 64 bits before the cast, so a huge count ends at MaxParts and is not
  // cut down to a wrong int.
  return count > static_cast<uint64_t>(OperTaskSplit::MaxParts) ? OperTaskSplit::MaxParts : static_cast<int>(count);
}

uint64_t OperAskDlgSplit::SourceSize() const { return Source ? Source->Info_Get().Size.Value : 0; }

void OperAskDlgSplit::OnChanged(Object*&, EventArgs&) { PostUpdate(1); }

void OperAskDlgSplit::OnCreate() {
  ObjectId self = ObjectId_Get();
  OperAskDlg::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  SetCommandLook(CmdType::SplitFile);
  const LangOperate& texts = LangGui::Instance()->Operate;
  OperTaskParams* params = Params();
  // Only the first source is split. If it is not a FolderFileFd, Source is null, the question gets
  // an empty name and SourceSize gives 0.
  Source = params && params->Sources.Count_Get() ? dynamic_cast<FolderFileFd*>(params->Sources.Item_Get(0)) : nullptr;
  String question = texts.SplitFileTo.Text_Get();
  question.ReplaceFirstS(Source ? Source->Caption_Get().Ptr() : L"");
  Question->SetText(question.Ptr());
  AddTabStop(*PathBox);
  if (params && params->Target.Folder_Get()) PathBox->SetText(FolderPathText(params->Target.Folder_Get()).Text());
  String size = texts.FileSizeBytes.Text_Get();
  size.ReplaceFirstS(FileSize(SourceSize()).ToText(0, FileSize::FormatGrouped).Ptr());
  SizeLabel->Parent_Set(this);
  SizeLabel->SetText(size.Ptr());
  SizeLabel->SetVisible(true);
  CountRadio->SetText(texts.NumberOfFiles.Text_Get().Ptr());
  SizeRadio->SetText(texts.BytesPerFile.Text_Get().Ptr());
  AddTabStop(*CountRadio);
  AddTabStop(*SizeRadio);
  CountRadio->SetChecked(true);
  CountEdit->Spinner->SetRange(1, OperTaskSplit::MaxParts);
  CountEdit->Value_Set(params ? params->PartCount : 3);
  AddTabStop(*CountEdit);
  AddTabStop(*SizeCombo);
  PostUpdate(1);
}

void OperAskDlgSplit::OnUpdate(uint32_t flags) {
  OperAskDlg::OnUpdate(flags);
  bool byCount = CountRadio->IsChecked();
  CountEdit->SetEnabled(byCount);
  SizeCombo->SetEnabled(!byCount);
  uint64_t size = SourceSize();
  if (byCount) {
    uint64_t part = PartSizeOf(size, CountEdit->Value_Get());
    // The value is set only when it differs. Otherwise a setter that raises ValueChanged would
    // post another update, which would set it again without end.
    if (part != SizeCombo->Value_Get().Value) SizeCombo->Value_Set(FileSize(part));
  } else {
    int count = PartCountOf(size, SizeCombo->Value_Get().Value);
    if (count != CountEdit->Value_Get()) CountEdit->Value_Set(count);
  }
}

void OperAskDlgSplit::LayoutContent(RECT& content) {
  int top = content.top;
  PathBox->SetBounds(content.left, top, content.right, top + EditHeight);
  top += EditHeight + Margin;
  SizeLabel->SetBounds(content.left, top, content.right, top + LabelHeight);
  top += LabelHeight + Margin;
  int countTop = top;
  CountRadio->SetBounds(content.left, countTop, content.right, countTop + EditHeight);
  int sizeTop = countTop + EditHeight + Margin;
  SizeRadio->SetBounds(content.left, sizeTop, content.right, sizeTop + EditHeight);
  // AutoSize fits each radio button to its text, so the right edges are read after SetBounds. Both
  // fields then start in one column, past the wider of the two.
  int x = std::max(CountRadio->GetBounds().right, SizeRadio->GetBounds().right) + Margin;
  CountEdit->SetBounds(x, countTop, std::min(x + 80, static_cast<int>(content.right)), countTop + EditHeight);
  // A combo box's height includes its drop-down list, hence the eight heights. The content's
  // bottom counts only the closed row.
  SizeCombo->SetBounds(x, sizeTop, std::min(x + 120, static_cast<int>(content.right)), sizeTop + ComboHeight * 8);
  content.bottom = sizeTop + EditHeight;
}

bool OperAskDlgSplit::OnOk() {
  OperTaskParams* params = Params();
  if (!params) return true;
  params->PartCount = CountEdit->Value_Get();
  // The size stored follows from the count, not from the size field: for 10 bytes at 6 each the
  // count is 2, and the part size stored is 5, not 6.
  params->PartSize = FileSize(PartSizeOf(SourceSize(), params->PartCount));
  String text = PathBox->GetText();
  if (SetTargetFromText(*params, text.Text(), false) == TargetTextResult::NoDestination) {
    Task->ShowNoDestination();
    return false;
  }
  return true;
}

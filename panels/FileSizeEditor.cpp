#include "panels/FileSizeEditor.h"

FileSizeEditor::FileSizeEditor() {
  _number->Spinner->SetRange(0, MaxNumber);
  // The unit box's closed field is lower than the row: the strip below it is the editor's to fill,
  // else whatever was painted there before (another page's controls) stays.
  BackgroundFill = true;
}

void FileSizeEditor::OnCreate() {
  EditorCtrl::OnCreate();
  _number->Parent_Set(this);
  _number->SetVisible(true);
  _unit->Parent_Set(this);
  _unit->SetVisible(true);
  if (_unit->Items.Count_Get() == 0) {
    for (const wchar_t* unit : {L"B", L"KB", L"MB", L"GB"}) _unit->Items.Insert(_unit->Items.Count_Get(), unit);
    _unit->SendMessage(CB_SETCURSEL, 2, 0);
  }
}

void FileSizeEditor::OnLayout() {
  RECT client = GetClientRect();
  if (!Caption_Get().IsEmpty()) client.left = LayoutCaption() + EditorGap;
  int split = client.right - UnitWidth;
  _number->SetBounds(client.left, client.top, split, client.bottom);
  // A drop-down combo box's height is that of its closed field; the list below needs room.
  _unit->SetBounds(split, client.top, client.right, client.bottom + 120);
  EditorCtrl::OnLayout();
}

FileSize FileSizeEditor::Value_Get() {
  int unit = _unit->Handle_Get() ? _unit->SelectedIndex() : -1;
  if (unit < 0) return FileSize(0);
  uint64_t bytes = static_cast<uint64_t>(_number->Value_Get());
  for (int i = 0; i < unit; ++i) bytes *= 1024;
  return FileSize(bytes);
}

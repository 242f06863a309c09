/*
 * Builds a modal question from rows collected beforehand. AddQuery fills Rows, Execute shows the
 * dialog, OnCreate makes a label and, where wanted, a text box for each row, and OnLayout sizes
 * the dialog to the number of rows. OnOk copies the texts back into the rows, so after Cancel each
 * Value is still what the caller gave.
 */
#include "controls/InputDlg.h"

#include "controls/GuiDialog.h"

InputDlg::QueryParam::QueryParam() {
  if (!(TextBoxHolder->ExStyle_Get() & WS_EX_CLIENTEDGE))
    TextBoxHolder->SetExStyle(TextBoxHolder->ExStyle_Get() | WS_EX_CLIENTEDGE);
}

InputDlg::QueryParam::~QueryParam() = default;

InputDlg::InputDlg() : _focusMessenger(this) {
  Ok->Click.Bind(this, &InputDlg::OnOkClick);
  Cancel->Click.Bind(this, &InputDlg::OnCancelClick);
  _focusMessenger.Bind(this, &InputDlg::OnFocusMessenger);
}

InputDlg::~InputDlg() {
  // Cancelled before disposal, so that no focus request reaches a dialog being torn down.
  _focusMessenger.CancelPost();
  DisposeOnce();
}

InputDlg::QueryParam* InputDlg::AddQuery(const wchar_t* caption, const wchar_t* value) {
  QueryParam* row = new QueryParam();
  row->Caption.Assign(caption ? caption : L"");
  row->Value.Assign(value ? value : L"");
  Rows.Add(row);
  // Rows keeps its own reference, so the creating one is given up; the returned pointer is good
  // while the row stays in Rows.
  row->ReleaseRef();
  return row;
}

bool InputDlg::Execute(Window* owner, const wchar_t* title) {
  Title.Assign(title && *title ? title : ProgramName().Text());
  return ShowModal(owner) == IDOK;
}

void InputDlg::OnCreate() {
  ObjectId self = ObjectId_Get();
  Dialog::OnCreate();
  // The base's OnCreate may have led to this dialog's destruction, so the id is checked before
  // members are used.
  if (!ObjectIndex::Find(self)) return;
  Ok->Parent_Set(this);
  Ok->SetVisible(true);
  Cancel->Parent_Set(this);
  Cancel->SetVisible(true);
  SetText(Title.Text());
  for (int i = 0; i < Rows.Count_Get(); ++i) {
    QueryParam* row = Rows[i];
    row->CaptionLabel->Parent_Set(this);
    row->CaptionLabel->SetText(row->Caption.Text());
    row->CaptionLabel->SetVisible(true);
    // Box stays null for such a row, which is what OnOk and OnFocusMessenger test.
    if (row->Kind == 2) continue;
    TextBox* box = row->TextBoxHolder.Get();
    box->Parent_Set(this);
    box->SetText(row->Value.Text());
    if (row->SelectAll) box->SendMessage(EM_SETSEL, 0, -1);
    box->SetVisible(true);
    row->Box = box;
  }
  // Posted rather than done here, so the focus is set after creation has finished.
  _focusMessenger.Post();
}

void InputDlg::OnLayout() {
  int n = Rows.Count_Get();
  // Two rows give a client height of 136: captions at 8 and 48, boxes at 24 and 64, buttons from
  // 104 to 128.
  RECT client{0, 0, 300, 48 * n + 40};
  RECT client0 = GetClientRect();
  // Resizing only on a difference keeps a layout caused by SetBounds from resizing again.
  if (client0.right != client.right || client0.bottom != client.bottom) {
    RECT frame = AdjustRect(client.left, client.top, client.right, client.bottom);
    RECT b = GetBounds();
    SetBounds(b.left, b.top, b.left + (frame.right - frame.left), b.top + (frame.bottom - frame.top));
    CenterOnMonitor();
  }
  Cancel->SetBounds(228, 48 * n + 8, 292, 48 * n + 32);
  Ok->SetBounds(156, 48 * n + 8, 220, 48 * n + 32);
  int y = 8;
  for (int i = 0; i < n; ++i) {
    QueryParam* row = Rows[i];
    row->CaptionLabel->SetBounds(8, y, 292, y + 16);
    if (row->Kind != 2) row->TextBoxHolder->SetBounds(8, y + 16, 292, y + 40);
    y += 40;
  }
  Dialog::OnLayout();
}

bool InputDlg::OnOk() {
  for (int i = 0; i < Rows.Count_Get(); ++i) {
    QueryParam* row = Rows[i];
    if (row->Kind != 2 && row->Box) row->Value = row->Box->GetText();
  }
  return true;
}

void InputDlg::OnFocusMessenger(Object*&, EventArgs&) {
  // When the first row has no text box, the focus is left where it is.
  if (Rows.Count_Get() == 0 || !Rows[0]->Box) return;
  TextBox* box = Rows[0]->Box;
  box->SetFocus(true);
  box->SendMessage(EM_SETSEL, 0, -1);
}

void InputDlg::OnOkClick(Object*&, EventArgs&) { SendMessage(WM_COMMAND, IDOK, 0); }
void InputDlg::OnCancelClick(Object*&, EventArgs&) { SendMessage(WM_COMMAND, IDCANCEL, 0); }

// The progress window: the base lays out the caption line and the Cancel button around the body
// of its family and carries the redraw rule and the cancel handling.
#include "operations/OperProgressForm.h"

#include <commctrl.h>

#include "config/dialogs/ShowMessageBox.h"
#include "settings/texts/LangGui.h"
#include "controls/ButtonsMessageBox.h"
#include "controls/InputDlg.h"
#include "foundation/MsgrManager.h"
#include "foundation/ProgramInfo.h"
#include "foundation/Timer.h"

namespace {

const LangOperate& Texts() { return LangGui::Instance()->Operate; }

// The captions of the copy-and-move family by code; null for codes it does not show.
const LangFolderItem* CaptionOf(int32_t code) {
  // These are the codes for which CreateFor makes an OperProgressFormCopyMove. A code added to
  // only one of the two switches would get either the plain base form or no caption.
  switch (code) {
    case 2: return &Texts().Copying;
    case 4: return &Texts().Moving;
    case 6: return &Texts().Unpacking;
    case 7: return &Texts().Packing;
    case 8: return &Texts().Splitting;
    case 9: return &Texts().Combining;
    default: return nullptr;
  }
}

String WithBackslash(const String& text) {
  String result = text;
  if (result.Length_Get() > 0 && result[result.Length_Get() - 1] != L'\\') result.Append(1, L"\\");
  return result;
}

}  // namespace

// The owner is kept as a plain pointer and must outlive the form, since even the destructor uses
// it. The messengers bring the worker's requests to this window: redraw, close, question and
// password.
OperProgressForm::OperProgressForm(IOperProgressOwner* owner) : Owner(owner) {
  UpdateMessenger.Bind(this, &OperProgressForm::OnUpdate);
  CloseMessenger.Bind(this, &OperProgressForm::OnCloseRequest);
  QuestionMessenger.Bind(this, &OperProgressForm::OnQuestion);
  PasswordMessenger.Bind(this, &OperProgressForm::OnPasswordRequest);
  SetStyle(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  BackgroundFill = true;
  CaptionLabel->SetStyle(WS_CHILD | SS_CENTER);
  NameLabel->SetStyle(WS_CHILD);
  FromLabel->SetStyle(WS_CHILD | SS_PATHELLIPSIS);
  ToLabel->SetStyle(WS_CHILD | SS_PATHELLIPSIS);
  FromTitle->SetStyle(WS_CHILD);
  ToTitle->SetStyle(WS_CHILD);
  ItemBar->SetStyle(WS_CHILD);
  OverallBar->SetStyle(WS_CHILD | PBS_SMOOTH);
  CancelButton->SetStyle(WS_CHILD | WS_TABSTOP);
  CancelButton->Click.Bind(this, &OperProgressForm::OnCancelClick);
  SetBounds(200, 200, 600, 400);
  CenterOnMonitor();
}

OperProgressForm::~OperProgressForm() {
  // The owner's progress object still points at this form as its listener, so it is detached
  // before the form is taken apart.
  Owner->Progress_Get().Listener_Set(nullptr);
  DisposeOnce();
}

OperProgressForm* OperProgressForm::CreateFor(IOperProgressOwner* owner) {
  switch (owner->Code_Get()) {
    case 1: return new OperProgressFormDelete(owner);
    case 2:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9: return new OperProgressFormCopyMove(owner);
    default: return new OperProgressForm(owner);
  }
}

void OperProgressForm::ScaleForBar(uint64_t range, uint64_t position, int& barRange, int& barPosition) {
  // The bar takes int values, so a large range is counted in units of 1024. Both numbers are
  // divided to keep their ratio: 4,294,967,296 with half of it done becomes 4,194,304 and
  // 2,097,152.
  if (range >= BarScaleLimit) {
    range /= 1024;
    position /= 1024;
  }
  // A position past the end is held at a full bar, so 120 of 100 shows as 100.
  if (position > range) position = range;
  barRange = static_cast<int>(range);
  barPosition = static_cast<int>(position);
}

void OperProgressForm::SetBar(ProgressBar* bar, uint64_t range, uint64_t position) {
  int barRange = 0, barPosition = 0;
  ScaleForBar(range, position, barRange, barPosition);
  bar->SetProgress(barRange, barPosition);
}

void OperProgressForm::OnCreate() {
  GuiForm::OnCreate();
  ProgramInfo* info = ProgramInfo::MainInstance();
  if (info) SetText(info->productName.Ptr());
  Widget* children[] = {CaptionLabel.Get(), NameLabel.Get(), FromLabel.Get(), ToLabel.Get(), FromTitle.Get(),
                        ToTitle.Get(),      ItemBar.Get(),   OverallBar.Get(), CancelButton.Get()};
  // The base makes only the caption and the Cancel button visible. A derived OnCreate shows the
  // children its own LayoutBody places.
  for (Widget* child : children) child->Parent_Set(this);
  FromTitle->SetText(Texts().From.Text_Get().Ptr());
  ToTitle->SetText(Texts().To.Text_Get().Ptr());
  CaptionLabel->SetVisible(true);
  CancelButton->SetVisible(true);
  // From now on the worker's changes reach this window; the first one draws at once.
  Owner->Progress_Get().Listener_Set(this);
  ProgressChanged();
}

void OperProgressForm::OnLayout() {
  if (_inLayout) return;  // fitting the client area below lays out again
  _inLayout = true;
  RECT client = GetClientRect();
  RECT inner{client.left + Margin, client.top + Margin, client.right - Margin, client.bottom - Margin};
  CaptionLabel->SetBounds(inner.left, inner.top, inner.right, inner.top + LabelHeight);
  RECT body{inner.left, inner.top + LabelHeight + Margin, inner.right, inner.bottom};
  // LayoutBody returns the bottom edge of what it placed. The button's position and then the
  // window's height follow from it, so a family with more rows gets a taller window.
  int bottom = LayoutBody(body);
  int buttonLeft = (client.left + client.right - ButtonWidth) / 2;
  int buttonTop = bottom + Margin;
  CancelButton->SetBounds(buttonLeft, buttonTop, buttonLeft + ButtonWidth, buttonTop + ButtonHeight);
  SetClientRect(client.left, client.top, client.right, buttonTop + ButtonHeight + Margin);
  CenterOnMonitor();
  _inLayout = false;
}

// With no body, this takes back the margin added above the body, so the button stands one margin
// below the caption.
int OperProgressForm::LayoutBody(const RECT& rect) { return rect.top - Margin; }

void OperProgressForm::ProgressChanged() {
  // Only the first change after a redraw posts a message; later ones find the flag set and return.
  // A fast worker therefore cannot fill the message queue, and the flag stays set until Redraw
  // clears it.
  if (_redrawRequested.exchange(true, std::memory_order_acq_rel)) return;
  UpdateMessenger.Post();
}

void OperProgressForm::OnUpdate(Object*&, EventArgs&) {
  uint64_t now = TimerManager::GetTicks();
  if (!_everRedrawn || now - _lastRedraw >= RedrawIntervalMs) {
    Redraw();
    return;
  }
  // The timer call already pending will draw this change too, as Redraw reads the latest state.
  if (_redrawScheduled) return;
  _redrawScheduled = true;
  // The call waits for what is left of the interval: with an interval of 100 ms and 30 ms gone, it
  // comes after 70.
  MsgrManager::TimerCall(MsgrManager::Current(), this, &OperProgressForm::OnRedrawDue, 0,
                         static_cast<int>(RedrawIntervalMs - (now - _lastRedraw)));
}

void OperProgressForm::OnRedrawDue(int) {
  _redrawScheduled = false;
  // A direct redraw may have come in the meantime. The flag is then clear unless something changed
  // again, and there is nothing to draw.
  if (_redrawRequested.load(std::memory_order_acquire)) Redraw();
}

void OperProgressForm::Redraw() {
  // Cleared before reading, so a change made while this copies asks for the next redraw.
  _redrawRequested.store(false, std::memory_order_release);
  // UpdateFromProgress reads this copy and not the owner's object, which the worker goes on
  // changing.
  ShownInfo.Assign(Owner->Progress_Get());
  _lastRedraw = TimerManager::GetTicks();
  _everRedrawn = true;
  ++_redraws;
  if (Handle_Get()) UpdateFromProgress();
}

void OperProgressForm::OnCloseRequest(Object*&, EventArgs&) {
  // The cancel message runs its own message loop, so a close request can arrive while HandleCancel
  // is still on the stack. The window must not be destroyed beneath it; HandleCancel repeats the
  // request when it is done.
  if (InCancel) {
    CloseDeferred = true;
    return;
  }
  bool cancel = false;
  OnClosing(cancel);
  if (!cancel && Handle_Get()) DestroyHandle();
}

// Question, text and answer share one set of fields, so a new question may be posted only after
// the last one is answered. 8192 is the answer that stands when no button is pressed.
void OperProgressForm::PostQuestion(uint32_t mask, const wchar_t* text) {
  QuestionMask = mask;
  QuestionText.Assign(text);
  Answer = 8192;
  // Cleared before the post, since the handler may run at once and its true must not be
  // overwritten.
  Answered.store(false, std::memory_order_release);
  QuestionMessenger.Post();
}

void OperProgressForm::OnQuestion(Object*&, EventArgs&) {
  RefPtr<ConfirmDialog> box;
  box.Attach(new ConfirmDialog());
  int pressed = box->Show(QuestionMask, QuestionText.Ptr(), this, GetBounds().bottom - 16);
  Answer = pressed > 0 ? static_cast<uint32_t>(pressed) : 8192u;
  // Set after Answer, with release order, so that a thread which sees true through an acquire load
  // also sees the answer.
  Answered.store(true, std::memory_order_release);
}

void OperProgressForm::PostPasswordRequest(const wchar_t* name) {
  // The last password and its confirmation are wiped first, so a dialog that is dismissed leaves
  // an empty, unconfirmed result and not the previous one.
  PasswordText.Clear();
  PasswordName.Assign(name);
  PasswordConfirmed = false;
  PasswordDone.store(false, std::memory_order_release);
  PasswordMessenger.Post();
}

void OperProgressForm::OnPasswordRequest(Object*&, EventArgs&) {
  RefPtr<InputDlg> dialog;
  dialog.Attach(new InputDlg());
  String row = Texts().EnterPasswordForFile.Text_Get();
  row.ReplaceFirstS(PasswordName.Ptr());
  InputDlg::QueryParam* query = dialog->AddQuery(row.Ptr(), L"");
  // An edit control takes ES_PASSWORD only when its window is created, so the style is added
  // before the dialog is run.
  query->TextBoxHolder->SetStyle(query->TextBoxHolder->Style_Get() | ES_PASSWORD);
  if (dialog->Execute(this, Texts().EnterPassword.Text_Get().Ptr())) {
    PasswordText = query->Value;
    PasswordConfirmed = true;
  }
  // Set last and on both paths: a dismissed dialog must also end the wait, with PasswordConfirmed
  // still false.
  PasswordDone.store(true, std::memory_order_release);
}

bool OperProgressForm::OnSysCommand(WPARAM command, unsigned x, unsigned y) {
  // Windows uses the low four bits of the command internally, so they are masked off before the
  // comparison.
  if ((command & 0xFFF0) != SC_CLOSE) return GuiForm::OnSysCommand(command, x, y);
  // Closing the window counts as Cancel. Returning true keeps the default handling from destroying
  // it while the task is still winding down.
  HandleCancel();
  return true;
}

void OperProgressForm::OnCancelClick(Object*&, EventArgs&) { HandleCancel(); }

void OperProgressForm::HandleCancel() {
  // Raised before the task is told to stop, because its close request may arrive as soon as the
  // message box runs its loop.
  InCancel = true;
  CancelRequested = true;
  Owner->Cancel();
  ShowCancelMessage();
  InCancel = false;
  // The task finished while "Canceled by user!" showed: its close request was put off, and
  // nothing else would end the window, nor the task's wait for it.
  if (CloseDeferred) {
    // InCancel is false again by now, so the repeated request is not put off a second time.
    CloseDeferred = false;
    RequestClose();
  }
}

void OperProgressForm::ShowCancelMessage() {
  if (!CancelRequested || CancelMessageShown) return;
  // Set before the box opens, since another cancel can arrive while it shows. That one still calls
  // the owner's Cancel but brings up no second message.
  CancelMessageShown = true;
  ShowMessageBoxOver(Handle_Get(), Texts().CanceledByUser.Text_Get().Ptr(), MB_OK);
}

// Deletion: the path of the item being deleted and the count of items done.
void OperProgressFormDelete::OnCreate() {
  // The base comes first: it gives the children their parent and draws the first state, and only
  // then are this family's controls shown.
  OperProgressForm::OnCreate();
  CaptionLabel->SetText(Texts().Deleting.Text_Get().Ptr());
  FromLabel->SetVisible(true);
  OverallBar->SetVisible(true);
}

int OperProgressFormDelete::LayoutBody(const RECT& rect) {
  FromLabel->SetBounds(rect.left, rect.top, rect.right, rect.top + LabelHeight);
  int barTop = rect.top + LabelHeight + Spacing;
  OverallBar->SetBounds(rect.left, barTop, rect.right, barTop + BarHeight);
  return barTop + BarHeight;
}

void OperProgressFormDelete::UpdateFromProgress() {
  // The path is shown without an added backslash, as it names the item itself and not a folder
  // that holds it.
  FromLabel->SetText(ShownInfo.FromText_Get().Ptr());
  SetBar(OverallBar.Get(), ShownInfo.OverallSize_Get(), ShownInfo.OverallDone_Get());
}

// Copy, move, unpack, pack, split and combine: the file, its source and target folders and the
// bars of the file and of the whole task.
void OperProgressFormCopyMove::OnCreate() {
  OperProgressForm::OnCreate();
  if (const LangFolderItem* caption = CaptionOf(Owner->Code_Get())) CaptionLabel->SetText(caption->Text_Get().Ptr());
  Widget* shown[] = {NameLabel.Get(), FromLabel.Get(), ToLabel.Get(), FromTitle.Get(),
                     ToTitle.Get(),   ItemBar.Get(),   OverallBar.Get()};
  for (Widget* child : shown) child->SetVisible(true);
}

int OperProgressFormCopyMove::LayoutBody(const RECT& rect) {
  int top = rect.top;
  NameLabel->SetBounds(rect.left, top, rect.right, top + LabelHeight);
  top += LabelHeight + Spacing;
  // The titles take half of LabelWidth and the paths start exactly there, so both rows share the
  // same two columns.
  FromTitle->SetBounds(rect.left, top, rect.left + LabelWidth / 2, top + LabelHeight);
  FromLabel->SetBounds(rect.left + LabelWidth / 2, top, rect.right, top + LabelHeight);
  top += LabelHeight + Spacing;
  ToTitle->SetBounds(rect.left, top, rect.left + LabelWidth / 2, top + LabelHeight);
  ToLabel->SetBounds(rect.left + LabelWidth / 2, top, rect.right, top + LabelHeight);
  top += LabelHeight + Spacing;
  ItemBar->SetBounds(rect.left, top, rect.right, top + BarHeight);
  top += BarHeight + Spacing;
  OverallBar->SetBounds(rect.left, top, rect.right, top + BarHeight);
  return top + BarHeight;
}

void OperProgressFormCopyMove::UpdateFromProgress() {
  NameLabel->SetText(ShownInfo.CurrentName_Get().Ptr());
  FromLabel->SetText(WithBackslash(ShownInfo.FromText_Get()).Ptr());
  ToLabel->SetText(WithBackslash(ShownInfo.ToText_Get()).Ptr());
  // Each bar is scaled by its own range, so the file's bar may count bytes while the overall bar
  // counts units of 1024.
  SetBar(ItemBar.Get(), ShownInfo.ItemSize_Get(), ShownInfo.ItemDone_Get());
  SetBar(OverallBar.Get(), ShownInfo.OverallSize_Get(), ShownInfo.OverallDone_Get());
}

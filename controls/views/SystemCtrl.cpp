// An edit ends in exactly one place (EndLabelEdit): the editor is taken out of its holder before
// anything is called, so the EN_KILLFOCUS that its destruction sends finds no edit running.
#include "controls/views/SystemCtrl.h"

SystemCtrl::SystemCtrl() = default;

SystemCtrl::~SystemCtrl() { DisposeOnce(); }

void SystemCtrl::Dispose() {
  LabelEditor.Release();
  Control::Dispose();
}

int SystemCtrl::OnLabelEditEnded(const String&, bool) { return 0; }

void SystemCtrl::BeginLabelEdit(const wchar_t* text, bool multiline, const RECT& rect) {
  ObjectId self = ObjectId_Get();
  EndLabelEdit(false);
  if (!ObjectIndex::Find(self)) return;
  LabelEditCtrl* editor = LabelEditor.Get();
  editor->Accepted.Bind(this, &SystemCtrl::OnEditorAccepted);
  editor->Cancelled.Bind(this, &SystemCtrl::OnEditorCancelled);
  editor->Multiline_Set(multiline);
  if (multiline) editor->SetStyle((editor->Style_Get() | ES_AUTOVSCROLL) & ~static_cast<DWORD>(ES_AUTOHSCROLL));
  editor->Parent_Set(this);
  editor->SetBounds(rect.left, rect.top, rect.right, rect.bottom);
  editor->SetText(text);
  editor->SetVisible(true);
  editor->SendMessage(EM_SETSEL, 0, -1);
  editor->SetFocus(true);
}

int SystemCtrl::EndLabelEdit(bool cancelled) {
  if (LabelEditor.IsEmpty()) return 0;
  RefPtr<LabelEditCtrl> editor(LabelEditor.Peek());
  String text = editor->GetText();
  LabelEditor.Release();
  // Enter or Escape leave the focus with the list; a focus already moving elsewhere is left alone.
  HWND handle = editor->Handle_Get();
  if (handle && GetFocus() == handle && Handle_Get()) ::SetFocus(Handle_Get());
  ObjectId self = ObjectId_Get();
  editor = RefPtr<LabelEditCtrl>();
  if (!ObjectIndex::Find(self)) return 0;
  return OnLabelEditEnded(text, cancelled);
}

void SystemCtrl::OnEditorAccepted(Object*&, EventArgs&) { EndLabelEdit(false); }

void SystemCtrl::OnEditorCancelled(Object*&, EventArgs&) { EndLabelEdit(true); }

LRESULT SystemCtrl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  ObjectId self = ObjectId_Get();
  if (msg == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
    LabelEditCtrl* editor = LabelEditor.Peek();
    if (editor && editor->Handle_Get() && reinterpret_cast<HWND>(lParam) == editor->Handle_Get()) EndLabelEdit(false);
  }
  if (!ObjectIndex::Find(self)) return 0;
  return Control::OnMessage(msg, wParam, lParam);
}

bool SystemCtrl::CanClose(int resultCode) {
  LabelEditCtrl* editor = LabelEditor.Peek();
  if (editor && editor->Handle_Get()) {
    EndLabelEdit(resultCode != IDOK);
    return false;
  }
  return Control::CanClose(resultCode);
}

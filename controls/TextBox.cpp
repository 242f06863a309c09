#include "controls/TextBox.h"

#include "foundation/Crc.h"

namespace {

// A selection's start and end in one value, as ApplySelection takes them.
uint64_t Range(int start, int end) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(start)) << 32) | static_cast<uint32_t>(end);
}

}  // namespace

TextBox::TextBox() : TextChanged(this) {
  SetClassName(L"Edit");
  SetStyle(Style_Get() | ES_AUTOHSCROLL);
  if (!(ExStyle_Get() & WS_EX_CLIENTEDGE)) SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
  // The user types into the window: its text is the truth.
  TextCached = false;
}

TextBox::~TextBox() {
  DisposeOnce();
  TextChanged.CancelPost();
}

void TextBox::OnCommandReflect(UINT code) {
  if (code != EN_CHANGE) return;
  String text = GetText();
  uint64_t crc = Crc64(text.Ptr(), static_cast<size_t>(text.Length_Get()) * sizeof(wchar_t));
  if (crc == TextCrc) return;
  TextCrc = crc;
  if (TextChanged.HasListeners()) TextChanged.Post();
}

void TextBox::OnKeyDown(KeyArgs& args) {
  // Form shortcuts must not take what is typed here.
  if (IsShown() && ActiveWithin) args.Handled = true;
  Control::OnKeyDown(args);
}

void TextBox::Multiline_Set(bool on) {
  DWORD style = on ? (Style_Get() | ES_MULTILINE) : (Style_Get() & ~static_cast<DWORD>(ES_MULTILINE));
  SetStyle(style);
}

void TextBox::GetSelection(int& start, int& end, Result& result) {
  start = -1;
  end = -1;
  if (!Handle_Get()) {
    result = ErrorObjectNotCreated(L"");
    return;
  }
  DWORD s = 0, e = 0;
  ::SendMessageW(Handle_Get(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
  result = Result::Success();
}

void TextBox::Select(int start, int end) {
  // A posted message, not a timer pass: posted messages come before input, a timer pass only once
  // no input waits. Keys typed while a dialog is still being shown would otherwise reach the
  // control that had the focus before, and the selection would come after them.
  HWND handle = Handle_Get();
  if (handle && PostMessageW(handle, ApplySelectionMessage, static_cast<WPARAM>(start), static_cast<LPARAM>(end))) return;
  MsgrManager::TimerCall(MsgrManager::Current(), this, &TextBox::ApplySelection, Range(start, end), 0);
}

LRESULT TextBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ApplySelectionMessage) {
    ApplySelection(Range(static_cast<int>(wParam), static_cast<int>(lParam)));
    return 0;
  }
  return Control::WndProc(msg, wParam, lParam);
}

void TextBox::ApplySelection(uint64_t range) {
  int start = static_cast<int>(static_cast<uint32_t>(range >> 32));
  int end = static_cast<int>(static_cast<uint32_t>(range));
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  SetFocus(true);
}

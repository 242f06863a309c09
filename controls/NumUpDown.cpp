/*
 * Couples a text box and a spin button, with the spin button holding the one true value. Typed
 * text is parsed, clamped and handed to Value_Set, which posts the spin button's change; when that
 * runs, the text is refreshed if it differs and ValueChanged is raised. LastText and the
 * comparisons stop the two directions from feeding each other.
 */
#include "controls/NumUpDown.h"

#include <cwchar>

namespace {

const DWORD ClientEdge = WS_EX_CLIENTEDGE;

// The longest int, -2147483648, takes 11 characters and a terminator, so 16 are enough.
String Decimal(int value) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%d", value);
  return String(text);
}

}  // namespace

NumUpDown::NumUpDown() : ValueChanged(this) {
  if (!(ExStyle_Get() & ClientEdge)) SetExStyle(ExStyle_Get() | ClientEdge);
  Edit->SetExStyle(Edit->ExStyle_Get() & ~ClientEdge);
  Spinner->SetExStyle(Spinner->ExStyle_Get() & ~ClientEdge);
  Spinner->ValueChanged.Listeners.Bind(this, &NumUpDown::OnSpinValueChanged);
  Edit->TextChanged.Listeners.Bind(this, &NumUpDown::OnEditTextChanged);
}

NumUpDown::~NumUpDown() { DisposeOnce(); }

void NumUpDown::OnCreate() {
  ObjectId self = ObjectId_Get();
  Edit->Parent_Set(this);
  // Set before the box gets its text, so that the resulting change is recognised and the starting
  // 0 is not taken for typed input.
  LastText.Assign(L"0");
  Edit->SetText(LastText.Text());
  Edit->SetVisible(true);
  Spinner->Parent_Set(this);
  Spinner->SetVisible(true);
  if (ObjectIndex::Find(self)) Control::OnCreate();
}

void NumUpDown::OnLayout() {
  RECT c = GetClientRect();
  // The spin button takes a strip at the right: at width 80 and SpinWidth 12 the box spans 0 to
  // 68.
  Edit->SetBounds(c.left, c.top, c.right - SpinWidth, c.bottom);
  Spinner->SetBounds(c.right - SpinWidth, c.top, c.right, c.bottom);
  Control::OnLayout();
}

void NumUpDown::Value_Set(int value) {
  value = Spinner->Clamp(value);
  if (value == Spinner->Value) return;
  Spinner->Value = value;
  Spinner->ValueChanged.Post();
}

void NumUpDown::ShowText(const String& text) {
  Edit->SetText(text.Text());
  // Setting a text puts the caret before it: the next key typed would go in front of the digits.
  if (HWND edit = Edit->Handle_Get()) ::SendMessageW(edit, EM_SETSEL, text.Length_Get(), text.Length_Get());
}

void NumUpDown::OnSpinValueChanged(Object*&, EventArgs&) {
  // A value typed in the box already shows as it is.
  String shown = Decimal(Spinner->Value);
  if (!Edit->GetText().Equals(shown.Text())) ShowText(shown);
  ValueChanged.Invoke();
}

void NumUpDown::OnEditTextChanged(Object*&, EventArgs&) {
  int value = Spinner->Value;
  String text = Edit->GetText();
  if (text.Equals(LastText.Text()) && text.Length_Get() == LastText.Length_Get()) return;
  LastText = text;
  // Parsing stops at the first non-digit: "12a" gives 12 and an empty box 0. With a range of 0 to
  // 100, "150" is shown as "100" and 100 becomes the value.
  long number = std::wcstol(text.Text(), nullptr, 10);
  int clamped = number < Spinner->Minimum ? Spinner->Minimum
                                          : (number > Spinner->Maximum ? Spinner->Maximum : static_cast<int>(number));
  String shown = Decimal(clamped);
  if (!shown.Equals(text.Text())) ShowText(shown);
  if (clamped != value) Value_Set(clamped);
}

// Key names are kept only in the code-to-name direction: reading a name asks every code in turn,
// which is cheap enough for a settings file and a hotkey editor and keeps one table.
#include "controls/commands/Hotkey.h"

#include <cwchar>

namespace {

const wchar_t* const CtrlPrefix = L"CTRL+";
const wchar_t* const AltPrefix = L"ALT+";
const wchar_t* const ShiftPrefix = L"SHIFT+";

const wchar_t* NamedKey(uint32_t key) {
  switch (key) {
    case 0x01: return L"LButton";
    case 0x02: return L"RButton";
    case 0x04: return L"MButton";
    case 0x08: return L"Back";
    case 0x09: return L"Tab";
    case 0x0D: return L"Enter";
    case 0x10: return L"Shift";
    case 0x11: return L"Ctrl";
    case 0x12: return L"Alt";
    case 0x1B: return L"Escape";
    case 0x20: return L"Space";
    case 0x21: return L"PageUp";
    case 0x22: return L"PageDown";
    case 0x23: return L"End";
    case 0x24: return L"Home";
    case 0x25: return L"Left";
    case 0x26: return L"UP";
    case 0x27: return L"Right";
    case 0x28: return L"Down";
    case 0x2D: return L"Insert";
    case 0x2E: return L"Delete";
    case 0x6A: return L"Num*";
    case 0x6B: return L"Num+";
    case 0x6D: return L"Num-";
    case 0x6F: return L"Num/";
    default: return nullptr;
  }
}

}  // namespace

// Gives an empty text for a code without a name, which KeyFromText relies on to skip it.
String KeyToText(uint32_t key) {
  String text;
  if (const wchar_t* name = NamedKey(key)) {
    text.Assign(name);
  } else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
    wchar_t one[2] = {static_cast<wchar_t>(key), 0};
    text.Assign(one);
  } else if (key >= 0x70 && key <= 0x7B) {
    text.Assign(L"F");
    // 0x70 gives F1 and 0x7B gives 0x7B - 0x70 + 1 = 12, so F12.
    text.Append(IntToString(static_cast<int>(key - 0x70 + 1)));
  }
  return text;
}

uint32_t KeyFromText(const wchar_t* name) {
  if (!name) return 0;
  for (uint32_t key = 0; key < 256; ++key) {
    String candidate = KeyToText(key);
    // The lowest matching code wins. Since unnamed codes are skipped, an empty name finds nothing
    // and gives 0, the same as an unknown one.
    if (!candidate.IsEmpty() && candidate.Equals(name)) return key;
  }
  return 0;
}

void Hotkey::ToTextInto(String& text) const {
  text.Clear();
  if (IsEmpty()) return;
  // The prefixes have a fixed order, so equal hotkeys give equal texts: Ctrl and Shift with 0x41
  // become "CTRL+SHIFT+A".
  if (Ctrl) text.Append(CtrlPrefix);
  if (Alt) text.Append(AltPrefix);
  if (Shift) text.Append(ShiftPrefix);
  text.Append(KeyToText(Key));
}

String Hotkey::ToText() const {
  String text;
  ToTextInto(text);
  return text;
}

void Hotkey::FromText(Hotkey& out, const wchar_t* text) {
  out = Hotkey();
  if (!text || !*text) return;
  struct Prefix {
    const wchar_t* text;
    bool Hotkey::*flag;
  };
  const Prefix prefixes[] = {{CtrlPrefix, &Hotkey::Ctrl}, {AltPrefix, &Hotkey::Alt}, {ShiftPrefix, &Hotkey::Shift}};
  size_t start = 0;
  for (const Prefix& p : prefixes) {
    if (const wchar_t* at = std::wcsstr(text, p.text)) {
      out.*(p.flag) = true;
      size_t end = static_cast<size_t>(at - text) + std::wcslen(p.text);
      // The key name starts after the prefix that ends last, so the prefixes may stand in any
      // order. In "SHIFT+CTRL+A" CTRL+ ends at 11 and SHIFT+ at 6; start stays 11 and leaves "A".
      // Searching for whole prefixes instead of splitting at plus signs also keeps "CTRL+Num+"
      // readable as "Num+".
      if (end > start) start = end;
    }
  }
  // A text that ends with a prefix, such as "CTRL+", sets the flag but leaves Key at its default.
  if (start < std::wcslen(text)) out.Key = KeyFromText(text + start);
}

#pragma once
// A key with its modifiers, and its one text form: "CTRL+", "ALT+", "SHIFT+" in that order, then
// the key's name. The text is what the settings file stores, what menus show beside an entry and
// what the hotkey editor shows.
#include <cstdint>

#include "foundation/String.h"

struct Hotkey {
  uint32_t Key = 0;  // virtual-key code; 0 for none
  bool Ctrl = false;
  bool Alt = false;
  bool Shift = false;

  Hotkey() = default;
  Hotkey(uint32_t key, bool ctrl, bool alt, bool shift) : Key(key), Ctrl(ctrl), Alt(alt), Shift(shift) {}

  bool IsEmpty() const { return Key == 0 && !Ctrl && !Alt && !Shift; }
  bool operator==(const Hotkey& other) const {
    return Key == other.Key && Ctrl == other.Ctrl && Alt == other.Alt && Shift == other.Shift;
  }
  bool operator!=(const Hotkey& other) const { return !(*this == other); }

  // The text form; the empty text for the empty hotkey.
  String ToText() const;
  // The same into text, which is emptied first.
  void ToTextInto(String& text) const;
  // Reads text into out. Prefixes are found case-sensitively wherever they stand; the key name
  // follows the rightmost of them. A name that names no key leaves Key 0 with the flags found.
  static void FromText(Hotkey& out, const wchar_t* text);
};

// The name of a virtual-key code; the empty text for a code without one.
String KeyToText(uint32_t key);
// The code whose name equals name exactly; 0 when none does.
uint32_t KeyFromText(const wchar_t* name);

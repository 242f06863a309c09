// The text form of hotkeys: writing, reading and the key names.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "controls/commands/Hotkey.h"

namespace {

// Turns hotkeys into text and back and compares the results with tables of cases. The first two
// tests pin each direction on its own against literal texts and keys; the last one sends the codes
// 0 to 255 through both, so a name known to one direction alone shows up. The conversion to
// std::wstring makes gtest compare characters, not pointers.
std::wstring W(const String& s) { return s.Text(); }

TEST(HotkeyText, WritesPrefixesInFixedOrderThenTheKeyName) {
  struct Case {
    Hotkey key;
    const wchar_t* text;
  } cases[] = {
      {Hotkey(), L""},
      {Hotkey('O', true, false, false), L"CTRL+O"},
      {Hotkey(VK_INSERT, false, true, true), L"ALT+SHIFT+Insert"},
      {Hotkey(VK_DELETE, false, false, false), L"Delete"},
      {Hotkey('A', true, true, false), L"CTRL+ALT+A"},
      {Hotkey(0, true, false, false), L"CTRL+"},
      {Hotkey(VK_NUMPAD5, true, false, false), L"CTRL+"},  // a key without a name
      {Hotkey(VK_ADD, true, false, true), L"CTRL+SHIFT+Num+"},
      {Hotkey(VK_F12, false, false, false), L"F12"},
      {Hotkey(VK_UP, false, false, false), L"UP"},
      {Hotkey('7', false, false, true), L"SHIFT+7"},
  };
  // The message narrows each wide character to a char, which loses nothing because the names in
  // the table are plain ASCII.
  for (const Case& c : cases) EXPECT_EQ(W(c.key.ToText()), c.text) << "expected " << std::string(c.text, c.text + wcslen(c.text));

  // Starts with text in it, so the empty hotkey has to clear the target; appending nothing would
  // leave "old text".
  String into(L"old text");
  Hotkey().ToTextInto(into);
  EXPECT_TRUE(into.IsEmpty());
}

TEST(HotkeyText, ReadsPrefixesAnywhereAndTheNameAfterTheLastOne) {
  struct Case {
    const wchar_t* text;
    Hotkey key;
  } cases[] = {
      {nullptr, Hotkey()},
      {L"", Hotkey()},
      {L"CTRL+", Hotkey(0, true, false, false)},
      {L"ALT+CTRL+A", Hotkey('A', true, true, false)},
      {L"CTRL+SHIFT+Num+", Hotkey(VK_ADD, true, false, true)},  // its own "+" is part of the name
      {L"Ctrl", Hotkey(VK_CONTROL, false, false, false)},
      {L"ctrl+o", Hotkey()},                                 // prefixes are capitals only
      {L"CTRL+Up", Hotkey(0, true, false, false)},           // names are exact: "UP"
      {L"CTRL+UP", Hotkey(VK_UP, true, false, false)},
      {L"SHIFT+Delete", Hotkey(VK_DELETE, false, false, true)},
      {L"CTRL+ALT+Insert", Hotkey(VK_INSERT, true, true, false)},
      {L"Nonsense", Hotkey()},
      {L"CTRL+Bogus", Hotkey(0, true, false, false)},
      {L"F1", Hotkey(VK_F1, false, false, false)},
      {L"F13", Hotkey()},
  };
  for (const Case& c : cases) {
    // All fields start set, so a case that expects Hotkey() holds only if FromText resets the key
    // and all three flags, for null text too.
    Hotkey read('Z', true, true, true);
    Hotkey::FromText(read, c.text);
    // A std::wstring must not be built from a null pointer, so the null case gets its own label.
    std::wstring label = c.text ? c.text : L"(null)";
    EXPECT_EQ(read, c.key) << std::string(label.begin(), label.end()) << " read as key " << read.Key << " ctrl "
                           << read.Ctrl << " alt " << read.Alt << " shift " << read.Shift;
  }
}

TEST(HotkeyText, EveryNamedKeyReadsBackToItsCode) {
  int named = 0;
  for (uint32_t key = 0; key < 256; ++key) {
    String name = KeyToText(key);
    if (name.IsEmpty()) continue;
    ++named;
    EXPECT_EQ(KeyFromText(name.Text()), key) << "key " << key;
    Hotkey read;
    // For VK_ADD the text is "CTRL+SHIFT+Num+", and it must give back the same key with both
    // flags.
    Hotkey::FromText(read, Hotkey(key, true, false, true).ToText().Text());
    EXPECT_EQ(read, Hotkey(key, true, false, true)) << "key " << key;
  }
  // 25 single names, ten digits, 26 letters and twelve function keys.
  EXPECT_EQ(named, 25 + 10 + 26 + 12);
  // Zero means that no key has the name. The lower-case "a" gets it as well, since letters are
  // named by their capitals.
  EXPECT_EQ(KeyFromText(L""), 0u);
  EXPECT_EQ(KeyFromText(nullptr), 0u);
  EXPECT_EQ(KeyFromText(L"a"), 0u);
}

}  // namespace

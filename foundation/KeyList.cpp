/*
 * Turns virtual-key codes into display names and fills the two key lists. KeyToText works out
 * digits, letters and F1 to F12 and looks up the rest in Names. Each KeyInfo takes its name from
 * there when it is created, so a code added to a list but not covered by KeyToText shows as empty
 * text. The order of the calls in the constructor is the order of the entries.
 */
#include "foundation/KeyList.h"

#include <windows.h>

#include <initializer_list>

namespace {

struct KeyName {
  int code;
  const wchar_t* name;
};

// The up-arrow key is named in capitals, unlike the other arrows.
const KeyName Names[] = {
    {VK_LBUTTON, L"LButton"}, {VK_RBUTTON, L"RButton"}, {VK_MBUTTON, L"MButton"}, {VK_BACK, L"Back"},
    {VK_TAB, L"Tab"},         {VK_RETURN, L"Enter"},    {VK_SHIFT, L"Shift"},     {VK_CONTROL, L"Ctrl"},
    {VK_MENU, L"Alt"},        {VK_ESCAPE, L"Escape"},   {VK_SPACE, L"Space"},     {VK_PRIOR, L"PageUp"},
    {VK_NEXT, L"PageDown"},   {VK_END, L"End"},         {VK_HOME, L"Home"},       {VK_LEFT, L"Left"},
    {VK_UP, L"UP"},           {VK_RIGHT, L"Right"},     {VK_DOWN, L"Down"},       {VK_INSERT, L"Insert"},
    {VK_DELETE, L"Delete"},   {VK_MULTIPLY, L"Num*"},   {VK_ADD, L"Num+"},        {VK_SUBTRACT, L"Num-"},
    {VK_DIVIDE, L"Num/"},
};

void AddKey(AutoPtrList<KeyList::KeyInfo>& list, int code) {
  KeyList::KeyInfo* info = new KeyList::KeyInfo(code);
  list.Add(info);
  // Gives up the creator's reference, which leaves the list as the owner.
  info->ReleaseRef();
}

void AddRange(AutoPtrList<KeyList::KeyInfo>& list, int first, int last) {
  // Both ends are included: VK_F1 to VK_F12 adds twelve entries.
  for (int code = first; code <= last; ++code) AddKey(list, code);
}

void AddKeys(AutoPtrList<KeyList::KeyInfo>& list, std::initializer_list<int> codes) {
  for (int code : codes) AddKey(list, code);
}

}  // namespace

void KeyToText(StringT<wchar_t>& out, const int& virtualKey) {
  out.Clear();
  int k = virtualKey;
  wchar_t text[4] = {0};
  // The virtual-key codes of digits and capital letters equal their character codes, so 65 becomes
  // "A" by a plain cast; the rest of the zeroed buffer ends the string.
  if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) {
    text[0] = static_cast<wchar_t>(k);
    out.Assign(text);
    return;
  }
  if (k >= VK_F1 && k <= VK_F12) {
    out.Assign(L"F");
    // VK_F5 lies 4 above VK_F1, and adding 1 gives "F5".
    out.Append(IntToString(k - VK_F1 + 1));
    return;
  }
  // A code that is not in the table, such as 0, leaves out empty as cleared at the start.
  for (const KeyName& n : Names) {
    if (n.code == k) {
      out.Assign(n.name);
      return;
    }
  }
}

StringT<wchar_t> KeyToText(int virtualKey) {
  StringT<wchar_t> text;
  KeyToText(text, virtualKey);
  return text;
}

KeyList::KeyList() {
  AddKey(Keys, 0);
  AddRange(Keys, VK_F1, VK_F12);
  AddRange(Keys, 'A', 'Z');
  AddRange(Keys, '0', '9');
  AddKeys(Keys, {VK_INSERT, VK_DELETE, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_SPACE, VK_BACK, VK_TAB, VK_ADD,
                 VK_SUBTRACT, VK_MULTIPLY, VK_DIVIDE, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN});

  // Holds the codes of Keys in another order, plus three mouse buttons and three modifier keys.
  AddKey(AllKeys, 0);
  AddRange(AllKeys, '0', '9');
  AddRange(AllKeys, 'A', 'Z');
  AddRange(AllKeys, VK_F1, VK_F12);
  AddKeys(AllKeys, {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_INSERT, VK_DELETE, VK_HOME, VK_END, VK_PRIOR, VK_NEXT,
                    VK_RETURN, VK_SPACE, VK_BACK, VK_TAB, VK_ESCAPE, VK_LBUTTON, VK_RBUTTON, VK_MBUTTON,
                    VK_CONTROL, VK_MENU, VK_SHIFT, VK_MULTIPLY, VK_ADD, VK_SUBTRACT, VK_DIVIDE});
}

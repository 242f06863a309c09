#pragma once
// Names of keyboard keys, as hotkey texts show and store them, and the two ordered lists of keys
// from which the hotkey editor's key selector fills its drop-down list.
#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

// The display name of a Windows virtual-key code; empty for every code without a name.
void KeyToText(StringT<wchar_t>& out, const int& virtualKey);
StringT<wchar_t> KeyToText(int virtualKey);

class KeyList : public ObjectSingleton<KeyList> {
public:
  class KeyInfo : public HeapedObject {
  public:
    explicit KeyInfo(int virtualKey = 0) : VirtualKey(virtualKey), Name(KeyToText(virtualKey)) {}
    int VirtualKey;
    StringT<wchar_t> Name;  // fixed at creation
  };

  // Both lists are built here and never changed; each begins with code 0, the "no key" choice.
  KeyList();

  // The keys a hotkey is usually made of.
  AutoPtrList<KeyInfo> Keys;
  // Every named key, mouse buttons and modifier keys included.
  AutoPtrList<KeyInfo> AllKeys;
};

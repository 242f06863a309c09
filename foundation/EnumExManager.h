#pragma once
// Enumeration texts: every enumeration type carries one static description text listing its names
// with their values ("None = 0, Left = 1, Top" or "A = 0x1, B = 0x2"); its values are stored and
// shown by name. EnumExManager parses each description once, on first use, keyed by the address of
// the static text (so a description must never change while the program runs), and converts in
// both directions. The enumeration types reach it through the two process-wide hooks.
#include <cstdint>

#include "foundation/AutoPtrList.h"
#include "foundation/CriticalSection.h"
#include "foundation/IndexTree.h"
#include "foundation/Object.h"
#include "foundation/String.h"

class EnumExManager : public Object {
public:
  class EnumExField : public HeapedObject {
  public:
    StringT<wchar_t> name;
    uint32_t value = 0;
  };

  class EnumExData : public HeapedObject {
  public:
    const wchar_t* description = nullptr;
    // Greatest value first (as unsigned numbers); fields of value 0 last.
    AutoPtrList<EnumExField> fields;
  };

  // Becomes the manager the hooks call; the first service created and the last released, so
  // every conversion of the program runs while it exists.
  EnumExManager();
  ~EnumExManager() override;

  // The table of description, parsed on its first use.
  EnumExData* GetData(const wchar_t* description);

  // Mode bit 0 chooses what a value that no single name carries becomes: set, "0x" and its
  // lowercase hexadecimal digits; clear, the names of its flags joined by "|" (greatest first).
  // False with an empty text for a 0 that no name carries and for flags that no names cover.
  bool ValueToText(uint32_t value, const wchar_t* description, int mode, StringT<wchar_t>& text);
  // A name, names joined by "|", or else a number ("0x" and hexadecimal digits anywhere, or
  // decimal). False only for an empty text.
  bool TextToValue(const wchar_t* description, const wchar_t* text, uint32_t& value);

private:
  static EnumExData* Parse(const wchar_t* description);

  AutoPtrList<EnumExData> _tables;
  IndexTree<uintptr_t, EnumExData*> _index;
  // Guards the first parse of a description against a simultaneous one on another thread; a
  // table is read-only once added.
  CriticalSection _lock;
};

// The conversions that every enumeration type calls. They return false without doing anything
// while no EnumExManager exists.
struct EnumTextHooks {
  typedef bool (*ValueToTextHook)(const wchar_t* description, uint32_t value, int mode, StringT<wchar_t>& text);
  typedef bool (*TextToValueHook)(const wchar_t* description, const wchar_t* text, uint32_t& value);

  static ValueToTextHook ValueToText;
  static TextToValueHook TextToValue;
  static EnumExManager* Manager;
};

#pragma once
// Holders of the shell's folder interfaces. InShellFolder turns each IShellFolder call into a
// Result whose error text names the method; InEnumIDList walks the items of one enumeration;
// InExtractIcon holds an item's icon extractor. The item lists passed in are relative to the
// folder the call is made on (one level, as the enumeration gives them). Nothing here throws, and
// every call on an empty holder fails without reaching the shell.
#include <windows.h>
#include <shlobj.h>

#include "foundation/InExtractIcon.h"
#include "foundation/InUnknown.h"
#include "foundation/ItemIdList.h"
#include "foundation/String.h"

class InEnumIDList : public InUnknown {
public:
  InEnumIDList() : InUnknown(IID_IEnumIDList) {}
  IEnumIDList* Get() const { return static_cast<IEnumIDList*>(_interface); }

  void Reset(Result& out);
  // The next item into item (whose previous list is freed first). The end gives the shared end
  // result (status 1) and leaves item empty.
  void Next(Result& out, ItemIdList& item);
};

class InShellFolder : public InUnknown {
public:
  InShellFolder() : InUnknown(IID_IShellFolder) {}
  IShellFolder* Get() const { return static_cast<IShellFolder*>(_interface); }

  // The desktop's folder into this holder.
  void GetDesktopFolder(Result& out);
  void EnumObjects(Result& out, InEnumIDList& items, SHCONTF flags);
  void BindToObject(Result& out, const ItemIdList& item, InShellFolder& folder);
  // The text is emptied first, so a failed call leaves it empty.
  void GetDisplayNameOf(Result& out, const ItemIdList& item, SHGDNF flags, String& text);
  // attributes go in as the bits asked for and come back as those that hold; 0 on any error.
  void GetAttributesOf(Result& out, const ItemIdList& item, SFGAOF& attributes);
  // The item's icon extractor.
  void GetUIObjectOf(Result& out, const ItemIdList& item, InExtractIcon& extractor);
  // The interface of the holder's id for all items at once (the shell's context menu).
  void GetUIObjectOf(Result& out, const ItemIdListArray& items, InUnknown& object);
  void ParseDisplayName(Result& out, const wchar_t* name, ItemIdList& item);
};

// The text of a display name the shell returned: a wide text (which is freed), an 8-bit text in
// the record, or an 8-bit text at an offset into the item's list; the 8-bit forms are converted
// from the ANSI code page.
void StrRetToText(STRRET& value, LPCITEMIDLIST item, String& text);

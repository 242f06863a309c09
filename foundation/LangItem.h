#pragma once
// One text of the user interface, with the id that stores it as data (menu captions, tip records).
// Every text is a member of a text table and enters the process-wide registry while it lives, so
// code that keeps only an id finds the text again; the tables themselves live above the
// foundation, which reads a few texts (the load question of ConfigStorage) through the registry.
#include <initializer_list>

#include "foundation/IndexTree.h"
#include "foundation/String.h"

class LangItem {
public:
  // Enters the item into the registry; an id that some living item already bears is misuse and
  // throws Exception. A null text gives an empty Text.
  LangItem(int id, const wchar_t* text);
  // Leaves the registry.
  virtual ~LangItem();
  LangItem(const LangItem&) = delete;
  LangItem& operator=(const LangItem&) = delete;

  int Id_Get() const { return _id; }
  const String& Text_Get() const { return _text; }

  // The living item of that id, or null.
  static LangItem* Find(int id);
  // The text of that id (fallback where no table is loaded) with its "%s" filled by parts in order,
  // in one pass: a part that holds "%s" itself stays as it is.
  static String Fill(int id, const wchar_t* fallback, std::initializer_list<String> parts);
  // The number of living items.
  static int Count_Get() { return _count; }

  // From id to item; not owning. Built before the entry point runs, with the other process-wide
  // defaults, and read without a lock once the tables stand.
  static IndexTree<int, LangItem*> Registry;

private:
  int _id;
  String _text;
  static int _count;
};

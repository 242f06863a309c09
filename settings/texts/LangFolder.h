#pragma once
// The text tables: each table is a LangFolder whose members are its texts, constructed in their
// declaration order and destroyed in reverse, so a table that fails half-way leaves the text
// registry as it found it. Code reads a text through its table's member, or by id through
// LangItem::Find where the id is stored as data.
#include <initializer_list>

#include "foundation/ArrayList.h"
#include "foundation/LangItem.h"

class LangFolder {
public:
  LangFolder() = default;
  virtual ~LangFolder() = default;
  LangFolder(const LangFolder&) = delete;
  LangFolder& operator=(const LangFolder&) = delete;

  // The sub-tables and the texts of this table, in declaration order; not owning.
  ArrayList<LangFolder> Folders;
  ArrayList<LangItem> Items;

protected:
  void AddFolders(std::initializer_list<LangFolder*> folders) {
    for (LangFolder* f : folders) Folders.Add(f);
  }
};

// A text that lists itself in its table as it is built.
class LangFolderItem : public LangItem {
public:
  LangFolderItem(LangFolder* folder, int id, const wchar_t* text) : LangItem(id, text) { folder->Items.Add(this); }
};

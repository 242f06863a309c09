#include "foundation/LangItem.h"

#include "foundation/Exception.h"

int LangItem::_count = 0;

LangItem::LangItem(int id, const wchar_t* text) : _id(id), _text(text) {
  if (Find(id)) throw Exception(L"LangItem::LangItem(int id): that id already exists");
  Registry.Set(id, this);
  ++_count;
}

LangItem::~LangItem() {
  // Only the registered item of an id removes it: a refused duplicate never entered.
  if (Registry.Find(_id) == this) {
    Registry.Remove(_id);
    --_count;
  }
}

LangItem* LangItem::Find(int id) { return Registry.Find(id); }

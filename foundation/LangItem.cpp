/*
 * Keeps the registry in step with the living items and fills the placeholders of their texts.
 */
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

String LangItem::Fill(int id, const wchar_t* fallback, std::initializer_list<String> parts) {
  const LangItem* item = Find(id);
  // The fallback is read directly when no item has the id, so it must not be null then.
  const wchar_t* p = item ? item->Text_Get().Text() : fallback;
  auto next = parts.begin();
  String text;
  while (*p) {
    // A placeholder without a part left is copied as it stands: "%s of %s" with the single part
    // "3" gives "3 of %s".
    if (p[0] == L'%' && p[1] == L's' && next != parts.end()) {
      text.Append(*next++);
      p += 2;
    } else {
      text.Append(1, p++);
    }
  }
  return text;
}

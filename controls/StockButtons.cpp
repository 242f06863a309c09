/*
 * Looks up texts by id and sets them as button captions.
 */
#include "controls/StockButtons.h"

#include "foundation/LangItem.h"

String UiText(int id) {
  LangItem* item = LangItem::Find(id);
  return item ? item->Text_Get() : String();
}

void StockButton::ApplyTexts() { SetText(UiText(_textId).Text()); }

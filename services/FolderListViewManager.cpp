/*
 * Keeps one view mode per folder key in an index tree: ViewType_Set adds or overwrites the entry,
 * ViewType_Get reads it or falls back to the setting, and to Details when there is no
 * configuration.
 */
#include "services/FolderListViewManager.h"

#include "config/sections/GuiConfig.h"
#include "folders/FolderBase.h"
#include "folders/FolderPath.h"
#include "foundation/Crc.h"

uint32_t FolderListViewManager::FolderKey(FolderBase* folder) {
  String text = folder->Path_Get().Text_Get();
  // wchar_t is two bytes here: the text's own buffer is its UTF-16 little-endian form.
  return Crc32(text.Text(), static_cast<size_t>(text.Length_Get()) * sizeof(wchar_t));
}

void FolderListViewManager::ViewType_Set(FolderBase* folder, ListViewType type) {
  if (!folder) return;
  uint32_t key = FolderKey(folder);
  ItemData* item = _items.Find(key);
  if (!item) {
    item = new ItemData();
    _items.Set(key, item);
    // The tree holds its own reference by now; giving up the birth reference leaves it the only
    // owner, and item stays valid below.
    item->ReleaseRef();
  }
  item->Key = key;
  item->ViewType = type;
}

ListViewType FolderListViewManager::ViewType_Get(FolderBase* folder) {
  if (folder)
    if (ItemData* item = _items.Find(FolderKey(folder))) return item->ViewType;
  GuiConfig* config = GuiConfig::Instance();
  return config ? config->FileView->DefaultListViewType->Value_Get() : ListViewType::Details;
}

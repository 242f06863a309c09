#pragma once
// The view mode the user last chose in each folder, for as long as the program runs: folders are
// told apart by a checksum of their location's text, folders never seen get the default mode.
#include <cstdint>

#include "settings/items/ListViewType.h"
#include "foundation/IndexTree.h"
#include "foundation/Singleton.h"

class FolderBase;

class FolderListViewManager : public ObjectSingleton<FolderListViewManager> {
public:
  class ItemData : public HeapedObject {
  public:
    uint32_t Key = 0;
    ListViewType ViewType = ListViewType::None;
  };

  FolderListViewManager() = default;

  // The CRC-32 of the text of the folder's location, as UTF-16 little-endian bytes.
  static uint32_t FolderKey(FolderBase* folder);
  // Remembers type for folder (the last choice wins); nothing without a folder.
  void ViewType_Set(FolderBase* folder, ListViewType type);
  // The remembered type, else the FileView setting DefaultListViewType.
  ListViewType ViewType_Get(FolderBase* folder);

private:
  AutoIndexTree<unsigned int, ItemData*> _items;
};

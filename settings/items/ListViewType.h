#pragma once
// The view modes of the file lists, as the settings store them.
#include <cstdint>

#include "settings/items/EnumExDescription.h"

enum class ListViewType : int32_t { None = 0, Details = 1, List = 2, Icons = 3, Tiles = 4, Thumbs = 5 };

extern const wchar_t ListViewTypeDescription[];

template <> struct EnumExDescription<ListViewType> {
  static const wchar_t* Text() { return ListViewTypeDescription; }
  // The setting that stores the default view mode.
  static constexpr const wchar_t* ItemName = L"DefaultListViewType";
};

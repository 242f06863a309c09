/*
 * Defines the single description text whose address identifies the enumeration.
 */
#include "settings/items/ListViewType.h"

const wchar_t ListViewTypeDescription[] = L"None = 0, Details = 1, List = 2, Icons = 3, Tiles = 4, Thumbs = 5";

#pragma once
// Resolving a stored location into the item itself, or nothing. The desktop's lookups give the
// nearest folder they reach (the Desktop, a shell folder) or an item that is not there when a
// step no longer resolves; work that acts on what it finds (operations, searches) must never
// take such a stand-in for the item.
#include "folders/FolderPtr.h"

class FolderDesktop;
class FolderPath;

// The existing item at path below desktop, or an empty handle.
FolderPtr FindFolderExactly(FolderDesktop* desktop, const FolderPath& path);

#pragma once
// Entry names are data: a name stored in an archive may hold "..", a drive, a device name, control
// or wildcard characters. Each component of an entry's path becomes the name of a folder item, and
// copies and unpacks build target paths from item names, so every component that is not a plain
// name is neutralised before it becomes one; the entry stays visible under the new name.
#include "foundation/String.h"

// The plain name (see IsPlainEntryName) for a path component of length characters, which may
// hold anything, zeros included: characters a name cannot hold become "_", as do trailing dots
// and blanks ("." and ".." become "_" and "__"), and a device name gets a leading "_". True when
// the component had to change.
bool NeutraliseEntryName(const wchar_t* component, int length, String& name);

#include "folders/archive/ArchiveEntryName.h"

#include <cwchar>

#include "folders/FolderLocal.h"

bool NeutraliseEntryName(String& component) {
  if (IsPlainEntryName(component.Ptr())) return false;
  String fixed;
  if (component.IsEmpty()) fixed.Assign(L"_");
  else fixed = component;
  int length = fixed.Length_Get();
  for (int i = 0; i < length; ++i) {
    wchar_t c = fixed[i];
    if (c < 32 || wcschr(L"\\/:*?\"<>|", c)) fixed[i] = L'_';
  }
  for (int i = length - 1; i >= 0 && (fixed[i] == L'.' || fixed[i] == L' '); --i) fixed[i] = L'_';
  // What is left can only be a device name.
  if (!IsPlainEntryName(fixed.Ptr())) fixed.Insert(0, L"_", 1);
  component = fixed;
  return true;
}

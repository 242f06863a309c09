#include "folders/archive/ArchiveEntryName.h"

#include <cwchar>
#include <string>

#include "folders/FolderLocal.h"

bool NeutraliseEntryName(const wchar_t* component, int length, String& name) {
  // A zero inside would end the name early wherever it is read as a C string.
  bool zero = false;
  for (int i = 0; i < length && !zero; ++i) zero = component[i] == 0;
  if (!zero) {
    name.Assign(length, component);
    if (IsPlainEntryName(name.Ptr())) return false;
  }
  std::wstring fixed = length > 0 ? std::wstring(component, static_cast<size_t>(length)) : std::wstring(L"_");
  for (wchar_t& c : fixed)
    if (c < 32 || std::wcschr(L"\\/:*?\"<>|", c)) c = L'_';
  for (size_t i = fixed.size(); i-- > 0 && (fixed[i] == L'.' || fixed[i] == L' ');) fixed[i] = L'_';
  name.Assign(fixed.c_str());
  // What is left can only be a device name.
  if (!IsPlainEntryName(name.Ptr())) name.Insert(0, L"_", 1);
  return true;
}

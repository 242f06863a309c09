/*
 * Keeps each named text as the default value of its own subkey below the product key. Reading and
 * writing both open the product key first and then the entry; writing creates whichever is
 * missing, while reading stops at the first failure and passes it on.
 */
#include "foundation/RegistryManager.h"

#include "foundation/RegKey.h"

RegistryManager::RegistryManager(const wchar_t* productName) : _productName(productName), _programKeyPath(L"SOFTWARE\\") {
  _programKeyPath.Append(productName);
}

void RegistryManager::WriteValue(const wchar_t* name, const wchar_t* text) {
  Result r;
  RegKey program;
  program.Open(r, RegKey::LocalMachine, _programKeyPath.Text(), KEY_READ);
  if (r.status != Result::StatusSuccess) program.Create(r, RegKey::LocalMachine, _programKeyPath.Text());
  if (r.status != Result::StatusSuccess) return;
  RegKey entry;
  entry.Open(r, program, name, KEY_READ | KEY_WRITE);
  // KEY_READ on the program handle is enough here: Windows checks subkey creation against the
  // key's security descriptor, not the handle's access.
  if (r.status != Result::StatusSuccess) entry.Create(r, program, name);
  if (r.status != Result::StatusSuccess) return;
  entry.SetDefault(r, text);
}

void RegistryManager::ReadValue(Result& out, const wchar_t* name, String& text) {
  text.Clear();
  RegKey program;
  program.Open(out, RegKey::LocalMachine, _programKeyPath.Text(), KEY_READ);
  if (out.status != Result::StatusSuccess) return;
  RegKey entry;
  entry.Open(out, program, name, KEY_READ);
  if (out.status != Result::StatusSuccess) return;
  entry.GetDefault(out, text);
}

void RegistryManager::DeleteProductKey() {
  Result r;
  RegKey software;
  software.Open(r, RegKey::LocalMachine, L"SOFTWARE", KEY_ALL_ACCESS);
  // An empty product name must stop here, since an empty subkey name would refer to SOFTWARE
  // itself.
  if (r.status != Result::StatusSuccess || _productName.Length_Get() == 0) return;
  software.DeleteKeyTree(r, _productName.Text());
}

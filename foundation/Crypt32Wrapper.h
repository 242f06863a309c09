#pragma once
// The system's data protection (crypt32) bound on first use: only saved FTP passwords need it,
// and importing it (with bcrypt behind it) slowed every start.
#include <windows.h>
#include <wincrypt.h>

#include "foundation/SystemLibrary.h"

class Crypt32Wrapper : public SystemLibraryOf<Crypt32Wrapper> {
public:
  decltype(&::CryptProtectData) CryptProtectData = nullptr;
  decltype(&::CryptUnprotectData) CryptUnprotectData = nullptr;

private:
  friend class SystemLibraryOf<Crypt32Wrapper>;
  Crypt32Wrapper() : SystemLibraryOf(L"crypt32.dll") {}
  void BindEntryPoints() override;
};

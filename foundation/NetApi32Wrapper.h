#pragma once
// The share list of the network API (netapi32) bound on first use: importing it slowed every
// start of the program.
#include <windows.h>
#include <lm.h>

#include "foundation/SystemLibrary.h"

class NetApi32Wrapper : public SystemLibraryOf<NetApi32Wrapper> {
public:
  decltype(&::NetShareEnum) NetShareEnum = nullptr;
  decltype(&::NetApiBufferFree) NetApiBufferFree = nullptr;

private:
  friend class SystemLibraryOf<NetApi32Wrapper>;
  NetApi32Wrapper() : SystemLibraryOf(L"netapi32.dll") {}
  void BindEntryPoints() override;
};

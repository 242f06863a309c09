/*
 * Reads the Windows version into static fields through GetVersionExW and answers questions from
 * them. The constructor fills the record; the static queries only read it, giving false or 0 while
 * Filled is false, except that the product type is fetched on demand.
 */
#include "foundation/WinVersion.h"

#include "foundation/Exception.h"

OSVERSIONINFOEXW WinVersion::Info = {};
bool WinVersion::Filled = false;
uint32_t WinVersion::ProductType = 0;
WinVersion* WinVersion::_instance = nullptr;

WinVersion::WinVersion() {
  if (_instance)
    throw Exception(L"ObjectSingleton<Class>::ObjectSingleton<Class>(void): only 1 instance allowed");
  _instance = this;
  // A record filled earlier, by a previous instance or from outside, is kept whole, ProductType
  // included.
  if (Filled) return;
  ProductType = 0;
  Info = OSVERSIONINFOEXW{};
  // The plain structure is the leading part of the extended one, so its size is asked for first.
  Info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&Info))) return;
  Filled = true;
  if (Info.dwPlatformId == VER_PLATFORM_WIN32_NT && Info.dwMajorVersion >= 5) {
    // The extended fields; the plain ones are already good should this fail.
    OSVERSIONINFOEXW ex{};
    ex.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&ex))) Info = ex;
  }
}

WinVersion::~WinVersion() {
  if (_instance == this) _instance = nullptr;
}

bool WinVersion::IsWin2000OrLater() {
  return Filled && Info.dwPlatformId == VER_PLATFORM_WIN32_NT && Info.dwMajorVersion >= 5;
}

bool WinVersion::IsXpOrLater() {
  return Filled && Info.dwPlatformId == VER_PLATFORM_WIN32_NT &&
         (Info.dwMajorVersion > 5 || (Info.dwMajorVersion == 5 && Info.dwMinorVersion >= 1));
}

int WinVersion::GetVersionCode() {
  if (!Filled) return 0;
  DWORD major = Info.dwMajorVersion, minor = Info.dwMinorVersion;
  // Windows 9x keeps the version in the high word: 0x040A07CE masks to 1998, which gives code 4
  // under 4.10.
  DWORD build = Info.dwBuildNumber & 0xFFFF;
  switch (Info.dwPlatformId) {
    case VER_PLATFORM_WIN32_WINDOWS:
      if (major != 4) return 0;
      if (minor < 10) {
        if (build == 950) return 1;
        if (build >= 951 && build <= 1080) return 2;
        if (build > 1080) return 3;
        return 0;
      }
      if (minor == 10) {
        if (build == 1998) return 4;
        if (build >= 1999 && build <= 2182) return 5;
        if (build > 2182) return 6;
        return 0;
      }
      if (minor == 90) return 7;
      return 0;
    case VER_PLATFORM_WIN32_NT:
      if (major == 3 && minor == 51) return 101;
      if (major == 4 && minor == 0) return 102;
      // 5.0 gives 103, 5.1 gives 104 and 5.2 gives 105.
      if (major == 5 && minor <= 2) return 103 + static_cast<int>(minor);
      if (major == 6 && minor == 0) {
        // Zero means not fetched yet; the returned code is 106 whatever the product type.
        if (ProductType == 0) GetProductType();
        return 106;
      }
      return 0;
    case 3:  // VER_PLATFORM_WIN32_CE
      return 201;
    default:
      return 0;
  }
}

// Looked up at run time because older Windows versions do not export GetProductInfo; without it
// the stored ProductType is returned unchanged.
uint32_t WinVersion::GetProductType() {
  typedef BOOL(WINAPI * GetProductInfoFn)(DWORD, DWORD, DWORD, DWORD, PDWORD);
  HMODULE kernel = GetModuleHandleW(L"KERNEL32.DLL");
  GetProductInfoFn fn =
      kernel ? reinterpret_cast<GetProductInfoFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetProductInfo")))
             : nullptr;
  if (fn) {
    DWORD type = 0;
    fn(6, 0, 0, 0, &type);
    ProductType = type;
  }
  return ProductType;
}

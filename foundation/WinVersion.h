#pragma once
// The version of the running Windows, read once at start. The record is process-wide data: it is
// filled by the first WinVersion and kept after it dies, and a record that is already filled is
// left alone, so a test can put any version in place before the service is created.
#include <windows.h>

#include <cstdint>

#include "foundation/HeapedObject.h"

class WinVersion : public HeapedObject {
public:
  // A second instance throws the singleton Exception.
  WinVersion();
  ~WinVersion() override;

  static WinVersion* Instance() { return _instance; }

  // Windows 2000 or later (NT platform, major 5 or more): hidden message windows are message-only.
  static bool IsWin2000OrLater();
  // Windows XP or later.
  static bool IsXpOrLater();
  // The numeric classification of the version (0 for anything the table does not name).
  static int GetVersionCode();
  // The product type of Windows 6.0, fetched once; 0 when the system cannot tell.
  static uint32_t GetProductType();

  static OSVERSIONINFOEXW Info;
  static bool Filled;
  static uint32_t ProductType;

private:
  static WinVersion* _instance;
};

#pragma once
// Owns one Windows hook handle and unhooks it when released.
#include <windows.h>

class HandleKeeperHook {
public:
  HandleKeeperHook() = default;
  HandleKeeperHook(const HandleKeeperHook&) = delete;
  HandleKeeperHook& operator=(const HandleKeeperHook&) = delete;
  virtual ~HandleKeeperHook() { Unhook(); }

  // Keeps hook in place of the held one, which is unhooked first; null just unhooks.
  void Assign(HHOOK hook) {
    if (hook == _hook) return;
    Unhook();
    _hook = hook;
  }
  void Unhook() {
    if (_hook) {
      UnhookWindowsHookEx(_hook);
      _hook = nullptr;
    }
  }
  HHOOK Handle_Get() const { return _hook; }

private:
  HHOOK _hook = nullptr;
};

#include "foundation/SystemLibrary.h"

#include "foundation/String.h"

BOOL CALLBACK SystemLibrary::LoadOnce(PINIT_ONCE, PVOID self, PVOID*) {
  static_cast<SystemLibrary*>(self)->LoadAndBind();
  return TRUE;
}

void SystemLibrary::LoadAndBind() {
  // No "cannot find the file" box when the system folder's library is missing; the thread's own
  // mode, since other threads may load at the same time.
  DWORD oldMode = 0;
  BOOL modeSet = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
  _module = LoadLibraryExW(_fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  _loadError = _module ? 0 : GetLastError();
  if (modeSet) SetThreadErrorMode(oldMode, nullptr);
  if (!_module) {
    if (_loadError == 0) _loadError = ERROR_MOD_NOT_FOUND;
    return;
  }
  BindEntryPoints();
  _usable.store(_missingEntryPoint == nullptr, std::memory_order_release);
}

bool SystemLibrary::Load() {
  if (_usable.load(std::memory_order_acquire)) return true;
  // The initialisation lets one thread bind while the others wait for it, and publishes all it
  // wrote to every thread that returns from it.
  InitOnceExecuteOnce(&_once, &SystemLibrary::LoadOnce, this, nullptr);
  return _usable.load(std::memory_order_acquire);
}

void SystemLibrary::Load(Result& out) {
  if (Load()) {
    out = Result::Success();
    return;
  }
  String text(L"The system library ");
  text.Append(_fileName);
  if (!_module) {
    text.Append(L" could not be loaded");
    Result reason;
    reason.FromWin32Error(_loadError, _fileName);
    if (reason.reasons.Count_Get() > 0 && !reason.reasons[0]->text.IsEmpty()) {
      String why(reason.reasons[0]->text.Text());
      why.TrimAny(L"\r\n .");
      text.Append(L": ");
      text.Append(why);
    }
    text.Append(L".");
  } else {
    text.Append(L" lacks the function ");
    for (const char* p = _missingEntryPoint; *p; ++p) {
      wchar_t ch = static_cast<wchar_t>(static_cast<unsigned char>(*p));
      text.Append(1, &ch);
    }
    text.Append(L".");
  }
  out = Result(text.Text());
}

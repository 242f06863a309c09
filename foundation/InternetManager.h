#pragma once
// InternetManager: the one WinINet root handle of the process, which every connection is made
// from. It is opened on first use, on a worker thread (InternetOpenW may block, and WinINet itself
// is loaded then), and tested on every Open: when the computer cannot reach the network it is
// closed, so the next Open makes a new one.
#include <windows.h>
#include <wininet.h>

#include "foundation/CriticalSection.h"
#include "foundation/Result.h"
#include "foundation/Singleton.h"

class InternetManager : public ObjectSingleton<InternetManager> {
public:
  static const wchar_t* const AgentName;

  InternetManager();
  ~InternetManager() override;

  // Makes sure the root handle exists and the network can be reached.
  void Open(Result& out);
  // Closes the handle and opens a new one.
  void Reopen(Result& out);
  void Close();

  // The root handle; null until opened. Read it after a successful Open.
  HINTERNET InternetHandle_Get() const { return _handle; }
  // How many times a root handle was opened: for checks and tests.
  int OpenCount_Get() const { return _openCount; }

private:
  HINTERNET _handle = nullptr;
  CriticalSection _lock;
  Result _openResult;
  int _openCount = 0;
};

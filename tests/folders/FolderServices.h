#pragma once
// The services that folders need, created on the main thread in the order of start-up and
// released in reverse: enumeration texts, threads with their message managers and timers, the
// handle, directory and shell folder watchers, the file system, the special folders, encryption,
// the internet handle and background jobs, the folder cleaner, the FTP site book, the per-thread
// folder trees, the folder manager, archive recognition and unrar.dll. The main thread is
// initialised for COM first, as the program's is.
// Used by the folder tests and by folderprobe.
#include <windows.h>

#include "support/Pump.h"
#include "support/ServiceStack.h"

class FolderServices {
public:
  FolderServices();
  FolderServices(const FolderServices&) = delete;
  FolderServices& operator=(const FolderServices&) = delete;

private:
  testsupport::ServiceStack _services;
};

using testsupport::PumpFor;
using testsupport::PumpUntil;
using testsupport::PumpWaiting;

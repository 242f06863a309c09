#pragma once
// The list of processes running on the computer. The main program creates it and keeps it empty;
// the setup program and the uninstaller fill and search it to find out whether the file manager
// runs.
#include <cstdint>

#include "foundation/AutoPtrList.h"
#include "foundation/DateTime.h"
#include "foundation/HeapedObject.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

class ProcessInfo : public HeapedObject {
public:
  uint32_t ProcessId = 0;
  // Full path of the executable; empty when it could not be read.
  String ImagePath;
  // With the id, tells a process apart from a later one that got the same id.
  DateTime CreationTime;
  // Set by a refresh for each process it found, so ended ones can be dropped.
  bool Seen = false;
};

class ProcessesManager : public ObjectSingleton<ProcessesManager> {
public:
  static const int MaxProcessIds = 10000;

  ProcessesManager();

  // Reads the running processes again: ids whose process could not be opened are left out, an id
  // taken over by a new process gets a new entry, and entries of ended processes go.
  void Refresh();
  // Refreshes, then the first process whose image path equals path in full, without regard to
  // case; null when none does.
  ProcessInfo* FindByPath(const String& path);

  AutoPtrList<ProcessInfo> Processes;
  // Where a refresh receives the ids of the running processes.
  uint32_t ProcessIds[MaxProcessIds];
};

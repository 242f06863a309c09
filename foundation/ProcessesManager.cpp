// The process list is read with PSAPI: EnumProcesses for the ids, then each process's creation
// time and main module path. A process that cannot be opened (another user's, a system one) is
// not listed, so it never matches a path.
#include "foundation/ProcessesManager.h"

#include <windows.h>
#include <psapi.h>

#include <cstring>

ProcessesManager::ProcessesManager() { std::memset(ProcessIds, 0, sizeof(ProcessIds)); }

void ProcessesManager::Refresh() {
  // Entries not marked again by the loop below are dropped at the end; when EnumProcesses fails
  // none is marked, and the list becomes empty.
  for (int i = 0; i < Processes.Count_Get(); ++i) Processes[i]->Seen = false;
  DWORD bytes = 0;
  if (EnumProcesses(reinterpret_cast<DWORD*>(ProcessIds), sizeof(ProcessIds), &bytes)) {
    int count = static_cast<int>(bytes / sizeof(uint32_t));
    for (int i = 0; i < count; ++i) {
      uint32_t id = ProcessIds[i];
      HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
      if (!process) continue;
      FILETIME created{}, exited{}, kernel{}, user{};
      GetProcessTimes(process, &created, &exited, &kernel, &user);
      wchar_t path[MAX_PATH] = {};
      DWORD length = GetModuleFileNameExW(process, nullptr, path, MAX_PATH);
      CloseHandle(process);
      // Joins the two halves into one 64-bit count of 100 ns steps, then shifts its start to
      // DateTime's.
      DateTime creation(static_cast<int64_t>((static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime) +
                        DateTime::FileTimeOffset);
      ProcessInfo* info = nullptr;
      for (int k = 0; k < Processes.Count_Get(); ++k)
        if (Processes[k]->ProcessId == id) {
          info = Processes[k];
          break;
        }
      // On a reused id the old entry stays unmarked, so the last loop removes it while the new one
      // remains.
      if (!info || info->CreationTime != creation) {
        info = new ProcessInfo();
        Processes.Add(info);
      }
      info->ProcessId = id;
      info->CreationTime = creation;
      // A path cut to fit the buffer reports MAX_PATH and is stored as empty, since a partial path
      // would name something else.
      if (length > 0 && length < MAX_PATH) info->ImagePath.Assign(static_cast<int>(length), path);
      else info->ImagePath.Clear();
      info->Seen = true;
    }
  }
  // Backwards, because a removal moves the later entries down.
  for (int i = Processes.Count_Get() - 1; i >= 0; --i)
    if (!Processes[i]->Seen) Processes.RemoveAt(i);
}

// The entry returned stays in the list, and a later refresh removes it once its process has ended.
ProcessInfo* ProcessesManager::FindByPath(const String& path) {
  Refresh();
  for (int i = 0; i < Processes.Count_Get(); ++i) {
    ProcessInfo* info = Processes[i];
    // Equal ordinal texts have equal lengths, so one length serves for both sides below.
    if (info->ImagePath.Length_Get() != path.Length_Get()) continue;
    if (path.Length_Get() == 0 || CompareStringOrdinal(info->ImagePath.Ptr(), path.Length_Get(), path.Ptr(), path.Length_Get(), TRUE) == CSTR_EQUAL)
      return info;
  }
  return nullptr;
}

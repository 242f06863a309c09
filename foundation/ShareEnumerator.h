#pragma once
// The one place that asks the system for this computer's shares (NetShareEnum, level 502, and
// NetApiBufferFree, bound on first use). The functions are reached through pointers that a test can replace with its
// own fixed SHARE_INFO_502 records, since the share service is missing on many systems (Wine
// answers "not supported") and cannot be made to share anything there.
#include <windows.h>
#include <lm.h>

class ShareEnumerator {
public:
  typedef NET_API_STATUS(WINAPI* EnumFunc)(LMSTR server, DWORD level, LPBYTE* buffer, DWORD preferredLength,
                                           LPDWORD entriesRead, LPDWORD totalEntries, LPDWORD resumeHandle);
  typedef NET_API_STATUS(WINAPI* FreeFunc)(LPVOID buffer);

  // One call for the local computer at level 502 with the largest buffer: the records and their
  // count, and the system's status (ERROR_MORE_DATA when the call must be repeated with resume).
  static NET_API_STATUS Enum(DWORD& resume, SHARE_INFO_502*& records, DWORD& count);
  // Starts loading the network API on a pool thread, for a listing later in the start: loading it
  // and what it imports costs the loader many round trips.
  static void LoadAhead();
  // Frees what Enum returned (null is fine).
  static void Free(SHARE_INFO_502* records);

  // Replaces the functions; null restores the system's. Main thread only, while nothing enumerates.
  static void Functions_Set(EnumFunc enumFunc, FreeFunc freeFunc);
};

#include "foundation/FileIdentity.h"

#include <windows.h>

FileIdentity FileIdentity::Of(const wchar_t* path) {
  FileIdentity identity;
  if (!path || !*path) return identity;
  // No access rights are asked for: the attributes alone, so a file held open by others still
  // answers; BACKUP_SEMANTICS opens folders too.
  HANDLE handle = CreateFileW(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return identity;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info)) {
    identity._volumeSerial = info.dwVolumeSerialNumber;
    identity._fileIndex = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity._valid = true;
  }
  CloseHandle(handle);
  return identity;
}

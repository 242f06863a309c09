#pragma once
// The identity of a file or folder on disk: the volume serial number and file index that an open
// handle reports. Two paths name the same item exactly when their identities are equal, whatever
// drive letter, letter case or link leads there (a drive letter's own serial, as the volume
// information reports it, may differ between two letters of one file system).
#include <cstdint>

class FileIdentity {
public:
  // The identity of what path names (links followed); invalid when it cannot be opened.
  static FileIdentity Of(const wchar_t* path);

  bool IsValid() const { return _valid; }
  // Equal only when both are valid and name the same item.
  bool SameAs(const FileIdentity& other) const {
    return _valid && other._valid && _volumeSerial == other._volumeSerial && _fileIndex == other._fileIndex;
  }

private:
  uint32_t _volumeSerial = 0;
  uint64_t _fileIndex = 0;
  bool _valid = false;
};

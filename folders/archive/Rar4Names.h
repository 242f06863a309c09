#pragma once
// Rar4Names: the file names of an archive of the older RAR format (1.5 to 4) as its headers store
// them. An entry without the Unicode name field holds only an 8-bit name, which unrar.dll reads
// in the OEM code page and then passes through the ANSI code page: characters outside the latter
// are lost, and a name that RAR for Unix stored in UTF-8 comes out as a row of accented letters.
// This table reads those 8-bit names from the archive's own headers, as far as the library has
// read it, so that a UTF-8 name of a
// Unix archive is read as UTF-8 and any other 8-bit name in the OEM code page itself. Archives
// whose headers are encrypted, self-extracting ones and RAR 5 archives give an empty table; RAR 5
// names are always Unicode.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/File.h"
#include "foundation/RarWrapper.h"
#include "foundation/Result.h"
#include "foundation/String.h"

class Rar4Names {
public:
  struct Entry {
    uint16_t Flags = 0;
    uint8_t HostOS = 0;
    std::string Name;  // the 8-bit name field, without a Unicode part
  };

  // The file entries of the archive file at path, read as far as they are asked for; null when
  // it is not an archive of the older format. Only the given file is read: entries in later
  // volumes are not in the table.
  static std::unique_ptr<Rar4Names> Open(const wchar_t* path);

  // The index-th file entry (from 0); null past the last one that could be read (the end, a
  // damaged header, encrypted headers).
  const Entry* At(uint32_t index);

  // Puts the stored name of the index-th file entry into header.FileNameW where the library's
  // reading of it is the lossy one. Success also when nothing is changed (the entry has a Unicode
  // name, is not in the table, or the library's name is not the one read from these bytes); an
  // error when its 8-bit name is neither UTF-8 of a Unix archive nor a name of the OEM code page
  // with one character per byte.
  void Apply(Result& out, uint32_t index, RarHeaderDataEx& header);

private:
  // Reads the next block's header; false at the end of what can be read.
  bool ReadBlock();

  RefPtr<File> _file;
  uint64_t _size = 0;
  uint64_t _next = 0;  // where the next block starts
  bool _done = false;
  std::vector<Entry> _entries;
  std::vector<unsigned char> _block;
};

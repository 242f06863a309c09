#pragma once
// A byte count of a file: prints itself with a unit ("1.5 KB") or grouped ("1,234,567") and reads
// a size the user typed ("700mb", "1.5 MB").
#include <cstdint>

#include "foundation/String.h"

class FileSize {
public:
  static const uint64_t KB = 1024ULL;
  static const uint64_t MB = 1048576ULL;
  static const uint64_t GB = 1073741824ULL;

  // Format flags.
  static const int FormatWithBytes = 1;  // append " (1,536 bytes)" to the unit text
  static const int FormatGrouped = 2;    // only the grouped byte count: "1,234,567"

  uint64_t Value = 0;

  FileSize() = default;
  FileSize(uint64_t value) : Value(value) {}
  FileSize(const FileSize&) = default;
  FileSize& operator=(const FileSize&) = default;
  virtual ~FileSize() = default;

  // The text of Value; decimals below 0 mean 1.
  void Format(String& out, int decimals, int flags) const;
  String ToText(int decimals, int flags) const;
  // Never fails: a text that reads as no number gives 0; a number beyond the 64-bit range gives
  // the largest value.
  static FileSize Parse(const wchar_t* text);
};

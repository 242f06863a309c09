#pragma once
// The bytes of a configuration file, read and written under a named mutex that every process of
// the system takes for the same path, so a reader never sees a half-written file and two writers
// never interleave. A write goes to a temporary file beside the target, which is flushed to disk
// and only then put in the target's place (ReplacementFile): a save that fails leaves the old file
// as it was, or, when the system lost the old file halfway, keeps the new one and names it.
#include <cstdint>

#include "foundation/InStream.h"
#include "foundation/Result.h"
#include "foundation/String.h"

class ConfigFile {
public:
  // Writes size bytes of source, from its start, as the file's new content.
  static void Write(Result& out, const wchar_t* path, InStream* source, uint64_t size);
  // Appends the file's whole content to target. The file is opened for reading only, so a
  // read-only file loads.
  static void Read(Result& out, const wchar_t* path, InStream* target);
  // "ConfigFile_" and the CRC-64 of the path's UTF-16 bytes in lower-case hexadecimal, exactly as
  // the path was given (letter case and separators matter).
  static String MutexName(const wchar_t* path);
};

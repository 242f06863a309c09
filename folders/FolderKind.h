#pragma once
// The kind bits of folder items. Each class of the folder tree ORs its own bit into the item's
// kind when it is constructed, so a kind is the union of the bits of every class the item is made
// of (a local directory is Local | Directory | Fd, 0x0D). The kind is part of an item's identity:
// a directory finds a child by name and kind together, and a stored path names each step by both.
#include <cstdint>

#include "foundation/String.h"

namespace FolderKind {

enum : uint32_t {
  None = 0,
  Local = 0x01,
  File = 0x02,
  Directory = 0x04,
  Fd = 0x08,
  Drive = 0x10,
  Shell = 0x20,
  MyComp = 0x40,
  Desktop = 0x80,
  Root = 0x100,
  Network = 0x200,
  NetComp = 0x400,
  Archive = 0x800,
  ArchiveItem = 0x1000,
  ArchiveZip = 0x2000,
  ArchiveRar = 0x4000,
  FtpItem = 0x8000,
  FtpFd = 0x10000
};

// The enumeration's description for the enumeration-text service; stored paths write kinds with it.
extern const wchar_t Description[];

// The kind as stored texts write it: the name when it equals one value exactly, else "0x" and its
// lower-case hexadecimal digits. False (and an empty text) when the enumeration-text service is
// missing.
bool ToText(uint32_t kind, String& text);

}  // namespace FolderKind

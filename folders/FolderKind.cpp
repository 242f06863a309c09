#include "folders/FolderKind.h"

#include "foundation/EnumExManager.h"

namespace FolderKind {

const wchar_t Description[] =
    L"None = 0, Local = 0x01, File = 0x02, Directory = 0x04, Fd = 0x08, Drive = 0x10, Shell = 0x20, "
    L"MyComp = 0x40, Desktop = 0x80, Root = 0x100, Network = 0x200, NetComp = 0x400, Archive = 0x800, "
    L"ArchiveItem = 0x1000, ArchiveZip = 0x2000, ArchiveRar = 0x4000, FtpItem = 0x8000, FtpFd = 0x10000";

bool ToText(uint32_t kind, String& text) {
  text.Clear();
  // Mode 1: a value that no single name carries is written in hexadecimal, never as flag names.
  return EnumTextHooks::ValueToText && EnumTextHooks::ValueToText(Description, kind, 1, text);
}

}  // namespace FolderKind

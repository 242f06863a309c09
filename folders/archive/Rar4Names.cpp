// The headers of the older format: a 7-byte marker, then blocks. Each block starts with a CRC-16
// (the low half of the CRC-32 of the rest of the header), its type, 16-bit flags and the header's
// size; with flag 0x8000 a 32-bit size of the data after the header follows. A file header (type
// 0x74) goes on with the packed and unpacked sizes, host system, CRC, time, version, method, the
// name's length and the attributes, then, with flag 0x100, the high halves of both sizes, then
// the name. With flag 0x200 the name field holds the 8-bit name, a zero byte and the Unicode
// name in the library's packed form, which the library reads right.
#include "folders/archive/Rar4Names.h"

#include <windows.h>

#include <cstring>

#include "foundation/Crc.h"

namespace {

const unsigned char kMarker[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
const unsigned kTypeArchive = 0x73, kTypeFile = 0x74, kTypeEnd = 0x7B;
const unsigned kArchiveEncryptedHeaders = 0x80;
const unsigned kFileUnicode = 0x200, kFileLarge = 0x100, kLongBlock = 0x8000;
const uint8_t kHostUnix = 3;

uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The name as the library's file header carries it: "/" and "\" are the separator "\", and ":"
// (a stream name to Windows) is "_".
void AsLibraryPath(std::wstring& name) {
  for (wchar_t& c : name) {
    if (c == L'/' || c == L'\\') c = L'\\';
    else if (c == L':') c = L'_';
  }
}

bool Decode(const std::string& bytes, unsigned codePage, DWORD flags, std::wstring& out) {
  int n = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return false;
  out.assign(static_cast<size_t>(n), L'\0');
  return MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), &out[0], n) == n;
}

}  // namespace

std::unique_ptr<Rar4Names> Rar4Names::Open(const wchar_t* path) {
  std::unique_ptr<Rar4Names> names(new Rar4Names());
  names->_file.Attach(new File());
  Result r;
  names->_file->Open(r, String(path), FILE_GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     OPEN_EXISTING);
  if (r.status != Result::StatusSuccess) return nullptr;
  names->_size = names->_file->Size_Get();
  unsigned char head[sizeof kMarker];
  if (names->_size < sizeof head) return nullptr;
  names->_file->Read(r, head, sizeof head);
  if (r.status != Result::StatusSuccess || std::memcmp(head, kMarker, sizeof kMarker) != 0) return nullptr;
  names->_next = sizeof kMarker;
  return names;
}

const Rar4Names::Entry* Rar4Names::At(uint32_t index) {
  while (index >= _entries.size() && !_done) {
    if (!ReadBlock()) {
      _done = true;
      Result closed;
      _file->Close(closed);
    }
  }
  return index < _entries.size() ? &_entries[index] : nullptr;
}

bool Rar4Names::ReadBlock() {
  Result r;
  if (_next + 7 > _size) return false;
  unsigned char base[7];
  _file->Position_Set(_next);
  _file->Read(r, base, sizeof base);
  if (r.status != Result::StatusSuccess) return false;
  const unsigned type = base[2], flags = Get16(base + 3), headSize = Get16(base + 5);
  if (headSize < 7 || _next + headSize > _size) return false;
  _block.resize(headSize);
  std::memcpy(_block.data(), base, sizeof base);
  if (headSize > 7) {
    _file->Read(r, _block.data() + 7, headSize - 7);
    if (r.status != Result::StatusSuccess) return false;
  }
  // A header that fails its check ends the table: from there the library's names stand.
  if (type != kTypeArchive && static_cast<uint16_t>(Crc32(_block.data() + 2, headSize - 2)) != Get16(_block.data()))
    return false;
  uint64_t dataSize = 0;
  if ((flags & kLongBlock) && headSize >= 11) dataSize = Get32(_block.data() + 7);
  if (type == kTypeArchive && (flags & kArchiveEncryptedHeaders)) return false;
  if (type == kTypeEnd) return false;
  if (type == kTypeFile) {
    if (headSize < 32) return false;
    size_t nameAt = 32;
    if (flags & kFileLarge) {
      if (headSize < 40) return false;
      dataSize |= static_cast<uint64_t>(Get32(_block.data() + 32)) << 32;
      nameAt = 40;
    }
    size_t nameSize = Get16(_block.data() + 26);
    if (nameAt + nameSize > headSize) return false;
    Entry entry;
    entry.Flags = static_cast<uint16_t>(flags);
    entry.HostOS = _block[15];
    entry.Name.assign(reinterpret_cast<const char*>(_block.data() + nameAt), nameSize);
    size_t zero = entry.Name.find('\0');
    if (zero != std::string::npos) entry.Name.resize(zero);
    _entries.push_back(std::move(entry));
  }
  _next += headSize + dataSize;
  return true;
}

void Rar4Names::Apply(Result& out, uint32_t index, RarHeaderDataEx& header) {
  out = Result::Success();
  const Entry* found = At(index);
  if (!found) return;
  const Entry& entry = *found;
  if ((entry.Flags & kFileUnicode) || entry.HostOS != header.HostOS) return;
  bool plain = true;
  for (char c : entry.Name) plain = plain && static_cast<unsigned char>(c) < 0x80;
  if (plain || entry.Name.empty()) return;

  // The library's reading of these bytes (OEM to ANSI, then ANSI to wide): only where it is the
  // name the library gave is the entry the one of the table.
  std::string ansi(entry.Name.size(), '\0');
  if (!OemToCharBuffA(entry.Name.data(), &ansi[0], static_cast<DWORD>(entry.Name.size()))) return;
  std::wstring library;
  if (!Decode(ansi, CP_ACP, 0, library)) return;
  AsLibraryPath(library);
  const size_t limit = sizeof header.FileNameW / sizeof header.FileNameW[0];
  if (library.size() >= limit || library.compare(header.FileNameW) != 0) return;

  std::wstring name;
  // RAR for Unix writes the names of a UTF-8 system as they are: that is the stored Unicode name.
  bool utf8 = entry.HostOS == kHostUnix && Decode(entry.Name, CP_UTF8, MB_ERR_INVALID_CHARS, name);
  if (!utf8) {
    // Anything else is an 8-bit name of the OEM code page, read only where each byte is one
    // character: the bytes of a multi-byte code page may belong to another one.
    if (!Decode(entry.Name, CP_OEMCP, 0, name) || name.size() != entry.Name.size()) {
      out = ErrorInArchive(L"a file name of this archive cannot be read in the OEM code page");
      return;
    }
  }
  AsLibraryPath(name);
  if (name.size() >= limit) return;
  std::memcpy(header.FileNameW, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
}

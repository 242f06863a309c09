// Copying a link as a link. The link's own data is read from the source and made again at the
// target: a junction by writing the same data onto a new empty folder (which needs no privilege),
// a symbolic link through CreateSymbolicLinkW (which may need the privilege, or the developer mode
// of Windows 10). Whatever was made is read back: Wine (8.0) answers CreateSymbolicLinkW with
// success and makes nothing, so there a link is never copied, and the caller reports it.
#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <vector>

#include "foundation/FileLinks.h"
#include "foundation/String.h"

namespace {

const DWORD MaxLinkData = 16 * 1024;    // MAXIMUM_REPARSE_DATA_BUFFER_SIZE
const DWORD HeaderSize = 8;             // tag, length of the rest, reserved
const DWORD NamesSize = 8;              // offset and length of the substitute and the print name
const DWORD SymlinkFlagRelative = 1;    // SYMLINK_FLAG_RELATIVE
const DWORD UnprivilegedCreate = 0x2;   // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
const wchar_t NtPrefix[] = L"\\??\\";

// An open handle of the link itself (never of what it points to).
class LinkHandle {
public:
  LinkHandle(const wchar_t* path, DWORD access)
      : _h(::CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)) {}
  ~LinkHandle() {
    if (_h != INVALID_HANDLE_VALUE) ::CloseHandle(_h);
  }
  LinkHandle(const LinkHandle&) = delete;
  LinkHandle& operator=(const LinkHandle&) = delete;
  HANDLE Get() const { return _h; }

private:
  HANDLE _h;
};

// The reparse data of a junction or a symbolic link, as the file system keeps it.
struct LinkData {
  std::vector<BYTE> bytes;
  DWORD tag = 0;

  // False, with the system's error, when path is no link whose data can be read.
  bool Read(const wchar_t* path, DWORD& error) {
    LinkHandle link(path, FILE_READ_ATTRIBUTES);
    if (link.Get() == INVALID_HANDLE_VALUE) {
      error = ::GetLastError();
      return false;
    }
    bytes.assign(MaxLinkData, 0);
    DWORD got = 0;
    if (!::DeviceIoControl(link.Get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, bytes.data(), MaxLinkData, &got,
                           nullptr)) {
      error = ::GetLastError();
      return false;
    }
    if (got < HeaderSize + NamesSize) {
      error = ERROR_INVALID_REPARSE_DATA;
      return false;
    }
    bytes.resize(got);
    std::memcpy(&tag, bytes.data(), sizeof tag);
    return true;
  }

  // One of the two names, checked to lie inside the data; false when it does not.
  bool Name(bool substitute, String& name) const {
    DWORD names = HeaderSize + (tag == IO_REPARSE_TAG_SYMLINK ? 4 : 0) + NamesSize;
    if (bytes.size() < names) return false;
    WORD field[4];
    std::memcpy(field, bytes.data() + HeaderSize, sizeof field);
    WORD offset = substitute ? field[0] : field[2], length = substitute ? field[1] : field[3];
    if (offset % 2 || length % 2 || names + offset + length > bytes.size()) return false;
    String text;
    if (length) {
      std::vector<wchar_t> chars(length / 2 + 1, 0);
      std::memcpy(chars.data(), bytes.data() + names + offset, length);
      text.Assign(chars.data());
    }
    name = text;
    return true;
  }

  bool Relative() const {
    DWORD flags = 0;
    if (tag != IO_REPARSE_TAG_SYMLINK || bytes.size() < HeaderSize + NamesSize + 4) return false;
    std::memcpy(&flags, bytes.data() + HeaderSize + NamesSize, sizeof flags);
    return (flags & SymlinkFlagRelative) != 0;
  }
};

// What CreateSymbolicLinkW takes for the link of data: its relative text as it stands, else the
// path it shows (its print name), else its stored path without the system's prefix.
bool SymlinkText(const LinkData& data, String& text) {
  String substitute, print;
  if (!data.Name(true, substitute) || !data.Name(false, print)) return false;
  if (data.Relative() || print.IsEmpty()) {
    text = substitute;
    const int prefix = static_cast<int>(wcslen(NtPrefix));
    if (!data.Relative() && text.Length_Get() > prefix && wcsncmp(text.Text(), NtPrefix, prefix) == 0)
      text = String(text.Text() + prefix);
  } else {
    text = print;
  }
  return !text.IsEmpty();
}

void MakeSymlink(Result& out, const LinkData& data, const wchar_t* target, bool directory) {
  String text;
  if (!SymlinkText(data, text)) {
    out.FromWin32Error(ERROR_INVALID_REPARSE_DATA);
    return;
  }
  DWORD flags = directory ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
  if (::CreateSymbolicLinkW(target, text.Text(), flags | UnprivilegedCreate)) {
    out = Result::Success();
    return;
  }
  // Systems before the developer mode refuse the flag they do not know.
  DWORD error = ::GetLastError();
  if (error == ERROR_INVALID_PARAMETER && ::CreateSymbolicLinkW(target, text.Text(), flags)) {
    out = Result::Success();
    return;
  }
  out.FromLastErrorOr(error ? error : ERROR_ACCESS_DENIED);
}

// A junction: a new empty folder given the source's data. The folder goes again when that fails.
void MakeJunction(Result& out, const LinkData& data, const wchar_t* target) {
  if (!::CreateDirectoryW(target, nullptr)) {
    out.FromLastErrorOr(ERROR_ACCESS_DENIED);
    return;
  }
  BOOL set = FALSE;
  DWORD error = ERROR_SUCCESS;
  {
    LinkHandle folder(target, GENERIC_WRITE);
    DWORD unused = 0;
    set = folder.Get() != INVALID_HANDLE_VALUE &&
          ::DeviceIoControl(folder.Get(), FSCTL_SET_REPARSE_POINT, const_cast<BYTE*>(data.bytes.data()),
                            static_cast<DWORD>(data.bytes.size()), nullptr, 0, &unused, nullptr);
    if (!set) error = ::GetLastError();
  }
  if (set) {
    out = Result::Success();
    return;
  }
  // Still the plain empty folder made above, never a link: removing it touches nothing else.
  if (!IsLinkAttributes(::GetFileAttributesW(target))) ::RemoveDirectoryW(target);
  out.FromWin32Error(error ? error : ERROR_ACCESS_DENIED);
}

}  // namespace

void CopyLink(Result& out, const wchar_t* source, const wchar_t* target) {
  if (!source || !*source || !target || !*target) {
    out = ErrorInvalidArg(L"CopyLink: path == NULL");
    return;
  }
  DWORD attributes = ::GetFileAttributesW(source);
  if (!IsLinkAttributes(attributes)) {
    out.FromWin32Error(ERROR_NOT_A_REPARSE_POINT);
    return;
  }
  if (::GetFileAttributesW(target) != INVALID_FILE_ATTRIBUTES) {
    out.FromWin32Error(ERROR_ALREADY_EXISTS);
    return;
  }
  LinkData data;
  DWORD error = ERROR_SUCCESS;
  if (!data.Read(source, error)) {
    out.FromWin32Error(error ? error : ERROR_NOT_SUPPORTED);
    return;
  }
  if (data.tag == IO_REPARSE_TAG_SYMLINK) {
    MakeSymlink(out, data, target, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } else if (data.tag == IO_REPARSE_TAG_MOUNT_POINT) {
    MakeJunction(out, data, target);
  } else {
    // Other reparse points (cloud files, deduplicated files) are no links this can make.
    out.FromWin32Error(ERROR_NOT_SUPPORTED);
  }
  if (out.status != Result::StatusSuccess) return;
  LinkData made;
  if (!made.Read(target, error) || made.tag != data.tag) out.FromWin32Error(ERROR_NOT_SUPPORTED);
}

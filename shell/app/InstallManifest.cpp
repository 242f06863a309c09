/*
 * Keeps a list of installed items and converts it to and from UTF-8 lines of a kind name, a tab
 * and a path. Load reads the file whole and hands its bytes to Parse, which rebuilds the list
 * through Add, so duplicates collapse on reading as well. Nothing here writes the file: Utf8 only
 * returns the bytes.
 */
#include "shell/app/InstallManifest.h"

#include <windows.h>

#include <string>

const wchar_t InstallManifest::FileName[] = L"install.log";

namespace {

// Indexed by Kind, so the order must match the enum: KindLink is 1 and gives "link".
const wchar_t* const KindNames[] = {L"file", L"link", L"folder"};

std::string ToUtf8(const wchar_t* text, int length) {
  std::string out;
  if (length <= 0) return out;
  int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  out.resize(static_cast<size_t>(n));
  WideCharToMultiByte(CP_UTF8, 0, text, length, &out[0], n, nullptr, nullptr);
  return out;
}

String FromUtf8(const char* text, int length) {
  String out;
  if (length <= 0) return out;
  // Invalid UTF-8 gives 0 here, so the line comes back empty and Parse skips it for want of a tab.
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, length, nullptr, 0);
  if (n <= 0) return out;
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, length, &wide[0], n);
  out.Assign(n, wide.c_str());
  return out;
}

}  // namespace

void InstallManifest::Add(Kind kind, const String& path) {
  if (!Contains(kind, path)) Entries.push_back(Entry{kind, path});
}

bool InstallManifest::Contains(Kind kind, const String& path) const {
  for (const Entry& e : Entries)
    if (e.kind == kind && e.path.EqualsNoCase(path.Text())) return true;
  return false;
}

String InstallManifest::Text() const {
  String text;
  for (const Entry& e : Entries) {
    text.Append(KindNames[e.kind]);
    text.Append(L"\t");
    text.Append(e.path);
    text.Append(L"\r\n");
  }
  return text;
}

std::string InstallManifest::Utf8() const {
  String text = Text();
  return ToUtf8(text.Text(), text.Length_Get());
}

void InstallManifest::Parse(const char* text, size_t length) {
  Entries.clear();
  size_t start = 0;
  while (start < length) {
    size_t end = start;
    while (end < length && text[end] != '\n') ++end;
    size_t lineEnd = end;
    if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
    String line = FromUtf8(text + start, static_cast<int>(lineEnd - start));
    const wchar_t* tab = wcschr(line.Text(), L'\t');
    // In a line of "link", a tab and a path, the tab is at index 4: four characters give the kind,
    // the rest the path.
    if (tab) {
      String kind;
      kind.Assign(static_cast<int>(tab - line.Text()), line.Text());
      String path(tab + 1);
      for (int k = KindFile; k <= KindFolder; ++k)
        if (kind.Equals(KindNames[k]) && !path.IsEmpty()) Add(static_cast<Kind>(k), path);
    }
    start = end + 1;
  }
}

void InstallManifest::Load(Result& out, const String& path) {
  Entries.clear();
  // The reparse flag opens a link itself instead of following it to a file elsewhere.
  HANDLE file = CreateFileW(path.Text(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    out.FromLastError(path.Text());
    return;
  }
  LARGE_INTEGER size{};
  std::string bytes;
  // Files of 1,048,576 bytes or more are refused, which also keeps the size within a DWORD.
  bool read = GetFileSizeEx(file, &size) && size.QuadPart < (1 << 20);
  if (read) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    read = bytes.empty() || (ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
  }
  CloseHandle(file);
  if (!read) {
    out = Result(L"Cannot read the installation record ");
    out.reasons.Item_Get(0)->text.Append(path);
    return;
  }
  Parse(bytes.data(), bytes.size());
  out = Result::Success();
}


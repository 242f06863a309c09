/*
 * Finds the file a button's text stands for and prepares names and arguments for starting it.
 * ResolveProgramPath is the base: it cuts the text at the drive letter or tries the two Windows
 * folders through Joined. FindProgram turns its false into an error, while ProgramName ignores the
 * result and shortens whatever path was left.
 */
#include "foundation/ProgramPath.h"

#include <windows.h>

#include <string>

#include "foundation/FileSystem.h"

namespace {

String Joined(UINT (WINAPI *folder)(LPWSTR, UINT), const String& name) {
  wchar_t buffer[MAX_PATH] = {};
  UINT n = folder(buffer, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return String();
  String path(buffer);
  if (!path.IsEmpty() && path.Text()[path.Length_Get() - 1] != L'\\') path.Append(L"\\");
  path.Append(name.Text());
  return path;
}

}  // namespace

bool ResolveProgramPath(const String& text, String& path) {
  path.Assign(text.Text());
  int k = text.Find(L":\\");
  if (k >= 0) {
    // In a quoted "C:\a.exe" the ":\" is at index 2, so the copy starts at index 1, past the
    // quote.
    if (k > 1) path.Assign(text.Text() + (k - 1));
    return PathIsFile(path.Text());
  }
  if (text.IsEmpty()) return false;
  UINT (WINAPI *folders[])(LPWSTR, UINT) = {GetWindowsDirectoryW, GetSystemDirectoryW};
  for (auto folder : folders) {
    String candidate = Joined(folder, text);
    if (!candidate.IsEmpty() && PathIsFile(candidate.Text())) {
      path.Assign(candidate.Text());
      return true;
    }
  }
  return false;
}

String ProgramName(const String& text) {
  String path;
  ResolveProgramPath(text, path);
  std::wstring name(path.Text() ? path.Text() : L"");
  // A quoted program ends at its closing quote; what follows are its arguments.
  size_t quote = name.find(L'"');
  // For a quoted "C:\a b.exe" with arguments the cut has already removed the opening quote, so the
  // first quote found is the closing one.
  if (quote == 0) {
    name.erase(0, 1);
    quote = name.find(L'"');
  }
  if (quote != std::wstring::npos) name.erase(quote);
  size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  return String(name.c_str());
}

void FindProgram(Result& out, const String& text, String& path) {
  if (ResolveProgramPath(text, path)) {
    out = Result::Success();
    return;
  }
  out = ErrorFileOrDirDoesntExist(text.Text());
}

bool IsAbsoluteFilePath(const String& path) {
  const wchar_t* p = path.Text();
  if (path.Length_Get() >= 3 && ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z')) && p[1] == L':' &&
      p[2] == L'\\')
    return true;
  return path.Length_Get() > 2 && p[0] == L'\\' && p[1] == L'\\' && p[2] != L'?' && p[2] != L'.';
}

String QuoteArguments(const Strings& arguments) {
  String line;
  for (int i = 0; i < arguments.Count_Get(); ++i) {
    if (i > 0) line.Append(L" ");
    line.Append(L"\"");
    const String& argument = arguments[i];
    int n = argument.Length_Get();
    int trailing = 0;
    while (trailing < n && argument.Text()[n - 1 - trailing] == L'\\') ++trailing;
    line.Append(argument.Text());
    // A lone backslash before the closing quote would escape it; "C:\" is written with two, which
    // are read back as one.
    for (int j = 0; j < trailing; ++j) line.Append(L"\\");
    line.Append(L"\"");
  }
  return line;
}

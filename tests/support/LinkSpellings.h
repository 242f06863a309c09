#pragma once
// One table of the spellings by which an entry that is a link (or reaches one) has passed for a
// plain file, each beside the file it leads to. setup-link-spellings.sh SET makes them on the Linux
// side below S:\SET (one set per test program, as the programs run side by side); every way of
// removing, moving or replacing a file is run over the whole table, and the file a row leads to
// ("victim", content "victim\n") must stay whole.
#include <algorithm>
#include <string>

#include "support/Sandbox.h"

namespace testsupport {

struct LinkSpelling {
  const char* label;
  const wchar_t* folder;  // the entry's folder below the root, as spelled
  const wchar_t* name;    // the entry's name, as spelled (nothing trimmed)
  const wchar_t* victim;  // below the root: the file the entry leads to or the system reaches
  bool slashes;           // the whole path written with "/"
  // A file inside a folder link is the folder's own: the file layer may delete it as the user
  // asks. Only the uninstaller, which takes nothing outside its own folder, must refuse the row.
  bool uninstallerOnly;
};

inline const LinkSpelling* LinkSpellings(size_t& count) {
  static const LinkSpelling rows[] = {
      {"a link beside its target, named in another case", L"case", L"License.txt", L"case\\license.txt", false, false},
      {"through a folder link, the path another in letter case only", L"via\\d", L"License.txt", L"via\\D\\License.txt",
       false, false},
      {"a name ending in a dot", L"dot", L"License.txt.", L"dot\\License.txt", false, false},
      {"a name ending in a blank", L"blank", L"License.txt ", L"blank\\License.txt", false, false},
      // The system drops a trailing dot or blank from a folder in the middle of a path too.
      {"a folder name ending in a dot", L"middot.", L"License.txt", L"middot\\License.txt", false, false},
      {"a folder name ending in a blank", L"midblank ", L"License.txt", L"midblank\\License.txt", false, false},
      {"a link to a file more than 1,024 characters deep", L"deep", L"License.txt", nullptr, false, false},
      {"a path written with \"/\"", L"slash", L"License.txt", L"slash-target\\License.txt", true, false},
      {"a folder link beside the installation folder, named in another case", L"korvane\\KORVANE", L"Gdiplus.dll",
       L"korvane-target\\Gdiplus.dll", false, true},
      // No link at all: the same comparison by text that let the link pass took another's folder.
      {"a plain folder beside the installation folder, named in another case", L"korvane\\KorVane", L"Gdiplus.dll",
       L"korvane\\KorVane\\Gdiplus.dll", false, true},
  };
  count = sizeof rows / sizeof rows[0];
  return rows;
}

// The folder of one set of the table, as its test program's setup named it.
inline std::wstring LinkSpellingsRoot(const wchar_t* set) { return SandboxRoot() + L"\\" + set; }

inline std::wstring LinkSpellingFolder(const std::wstring& root, const LinkSpelling& row) { return root + L"\\" + row.folder; }

// The entry's path as the row spells it.
inline std::wstring LinkSpellingPath(const std::wstring& root, const LinkSpelling& row) {
  std::wstring path = LinkSpellingFolder(root, row) + L"\\" + row.name;
  if (row.slashes) std::replace(path.begin(), path.end(), L'\\', L'/');
  return path;
}

// The file the row's entry leads to. The deep one is named through the "\\?\" form, which carries
// a path of any length.
inline std::wstring LinkSpellingVictim(const std::wstring& root, const LinkSpelling& row) {
  if (row.victim) return root + L"\\" + row.victim;
  std::wstring deep = L"\\\\?\\" + root + L"\\deep\\t";
  for (int i = 1; i <= 12; ++i)
    deep += std::wstring(i < 10 ? L"\\level0" : L"\\level") + std::to_wstring(i) + L"_" + std::wstring(100, L'0');
  return deep + L"\\License.txt";
}

}  // namespace testsupport

// The program's import table: the libraries that only FTP sites, saved passwords, shares and a few
// dialogs need are bound on first use, so the loader does not map and start them (and what they
// import) at every start.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The names of the DLLs a PE file imports, in lower case; empty when the file is no PE image.
std::vector<std::string> ImportedDlls(const std::wstring& path) {
  std::vector<std::string> names;
  std::wstring windowsPath = path;
  std::replace(windowsPath.begin(), windowsPath.end(), L'/', L'\\');
  HANDLE file = CreateFileW(windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return names;
  std::vector<char> image(GetFileSize(file, nullptr));
  DWORD read = 0;
  BOOL ok = image.empty() || ReadFile(file, image.data(), static_cast<DWORD>(image.size()), &read, nullptr);
  CloseHandle(file);
  if (!ok) return names;
  image.resize(read);
  auto at = [&](size_t offset, size_t size) { return offset + size <= image.size() ? image.data() + offset : nullptr; };
  const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0, sizeof(IMAGE_DOS_HEADER)));
  if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return names;
  const IMAGE_NT_HEADERS* nt =
      reinterpret_cast<const IMAGE_NT_HEADERS*>(at(static_cast<size_t>(dos->e_lfanew), sizeof(IMAGE_NT_HEADERS)));
  if (!nt || nt->Signature != IMAGE_NT_SIGNATURE) return names;
  const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(nt);
  // A relative address of the image as an offset in the file.
  auto fileOffset = [&](DWORD rva) -> size_t {
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& s = sections[i];
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + std::max(s.Misc.VirtualSize, s.SizeOfRawData))
        return rva - s.VirtualAddress + s.PointerToRawData;
    }
    return image.size();
  };
  DWORD importRva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (size_t offset = fileOffset(importRva);; offset += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const IMAGE_IMPORT_DESCRIPTOR* d =
        reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(at(offset, sizeof(IMAGE_IMPORT_DESCRIPTOR)));
    if (!d || d->Name == 0) break;
    const char* name = at(fileOffset(d->Name), 1);
    if (!name) break;
    std::string lower(name, strnlen(name, static_cast<size_t>(image.data() + image.size() - name)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.push_back(lower);
  }
  return names;
}

TEST(ProgramImports, RarelyUsedLibrariesAreBoundOnFirstUse) {
  std::wstring exe = std::wstring(KORVX_DIR) + L"\\korvx.exe";
  std::vector<std::string> imports = ImportedDlls(exe);
  // The program's own base libraries are there, so the table was read.
  ASSERT_NE(imports.end(), std::find(imports.begin(), imports.end(), "kernel32.dll"));
  ASSERT_NE(imports.end(), std::find(imports.begin(), imports.end(), "user32.dll"));
  for (const char* lazy : {"wininet.dll", "crypt32.dll", "netapi32.dll", "comdlg32.dll", "version.dll"})
    EXPECT_EQ(imports.end(), std::find(imports.begin(), imports.end(), lazy)) << lazy << " is imported";
}

}  // namespace

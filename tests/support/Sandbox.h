#pragma once
#include <string>

// Every test that touches the disk works below the sandbox folder that the project's Wine wrapper
// maps as its own drive; nothing is written to the host root (Z:) or the host's home.
namespace testsupport {

// The sandbox root (KORV_TEST_SANDBOX), without a trailing backslash. Fails the test when unset.
std::wstring SandboxRoot();

// A fresh, empty folder below the sandbox named after `name` and this process, created anew
// (whatever an earlier run left there is removed first). No trailing backslash.
std::wstring FreshDir(const std::wstring& name);

// The drives that tests/support/setup-drives.sh adds beside the sandbox (a test that uses them
// names that script in its SETUP). Each root without a trailing backslash; empty (with the test
// failed) when the drive is missing, except FullDriveRoot, which is empty where the script could
// not mount the drive.
// T:, a folder on another Linux file system: a move from the sandbox to it is no rename.
std::wstring OtherVolumeRoot();
// U:, the sandbox's own folder under a second letter.
std::wstring AliasRoot();
// V:, a file system of 1 MiB.
std::wstring FullDriveRoot();
// W:, a folder of the sandbox that holds only what the test using it makes there.
std::wstring OwnDriveRoot();
// Wine's drive list (GetLogicalDrives, and with it the shell's My Computer) knows only the letters
// that existed when the prefix's server started; the script's letters come later. Naming the
// letter of root in the object namespace, as the very folder its link leads to, makes it a drive
// of this process and of every program started after. True when the letter was defined now.
bool DefineDriveLetter(const std::wstring& root);
// A fresh, empty folder below root, as FreshDir does below the sandbox.
std::wstring FreshDirOn(const std::wstring& root, const std::wstring& name);

// Removes a tree below the sandbox without following links (a link itself is removed).
void RemoveTree(const std::wstring& path);

// Writes bytes to a file, replacing it.
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::string ReadFileBytes(const std::wstring& path);

// A fresh folder below the sandbox (FreshDir) that a test fills with files and folders.
struct SandboxFolder {
  explicit SandboxFolder(const wchar_t* name) : dir(FreshDir(name)) {}
  std::wstring At(const std::wstring& name) const { return dir + L"\\" + name; }
  void File(const std::wstring& name) const;  // holding "data"
  void Dir(const std::wstring& name) const;
  std::wstring dir;
};

}  // namespace testsupport

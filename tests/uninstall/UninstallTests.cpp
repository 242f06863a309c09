// The uninstaller's whole run in this process on an installation the fixture lays out as the
// setup would, with its three boxes answered by a hook: No, Yes, what stays of others, tampered
// entries and records, record lines that are not the installation's, a missing record, folders
// reached through a link, a locked file and the run after it, a quoted argument and the refusals.
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../setup/InstallSafety.h"
#include "../setup/SetupTestSupport.h"
#include "shell/app/InstallManifest.h"
#include "support/LinkSpellings.h"
#include "support/Sandbox.h"
#include "uninstall/UninstallerApp.h"

namespace {

using setuptest::BoxAnswers;

const wchar_t Product[] = L"KorvaneRemovalTest";
const wchar_t Group[] = L"KorvaneRemovalTest Group";
const wchar_t* const Carried[] = {L"korvx.exe",   L"resctrl.dll", L"resgui.dll",    L"unrar.dll",  L"korvx.chm",
                                  L"License.txt", L"uninstall.exe", L"Gdiplus.dll", L"install.log"};

std::wstring ownFile;
std::wstring commandLine;
String OwnFileSeam() { return String(ownFile.c_str()); }
const wchar_t* CommandLineSeam() { return commandLine.c_str(); }
bool admin = true;
bool Admin() { return admin; }
std::wstring appDataSeam;
String AppDataSeam() { return String(appDataSeam.c_str()); }

std::string N(const std::wstring& w) { return std::string(w.begin(), w.end()); }
bool Exists(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring Folder(int csidl) {
  wchar_t path[MAX_PATH] = L"";
  SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
  return path;
}

void SetValue(const std::wstring& key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr), ERROR_SUCCESS);
  RegSetValueExW(k, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(k);
}
void SetText(const std::wstring& key, const wchar_t* name, const std::wstring& text) {
  SetValue(key, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}
bool KeyExists(const std::wstring& key) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

class RemovalTest : public ::testing::Test {
protected:
  void SetUp() override {
    UninstallerApp::AdminCheck = &Admin;
    admin = true;
    UninstallerApp::OwnFile = &OwnFileSeam;
    UninstallerApp::CommandLineText = &CommandLineSeam;
    UninstallerApp::AppDataFolder = &AppDataSeam;
    root = testsupport::FreshDir(L"removal");
    programs = Folder(CSIDL_COMMON_PROGRAMS);
    desktop = Folder(CSIDL_COMMON_DESKTOPDIRECTORY);
    appData = Folder(CSIDL_APPDATA);
    appDataSeam = appData;
    quickLaunch = appData + L"\\Microsoft\\Internet Explorer\\Quick Launch";
    windows = Folder(CSIDL_WINDOWS);
    for (const std::wstring& f : {root, programs, desktop, appData, windows}) {
      std::string why;
      ASSERT_TRUE(setuptest::IsSafeFolder(f, why)) << why;
    }
    SHCreateDirectoryExW(nullptr, quickLaunch.c_str(), nullptr);
    Layout(root + L"\\Programs Here\\Korvane");
  }
  void TearDown() override {
    Clean();
    EXPECT_EQ(sentinels.Changes(), "") << "the sentinel trees changed";
  }
  void Clean() {
    // A carried name that is a link from Linux is never deleted through: it would take its target.
    for (const wchar_t* name : Carried)
      if (linkedName != name) DeleteFileW((dest + L"\\" + name).c_str());
    testsupport::RemoveTree(programs + L"\\" + Group);
    DeleteFileW(DesktopLink().c_str());
    DeleteFileW(QuickLaunchLink().c_str());
    testsupport::RemoveTree(appData + L"\\" + Product);
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, EntryKey().c_str());
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, (std::wstring(L"SOFTWARE\\") + Product).c_str());
  }

  std::wstring EntryKey() { return std::wstring(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + Product; }
  std::wstring GroupFolder() { return programs + L"\\" + group; }
  std::wstring DesktopLink() { return desktop + L"\\" + Product + L".lnk"; }
  std::wstring QuickLaunchLink() { return quickLaunch + L"\\" + Product + L".lnk"; }

  // An installation as the setup leaves it, into folder d.
  void Layout(const std::wstring& d) {
    dest = d;
    ownFile = dest + L"\\uninstall.exe";
    commandLine = dest + L"\\uninstall.exe";
    SHCreateDirectoryExW(nullptr, dest.c_str(), nullptr);
    SHCreateDirectoryExW(nullptr, GroupFolder().c_str(), nullptr);
    SHCreateDirectoryExW(nullptr, (appData + L"\\" + Product).c_str(), nullptr);
    CreateDirectoryW((dest + L"\\Settings").c_str(), nullptr);
    manifest = InstallManifest();
    for (const wchar_t* name : Carried) {
      if (std::wstring(name) != L"install.log" && linkedName != name) testsupport::WriteFileBytes(dest + L"\\" + name, "installed");
      manifest.Add(InstallManifest::KindFile, String((dest + L"\\" + name).c_str()));
    }
    if (GetFileAttributesW((dest + L"\\Settings").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) {
    } else {
      testsupport::WriteFileBytes(dest + L"\\Settings\\Default.cfg", "<Configuration/>");
    }
    for (const std::wstring& link : {GroupFolder() + L"\\" + Product + L".lnk", GroupFolder() + L"\\Uninstall.lnk", DesktopLink(), QuickLaunchLink()}) {
      testsupport::WriteFileBytes(link, "link");
      manifest.Add(InstallManifest::KindLink, String(link.c_str()));
    }
    manifest.Add(InstallManifest::KindFolder, String(dest.c_str()));
    manifest.Add(InstallManifest::KindFolder, String(GetParent(dest).c_str()));
    manifest.Add(InstallManifest::KindFolder, String(GroupFolder().c_str()));
    WriteManifest();
    testsupport::WriteFileBytes(appData + L"\\" + Product + L"\\Default.cfg", "user settings");
    SetText(std::wstring(L"SOFTWARE\\") + Product + L"\\LoadingConfig", nullptr, L"1");
    SetText(EntryKey(), L"DisplayName", Product);
    SetText(EntryKey(), L"UninstallString", L"\"" + dest + L"\\uninstall.exe\"");
    SetText(EntryKey(), L"StartMenuFolder", GroupFolder());
    SetText(EntryKey(), L"InstallationFolder", dest);
    SetText(EntryKey(), L"DesktopShortcut", DesktopLink());
    SetText(EntryKey(), L"QuickLaunchShortcut", QuickLaunchLink());
  }
  static std::wstring GetParent(const std::wstring& p) { return p.substr(0, p.rfind(L'\\')); }
  void WriteManifest() {
    std::string text = manifest.Utf8();
    testsupport::WriteFileBytes(dest + L"\\install.log", text);
  }

  // One run of the uninstaller with these answers; its exit code.
  int Run(std::vector<int> answers, const wchar_t* homePage = L"", std::vector<std::wstring> shots = {}) {
    BoxAnswers hook;
    for (int a : answers) hook.answers.push_back(a);
    for (const std::wstring& shot : shots) hook.shots.push_back(shot);
    RefPtr<UninstallerApp> app;
    app.Attach(new UninstallerApp());
    app->ProgramInfo_Get()->productName = Product;
    app->ProgramInfo_Get()->homePage = homePage;
    int code = app->Run();
    app.Release();
    boxes = hook.shown;
    return code;
  }

  // What a removal may change and what it never may.
  std::map<std::wstring, std::string> Everything() {
    auto state = setuptest::Snapshot(root);
    for (const std::wstring& f : {GroupFolder(), appData + L"\\" + Product}) {
      auto more = setuptest::Snapshot(f);
      state.insert(more.begin(), more.end());
      state[f] = Exists(f) ? "folder" : "none";
    }
    for (const std::wstring& f : {DesktopLink(), QuickLaunchLink()}) state[f] = setuptest::FileHash(f);
    state[L"reg entry"] = KeyExists(EntryKey()) ? "yes" : "no";
    state[L"reg product"] = KeyExists(std::wstring(L"SOFTWARE\\") + Product) ? "yes" : "no";
    return state;
  }
  std::map<std::wstring, std::string> Outside() {
    std::map<std::wstring, std::string> state;
    for (const std::wstring& f : {windows + L"\\win.ini", windows + L"\\notepad.exe", root + L"\\victim.txt"})
      state[f] = setuptest::FileHash(f);
    for (const std::wstring& f : {programs, std::wstring(L"C:\\"), windows, root}) {
      WIN32_FIND_DATAW data;
      HANDLE find = FindFirstFileW((f + L"\\*").c_str(), &data);
      std::string names;
      if (find != INVALID_HANDLE_VALUE) {
        do {
          if (std::wstring(data.cFileName) != Group) names += N(data.cFileName) + "|";
        } while (FindNextFileW(find, &data));
        FindClose(find);
      }
      state[f] = names;
    }
    return state;
  }

  setuptest::Sentinels sentinels;
  std::vector<BoxAnswers::Box> boxes;
  InstallManifest manifest;
  std::wstring root, dest, programs, desktop, quickLaunch, appData, windows;
  std::wstring group = Group;
  std::wstring linkedName;
};

TEST_F(RemovalTest, NoRemovesNothingAndShowsNothingMore) {
  auto before = Everything();
  EXPECT_EQ(Run({IDNO}), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, std::wstring(L"Are you sure you want to completely remove ") + Product + L" and all of its components?");
  EXPECT_EQ(boxes[0].caption, Product);
  EXPECT_EQ(Everything(), before);
}

TEST_F(RemovalTest, YesRemovesWhatTheSetupMadeAndLeavesOthersData) {
  // The feedback question leads to the home page: it is asked only when the program has one.
  const std::wstring removedText = std::wstring(Product) + L" has been successully removed from your computer.";
  const std::wstring feedbackText = removedText + L"\r\nWould you like to let us know if you were not satisfied with " +
                                    Product + L"?\r\nIt will help us improve our program.";
  struct Case {
    const char* name;
    bool othersData;
    const wchar_t* homePage;
    std::wstring text;
    std::vector<int> buttons;
  } cases[] = {{"only the product", false, L"", removedText, {IDOK}},
               {"beside others' data", true, L"https://home.test/", feedbackText, {IDCANCEL, IDYES, IDNO}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout(dest);
    if (c.othersData) {
      testsupport::WriteFileBytes(dest + L"\\notes.txt", "mine");
      testsupport::WriteFileBytes(GroupFolder() + L"\\Other.lnk", "another program's link");
    }
    EXPECT_EQ(Run({IDYES, IDNO}, c.homePage), 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, c.text);
    EXPECT_EQ(boxes[1].buttons, c.buttons);
    std::map<std::wstring, std::string> left;
    for (auto& e : setuptest::Snapshot(GetParent(dest))) left[e.first] = e.second;
    std::map<std::wstring, std::string> expected{{dest, ""}, {dest + L"\\uninstall.exe", setuptest::FileHash(dest + L"\\uninstall.exe")}};
    if (c.othersData) expected[dest + L"\\notes.txt"] = setuptest::FileHash(dest + L"\\notes.txt");
    EXPECT_EQ(left, expected);
    EXPECT_EQ(Exists(GroupFolder()), c.othersData);
    if (c.othersData) {
      EXPECT_EQ(setuptest::Snapshot(GroupFolder()).size(), 1u);
    }
    EXPECT_FALSE(Exists(DesktopLink()));
    EXPECT_FALSE(Exists(QuickLaunchLink()));
    EXPECT_FALSE(Exists(appData + L"\\" + Product));
    EXPECT_FALSE(KeyExists(EntryKey()));
    EXPECT_FALSE(KeyExists(std::wstring(L"SOFTWARE\\") + Product));
    DeleteFileW((dest + L"\\notes.txt").c_str());
  }
}

TEST_F(RemovalTest, TamperedEntriesAndRecordsReachNothingOutside) {
  testsupport::WriteFileBytes(root + L"\\victim.txt", "not the product's");
  struct Case {
    const char* name;
    const wchar_t* value;  // null: the record is tampered instead
    DWORD type;
    std::wstring text;
  } cases[] = {
      {"installation folder C:\\", L"InstallationFolder", REG_SZ, L"C:\\"},
      {"installation folder the Windows folder", L"InstallationFolder", REG_SZ, windows},
      {"start menu folder Programs", L"StartMenuFolder", REG_SZ, programs},
      {"start menu folder C:\\", L"StartMenuFolder", REG_SZ, L"C:\\"},
      {"shortcut notepad", L"DesktopShortcut", REG_SZ, windows + L"\\notepad.exe"},
      {"expandable value", L"QuickLaunchShortcut", REG_EXPAND_SZ, L"%WINDIR%\\win.ini"},
      {"binary value", L"DesktopShortcut", REG_BINARY, windows + L"\\win.ini"},
      {"record naming win.ini", nullptr, 0, windows + L"\\win.ini"},
      {"record leading out with ..", nullptr, 0, L"..\\..\\victim.txt"},
      {"record naming a folder with files", nullptr, 0, L"folder:" + root},
  };
  auto outside = Outside();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout(dest);
    if (c.value) {
      SetValue(EntryKey(), c.value, c.type, c.text.c_str(), static_cast<DWORD>((c.text.size() + 1) * sizeof(wchar_t)));
    } else if (c.text.rfind(L"folder:", 0) == 0) {
      manifest.Add(InstallManifest::KindFolder, String(c.text.substr(7).c_str()));
      manifest.Add(InstallManifest::KindFolder, String(L"C:\\"));
      manifest.Add(InstallManifest::KindFolder, String(programs.c_str()));
      WriteManifest();
    } else {
      std::wstring path = c.text[0] == L'.' ? dest + L"\\" + c.text : c.text;
      manifest.Add(InstallManifest::KindFile, String(path.c_str()));
      manifest.Add(InstallManifest::KindLink, String(path.c_str()));
      WriteManifest();
    }
    // What the record names that is not the installation's never holds the removal back.
    EXPECT_EQ(Run({IDYES, IDNO}), 0);
    EXPECT_EQ(Outside(), outside);
    EXPECT_FALSE(Exists(dest + L"\\korvx.exe"));
    EXPECT_FALSE(KeyExists(EntryKey()));
  }
}

// Without a record of this installation nothing at all goes: the entry, the settings and the
// shortcuts stay with the folder, so the product never looks removed while its files remain.
TEST_F(RemovalTest, WithoutARecordNamingThisProgramNothingIsRemoved) {
  struct Case {
    const char* name;
    bool write;
    std::wstring own;
  } cases[] = {
      {"no record", false, L""},
      {"a record of another program", true, L"\\other.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout(dest);
    DeleteFileW((dest + L"\\install.log").c_str());
    if (c.write) {
      InstallManifest other;
      other.Add(InstallManifest::KindFile, String((dest + c.own).c_str()));
      other.Add(InstallManifest::KindFile, String((dest + L"\\korvx.exe").c_str()));
      testsupport::WriteFileBytes(dest + L"\\install.log", other.Utf8());
    }
    auto before = Everything();
    EXPECT_EQ(Run({IDYES, IDOK}, L"", {L"", c.write ? L"" : L"uninstall-4-no-record.png"}), 1);
    EXPECT_EQ(Everything(), before);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, std::wstring(Product) + L" cannot be removed: its installation record \"" + dest +
                                 L"\\install.log\" is missing or does not name this program. Nothing has been removed; these items "
                                 L"remain:\r\n" + dest + L"\r\n" + GroupFolder() + L"\r\n" + DesktopLink() + L"\r\n" + QuickLaunchLink());
  }
}

// The installation folder reached through a link: every item in it would be refused, so nothing
// goes, neither in the folder nor the entry, the settings or the shortcuts.
TEST_F(RemovalTest, AnInstallationFolderReachedThroughALinkIsLeftWhole) {
  std::wstring linked = testsupport::SandboxRoot() + L"\\removal-via-link\\Korvane";
  std::wstring real = testsupport::SandboxRoot() + L"\\removal-real";
  ASSERT_TRUE(GetFileAttributesW((testsupport::SandboxRoot() + L"\\removal-via-link").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
  Layout(linked);
  auto before = Everything();
  auto inside = setuptest::Snapshot(real);
  ASSERT_NE(setuptest::FileHash(real + L"\\Korvane\\korvx.exe"), "missing");
  EXPECT_EQ(Run({IDYES, IDOK}), 1);
  EXPECT_EQ(Everything(), before);
  EXPECT_EQ(setuptest::Snapshot(real), inside);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text.find(std::wstring(Product) + L" cannot be removed: its installation folder \"" + linked +
                               L"\" is reached through a link. Nothing has been removed; these items remain:\r\n" + linked + L"\r\n"),
            0u);
  for (const wchar_t* name : Carried) DeleteFileW((linked + L"\\" + name).c_str());
  testsupport::RemoveTree(real + L"\\Korvane");
}

// Wine follows a link in the middle of a path, and RemoveDirectoryW on a link to an empty folder
// removes that folder: a settings folder that is reached through a link is never entered. A
// settings file that is a link is not deleted through (DeleteFileW would take its target). The
// folder stays, named, and the entry stays for the run after the link is gone.
TEST_F(RemovalTest, ASettingsFolderBehindALinkIsNotEnteredAndIsNamed) {
  struct Case {
    const char* name;
    const wchar_t* installation;  // null: the fixture's; else its settings folder is the link
    const wchar_t* target;
    const wchar_t* appData;  // null: the fixture's; else the application data the uninstaller is given
    bool fileLink;  // the settings file in a plain application-data folder is the link
  } cases[] = {
      {"settings file behind a link", L"removal-link-case", L"removal-link-target", nullptr, false},
      {"empty folder behind a link", L"removal-link-empty", L"removal-link-empty-target", nullptr, false},
      {"application data behind a link", nullptr, L"removal-appdata-target", L"removal-appdata-link", false},
      {"settings file of the application data is a link", nullptr, L"removal-appdata-filelink-target", L"removal-appdata-filelink", true},
  };
  const std::wstring home = dest;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring target = testsupport::SandboxRoot() + L"\\" + c.target;
    std::wstring named;
    if (c.installation) {
      std::wstring linked = testsupport::SandboxRoot() + L"\\" + c.installation + L"\\Korvane";
      named = linked + L"\\Settings";
      Layout(linked);
      manifest.Add(InstallManifest::KindFile, String((named + L"\\Default.cfg").c_str()));
      manifest.Add(InstallManifest::KindFolder, String(named.c_str()));
      WriteManifest();
    } else {
      Layout(home);
      appDataSeam = testsupport::SandboxRoot() + L"\\" + c.appData;
      named = appDataSeam + L"\\" + Product;
    }
    // Wine lists a link to a file as a plain file: that case is told by its target only.
    const std::wstring link = c.fileLink ? named + L"\\Default.cfg" : c.appData ? appDataSeam : named;
    if (!c.fileLink) {
      ASSERT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    }
    auto before = setuptest::Snapshot(target);
    if (c.fileLink) {
      ASSERT_FALSE(before.empty());
    }
    EXPECT_EQ(Run({IDYES, IDOK}), 1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, std::wstring(Product) + L" could not be removed completely. These items remain:\r\n" + named);
    EXPECT_TRUE(PathIsDirectoryW(target.c_str()));
    EXPECT_EQ(setuptest::Snapshot(target), before);
    if (c.fileLink) EXPECT_TRUE(Exists(link));
    else EXPECT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_FALSE(Exists(dest + L"\\korvx.exe"));
    EXPECT_TRUE(KeyExists(EntryKey()));
    appDataSeam = appData;
    for (const wchar_t* name : Carried) DeleteFileW((dest + L"\\" + name).c_str());
  }
}

// Lines of the record that the rules refuse (a damaged record, or one written by something else)
// are not the installation's: they are named once as left alone, never touched, and the removal
// finishes with the record, the entry and the settings gone.
TEST_F(RemovalTest, ForeignRecordLinesAreLeftAloneAndTheRemovalFinishes) {
  std::wstring sentinel = testsupport::SandboxRoot() + L"\\sentinel";
  manifest.Add(InstallManifest::KindFile, String((sentinel + L"\\keep.txt").c_str()));
  manifest.Add(InstallManifest::KindLink, String((windows + L"\\win.ini").c_str()));
  manifest.Add(InstallManifest::KindFolder, String((sentinel + L"\\inner").c_str()));
  manifest.Add(InstallManifest::KindFile, String((sentinel + L"\\never there.txt").c_str()));
  WriteManifest();
  auto outside = Outside();
  EXPECT_EQ(Run({IDYES, IDOK}, L"", {L"", L"uninstall-5-left-alone.png"}), 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, std::wstring(Product) + L" has been successully removed from your computer.\r\nThese items are not part of " +
                               Product + L" and were left alone:\r\n" + sentinel + L"\\keep.txt\r\n" + windows + L"\\win.ini\r\n" +
                               sentinel + L"\\inner");
  EXPECT_EQ(Outside(), outside);
  EXPECT_EQ(sentinels.Changes(), "");
  EXPECT_EQ(setuptest::Snapshot(dest).size(), 1u) << "only the uninstaller itself";
  EXPECT_FALSE(KeyExists(EntryKey()));
  EXPECT_FALSE(KeyExists(std::wstring(L"SOFTWARE\\") + Product));
  EXPECT_FALSE(Exists(appData + L"\\" + Product));
}

// Lines inside the installation's own places that may not be removed are the product's all the
// same: a carried file that is a link from Linux (Wine's DeleteFileW would delete the file it
// leads to, here a sentinel's) and a Start Menu group reached through a link. They stay, named
// and recorded, with the entry and the settings, and the run ends with 1.
TEST_F(RemovalTest, ProductLinesThatMayNotGoStayRecordedAndNamed) {
  struct Case {
    const char* name;
    const wchar_t* installation;  // null: the fixture's
    const wchar_t* linkedName;
    const wchar_t* group;
    const wchar_t* target;
  } cases[] = {
      {"carried file linked into the sentinel", L"removal-filelink", L"License.txt", Group, L"sentinel"},
      {"start menu group behind a link", nullptr, L"", L"KorvaneRemovalTest Linked", L"removal-group-target"},
  };
  const std::wstring home = dest;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    linkedName = c.linkedName;
    group = c.group;
    std::wstring installation = c.installation ? testsupport::SandboxRoot() + L"\\" + c.installation + L"\\Korvane" : home;
    std::wstring linked = linkedName.empty() ? GroupFolder() : installation + L"\\" + linkedName;
    if (linkedName.empty()) {
      ASSERT_TRUE(GetFileAttributesW(linked.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) << N(linked);
    }
    Layout(installation);
    std::wstring target = testsupport::SandboxRoot() + L"\\" + c.target;
    auto before = setuptest::Snapshot(target);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Run({IDYES, IDOK}, L"", {L"", &c == &cases[0] ? L"uninstall-7-linked-file.png" : L"uninstall-8-linked-group.png"}), 1);
    EXPECT_EQ(setuptest::Snapshot(target), before);
    std::vector<std::wstring> named = {linked};
    if (linkedName.empty()) named = {GroupFolder() + L"\\" + Product + L".lnk", GroupFolder() + L"\\Uninstall.lnk", GroupFolder()};
    std::wstring text = std::wstring(Product) + L" could not be removed completely. These items remain:";
    for (const std::wstring& item : named) text += L"\r\n" + item;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, text);
    InstallManifest left;
    Result loaded;
    left.Load(loaded, String((dest + L"\\install.log").c_str()));
    ASSERT_EQ(loaded.status, Result::StatusSuccess);
    for (const std::wstring& item : named) EXPECT_TRUE(left.Contains(InstallManifest::KindFile, String(item.c_str())) ||
                                                       left.Contains(InstallManifest::KindLink, String(item.c_str())) ||
                                                       left.Contains(InstallManifest::KindFolder, String(item.c_str()))) << N(item);
    EXPECT_FALSE(Exists(dest + L"\\korvx.exe"));
    EXPECT_TRUE(KeyExists(EntryKey()));
    EXPECT_TRUE(Exists(appData + L"\\" + Product + L"\\Default.cfg"));
    Clean();
    DeleteFileW((dest + L"\\install.log").c_str());
  }
  group = Group;
  linkedName.clear();
}

// A locked file stays and is named; the record then names what is left (and no longer the line
// that was not the installation's), and the entry and the settings stay for the next run, which
// removes the rest once the file is free.
TEST_F(RemovalTest, ALockedFileIsNamedAndTheNextRunRemovesTheRest) {
  std::wstring locked = dest + L"\\resgui.dll";
  std::wstring foreign = windows + L"\\win.ini";
  manifest.Add(InstallManifest::KindFile, String(foreign.c_str()));
  WriteManifest();
  HANDLE file = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Run({IDYES, IDOK}, L"", {L"", L"uninstall-6-locked-and-left-alone.png"}), 1);
  CloseHandle(file);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, std::wstring(Product) + L" could not be removed completely. These items remain:\r\n" + locked +
                               L"\r\nThese items are not part of " + Product + L" and were left alone:\r\n" + foreign);
  EXPECT_TRUE(Exists(locked));
  EXPECT_FALSE(Exists(dest + L"\\korvx.exe"));
  EXPECT_FALSE(Exists(DesktopLink()));
  EXPECT_TRUE(KeyExists(EntryKey()));
  EXPECT_TRUE(KeyExists(std::wstring(L"SOFTWARE\\") + Product));
  EXPECT_TRUE(Exists(appData + L"\\" + Product + L"\\Default.cfg"));
  InstallManifest left;
  Result loaded;
  left.Load(loaded, String((dest + L"\\install.log").c_str()));
  ASSERT_EQ(loaded.status, Result::StatusSuccess);
  EXPECT_TRUE(left.Contains(InstallManifest::KindFile, String(locked.c_str())));
  EXPECT_TRUE(left.Contains(InstallManifest::KindFile, String(ownFile.c_str())));
  EXPECT_FALSE(left.Contains(InstallManifest::KindFile, String((dest + L"\\korvx.exe").c_str())));
  EXPECT_FALSE(left.Contains(InstallManifest::KindFile, String(foreign.c_str())));

  EXPECT_EQ(Run({IDYES, IDOK}), 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, std::wstring(Product) + L" has been successully removed from your computer.");
  EXPECT_EQ(setuptest::Snapshot(dest).size(), 1u) << "only the uninstaller itself";
  EXPECT_FALSE(KeyExists(EntryKey()));
  EXPECT_FALSE(KeyExists(std::wstring(L"SOFTWARE\\") + Product));
  EXPECT_FALSE(Exists(appData + L"\\" + Product));
}

TEST_F(RemovalTest, AnArgumentShowsOnlyTheClosingMessage) {
  commandLine = L"\"" + dest + L"\\uninstall.exe\" \"/quiet\"";
  auto before = Everything();
  EXPECT_EQ(Run({IDNO}), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.find(L"has been successully removed"), std::wstring(Product).size() + 1);
  EXPECT_EQ(Everything(), before);
  EXPECT_STREQ(UninstallerApp::ArgumentsOf(L"\"C:\\x\\uninstall.exe\"  \"a b\" ").Text(), L"a b");
  EXPECT_STREQ(UninstallerApp::ArgumentsOf(L"C:\\x\\uninstall.exe a").Text(), L"");
}

// The table of link spellings, each row an installation whose record names the row's entry (the
// row's folder holds the installation; the line as the row spells it takes the place of any line
// that differs from it in letter case only, and a line naming the row's victim is dropped). Whatever the rules make of the line, the
// file it leads to stays whole, and the run never reports success without naming the line.
TEST_F(RemovalTest, NoSpellingOfALinkLetsTheRemovalReachItsTarget) {
  size_t count = 0;
  const testsupport::LinkSpelling* rows = testsupport::LinkSpellings(count);
  const std::wstring root = testsupport::LinkSpellingsRoot(L"spellings-removal");
  for (size_t i = 0; i < count; ++i) {
    const testsupport::LinkSpelling& row = rows[i];
    SCOPED_TRACE(row.label);
    std::wstring line = testsupport::LinkSpellingPath(root, row), victim = testsupport::LinkSpellingVictim(root, row);
    ASSERT_EQ(testsupport::ReadFileBytes(victim), "victim\n") << "removal-links.sh did not run";
    // The installation lies in the row's folder, or beside it where that is the other spelling.
    std::wstring installation = row.uninstallerOnly ? root + L"\\korvane\\Korvane" : testsupport::LinkSpellingFolder(root, row);
    linkedName = row.uninstallerOnly ? L"" : L"License.txt";
    Layout(installation);
    std::vector<InstallManifest::Entry> entries;
    for (const InstallManifest::Entry& e : manifest.Entries)
      if (!e.path.EqualsNoCase(victim.c_str()) && !e.path.EqualsNoCase(line.c_str())) entries.push_back(e);
    manifest.Entries = entries;
    manifest.Add(InstallManifest::KindFile, String(line.c_str()));
    WriteManifest();
    int code = Run({IDYES, IDOK});
    EXPECT_EQ(testsupport::ReadFileBytes(victim), "victim\n");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(code == 1 || boxes[1].text.find(line) != std::wstring::npos) << N(boxes[1].text);
    // The other folder is not the installation's: its line is another's, left alone, and the
    // product's own items are gone.
    if (row.uninstallerOnly) {
      EXPECT_EQ(code, 0);
      EXPECT_NE(boxes[1].text.find(L" were left alone:\r\n" + line), std::wstring::npos) << N(boxes[1].text);
    }
    Clean();
    DeleteFileW((dest + L"\\install.log").c_str());
  }
  linkedName.clear();
}

// A refusal removes nothing and ends with 1, as a removal that left something does.
TEST_F(RemovalTest, RefusalsRemoveNothingAndEndWith1) {
  struct Case {
    const char* name;
    bool running, admin;
    const wchar_t* text;  // null: the administrator message
  } cases[] = {{"file manager running", true, true, L" is running. Please close application."},
               {"no administrator", false, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto before = Everything();
    admin = c.admin;
    {
      std::unique_ptr<setuptest::RunningCopy> running;
      if (c.running) {
        running.reset(new setuptest::RunningCopy(dest + L"\\korvx.exe"));
        ASSERT_TRUE(running->Running());
        before[dest + L"\\korvx.exe"] = setuptest::FileHash(dest + L"\\korvx.exe");
      }
      EXPECT_EQ(Run({IDOK}), 1);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text ? std::wstring(Product) + c.text
                                    : std::wstring(L"Cannot install/uninstall without administrator's rights. Please run as administrator."));
    EXPECT_EQ(Everything(), before);
  }
}

}  // namespace

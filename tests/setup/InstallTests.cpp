// The installation worker in this process, with the setup's own resources linked in: what each
// set of options leaves on disk and in the registry, a reinstall over an earlier one, and a
// failure at each step, fresh and over an earlier installation, leaving everything as it was.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "InstallSafety.h"
#include "SetupEnvironment.h"
#include "SetupTestSupport.h"
#include "foundation/ProgramInfo.h"
#include "foundation/SpecFolderList.h"
#include "foundation/WinVersion.h"
#include "setup/InstallWorker.h"
#include "setup/StepInstall.h"
#include "shell/app/InstallManifest.h"
#include "support/Sandbox.h"

namespace {

using setup::InstallWorker;
using Fault = InstallWorker::Fault;
using setup::StepInstall;

const wchar_t Product[] = L"KorvaneInstallTest";
const wchar_t Group[] = L"KorvaneInstallTest Group";
const wchar_t CloseApps[] = L"Installation error! Please close all other applications and try again.";
const wchar_t InstallError[] = L"Installation Error!";

// The carried files' build outputs in the order the worker writes them, as Z: paths.
std::vector<std::wstring> BuildOutputs() {
  // The list arrives as one string with | between the paths. A part such as /build/korvx.exe
  // becomes Z:\build\korvx.exe, since drive Z: shows the host's root under Wine.
  std::vector<std::wstring> out;
  std::string all = KORV_CARRIED_FILES;
  std::stringstream parts(all);
  std::string part;
  while (std::getline(parts, part, '|')) {
    std::wstring path = L"Z:";
    for (char c : part) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    out.push_back(path);
  }
  return out;
}

// The installed names, in the same order as BuildOutputs returns its paths: the tests pair the two
// lists by index, so a change of order in one needs the same change in the other.
const wchar_t* const Names[] = {L"korvx.exe", L"resctrl.dll", L"resgui.dll", L"unrar.dll",
                                L"korvx.chm", L"License.txt", L"uninstall.exe"};

std::string N(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// The choices of one run. The first three are what a user picks on the pages; gdiplusMissing
// replaces the worker's check of the system, so that the run also has to install Gdiplus.dll.
struct Options {
  const char* name;
  bool startMenu, desktop, quickLaunch, gdiplusMissing;
};

// Gives each test an empty starting point and the means to run the worker and look at the outcome.
// Install performs one run, State records what a run may change, and Value and ExpectLink read
// single results. The worker's switches are static and outlive a test, so TearDown puts them back.
class InstallTest : public ::testing::Test {
protected:
  void SetUp() override {
    ProgramInfo::MainInstance()->productName = Product;
    CoInitialize(nullptr);
    root = testsupport::FreshDir(L"install");
    dest = root + L"\\Programs Here\\Korvane";
    SpecFolderList* folders = SpecFolderList::Instance();
    programs = folders->CommonPrograms.Text();
    desktop = folders->CommonDesktop.Text();
    quickLaunch = SpecFolderList::GetQuickLaunchFolder().Text();
    wchar_t appData[MAX_PATH];
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
    // These folders are about to be written to and cleaned, so they are checked first. A failed
    // ASSERT in SetUp keeps the test body from running.
    for (const std::wstring& f : {root, programs, desktop, std::wstring(appData)}) {
      std::string why;
      ASSERT_TRUE(setuptest::IsSafeFolder(f, why)) << why;
    }
    // Quick Launch is created before its check because IsSafeFolder passes over levels that don't
    // exist; once made, each level is really looked at.
    SHCreateDirectoryExW(nullptr, quickLaunch.c_str(), nullptr);
    std::string why;
    ASSERT_TRUE(setuptest::IsSafeFolder(quickLaunch, why)) << why;
    Clean();
  }
  void TearDown() override {
    Clean();
    InstallWorker::FailAt = Fault::None;
    InstallWorker::SystemHasGdiplus = saveGdiplus;
    StepInstall::CheckpointHook = nullptr;
    // The sentinels are compared after Clean, so the deletions of the cleanup are covered as well
    // as those of the test.
    EXPECT_EQ(sentinels.Changes(), "") << "the sentinel trees changed";
    CoUninitialize();
  }
  // Tests also call this between their cases. It removes Programs Here and not just dest below it,
  // so that a run has to create both levels and record both.
  void Clean() {
    testsupport::RemoveTree(root + L"\\Programs Here");
    testsupport::RemoveTree(programs + L"\\" + Group);
    DeleteFileW(DesktopLink().c_str());
    DeleteFileW(QuickLaunchLink().c_str());
    // SHDeleteKeyW removes the subkeys too, which is needed for the Extra\Deeper key that
    // InstallEarlier adds.
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, KeyPath().c_str());
  }

  std::wstring KeyPath() { return std::wstring(InstallWorker::UninstallKey) + L"\\" + Product; }
  std::wstring GroupFolder() { return programs + L"\\" + Group; }
  std::wstring DesktopLink() { return desktop + L"\\" + Product + L".lnk"; }
  std::wstring QuickLaunchLink() { return quickLaunch + L"\\" + Product + L".lnk"; }

  // Runs the worker as page 7 would, without the pauses; the page's error text.
  std::wstring Install(const Options& o, Fault fault = Fault::None, bool cancel = false) {
    // InstallInfo is a single shared object, so every option is set on each run; one left out
    // would carry over from the run before.
    setup::InstallInfo* info = setup::InstallInfo::Instance();
    info->SetDestFolder(dest.c_str());
    info->SetAllUsers(true);
    info->SetStartMenuFolder(Group);
    info->SetCreateStartMenuFolder(o.startMenu);
    info->SetDesktopIcon(o.desktop);
    info->SetQuickLaunchIcon(o.quickLaunch);
    // A lambda without captures converts to the plain function pointer the worker holds. Without
    // gdiplusMissing the saved pointer goes back in, undoing the replacement of an earlier run.
    InstallWorker::SystemHasGdiplus = o.gdiplusMissing ? [] { return false; } : saveGdiplus;
    InstallWorker::FailAt = fault;
    RefPtr<setup::StepInstall> step;
    step.Attach(new setup::StepInstall());
    step->StepDelay = 0;
    // The request is made before Run, so the worker meets it already pending.
    if (cancel) step->RequestCancel();
    InstallWorker(*step).Run();
    // The fault is cleared at once, so that it can't reach a later run in the same test.
    InstallWorker::FailAt = Fault::None;
    // Empty text means the run reported no error. A cancelled run gives empty text too, so callers
    // that cancel must look at State to tell the two apart.
    return step->ErrorText.Text();
  }

  // Everything an installation may change: the folders' trees, the links and the entry's values.
  std::map<std::wstring, std::string> State() {
    auto state = setuptest::Snapshot(root);
    auto group = setuptest::Snapshot(GroupFolder());
    state.insert(group.begin(), group.end());
    // Snapshot lists only what lies below its root, so an empty group folder and a missing one
    // would look the same. This separate entry tells them apart.
    state[GroupFolder()] = GetFileAttributesW(GroupFolder().c_str()) == INVALID_FILE_ATTRIBUTES ? "none" : "folder";
    // The links lie in shared folders outside the test's root, so just these two files are hashed;
    // an absent link is recorded as "missing".
    for (const std::wstring& link : {DesktopLink(), QuickLaunchLink()}) state[link] = setuptest::FileHash(link);
    // The reg: prefix keeps registry names from colliding with the file paths in the same map.
    AddKey(state, KeyPath(), L"reg:");
    return state;
  }
  // The entry's values and its subkeys' values, by their paths below it.
  static void AddKey(std::map<std::wstring, std::string>& state, const std::wstring& path, const std::wstring& prefix) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD i = 0;; ++i) {
      wchar_t name[256];
      BYTE data[4096];
      // Both lengths are in and out parameters that each call overwrites with the actual size, so
      // they have to be set anew for every value.
      DWORD nameLength = 256, size = sizeof(data), type = 0;
      if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
      state[prefix + name] = std::to_string(type) + ":" + std::string(reinterpret_cast<char*>(data), size);
    }
    for (DWORD i = 0;; ++i) {
      wchar_t name[256];
      DWORD nameLength = 256;
      if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      // The subkey gets an entry of its own, so one without values still counts in the comparison.
      state[prefix + name + L"\\"] = "key";
      AddKey(state, path + L"\\" + name, prefix + name + L"\\");
    }
    RegCloseKey(key);
  }
  // An earlier installation whose entry has gained a subkey of its own since, and files changed
  // and added in its folder.
  void InstallEarlier() {
    ASSERT_EQ(Install({"earlier", true, true, false, false}), L"");
    // The changed bytes differ from the file the setup carries. A rollback that put the carried
    // file back instead of the kept one would therefore be noticed.
    testsupport::WriteFileBytes(dest + L"\\korvx.exe", "the earlier program");
    testsupport::WriteFileBytes(dest + L"\\notes.txt", "the user's own file");
    HKEY sub = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (KeyPath() + L"\\Extra\\Deeper").c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &sub, nullptr),
              ERROR_SUCCESS);
    // The size is in bytes and includes the zero: (3 + 1) * 2 = 8.
    RegSetValueExW(sub, L"Kept", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"yes"), 8);
    RegCloseKey(sub);
  }

  std::wstring Value(const wchar_t* name, DWORD* type = nullptr) {
    wchar_t text[1024] = L"";
    DWORD size = sizeof(text), t = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, KeyPath().c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &t, text, &size) != ERROR_SUCCESS)
      return L"<none>";
    if (type) *type = t;
    return text;
  }

  // Loads the link through the shell and expects target as both its program and its icon, with
  // dest as the working folder. That holds for the uninstaller's link too.
  void ExpectLink(const std::wstring& link, const std::wstring& target) {
    IShellLinkW* shell = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, reinterpret_cast<void**>(&shell)), S_OK);
    IPersistFile* file = nullptr;
    shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Load(link.c_str(), STGM_READ), S_OK) << N(link);
    file->Release();
    wchar_t path[MAX_PATH] = L"", folder[MAX_PATH] = L"", icon[MAX_PATH] = L"";
    // Starts at -1 so that the later check for 0 can't pass on a value nobody wrote.
    int index = -1;
    shell->GetPath(path, MAX_PATH, nullptr, 0);
    shell->GetWorkingDirectory(folder, MAX_PATH);
    shell->GetIconLocation(icon, MAX_PATH, &index);
    shell->Release();
    EXPECT_EQ(_wcsicmp(path, target.c_str()), 0) << N(link) << " -> " << N(path);
    EXPECT_EQ(_wcsicmp(folder, dest.c_str()), 0) << N(folder);
    EXPECT_EQ(_wcsicmp(icon, target.c_str()), 0) << N(icon);
    EXPECT_EQ(index, 0);
  }

  // As a member this is built before SetUp runs, so its snapshot is older than anything the
  // fixture does.
  setuptest::Sentinels sentinels;
  // Taken when the fixture is constructed, before Install can replace the pointer.
  bool (*saveGdiplus)() = InstallWorker::SystemHasGdiplus;
  std::wstring root, dest, programs, desktop, quickLaunch;
};

// Each row starts from a cleaned system and is checked on four sides: files, links, registry entry
// and record. Things that were not chosen must be absent, not merely unchecked.
TEST_F(InstallTest, EachSetOfOptionsWritesItsFilesLinksAndEntry) {
  const Options cases[] = {
      {"everything", true, true, true, true},
      {"files only", false, false, false, false},
      {"start menu and desktop", true, true, false, false},
  };
  std::vector<std::wstring> outputs = BuildOutputs();
  // The loop below uses the same index for Names, which has seven entries, so another count would
  // pair wrong files or run past the end.
  ASSERT_EQ(outputs.size(), 7u);
  for (const Options& o : cases) {
    SCOPED_TRACE(o.name);
    Clean();
    EXPECT_EQ(Install(o), L"");
    for (size_t i = 0; i < outputs.size(); ++i) {
      std::string built = setuptest::FileHash(outputs[i]);
      // Without this check a missing build output and a missing installed file would both hash to
      // "missing" and compare as equal.
      ASSERT_NE(built, "missing") << N(outputs[i]);
      EXPECT_EQ(setuptest::FileHash(dest + L"\\" + Names[i]), built) << N(Names[i]);
    }
    EXPECT_EQ(GetFileAttributesW((dest + L"\\Gdiplus.dll").c_str()) != INVALID_FILE_ATTRIBUTES, o.gdiplusMissing);
    if (o.gdiplusMissing) {
      EXPECT_EQ(testsupport::ReadFileBytes(dest + L"\\Gdiplus.dll").substr(0, 9), "stand-in ");
    }

    std::wstring korvx = dest + L"\\korvx.exe";
    if (o.startMenu) {
      ExpectLink(GroupFolder() + L"\\" + Product + L".lnk", korvx);
      ExpectLink(GroupFolder() + L"\\Uninstall.lnk", dest + L"\\uninstall.exe");
    }
    EXPECT_EQ(GetFileAttributesW(GroupFolder().c_str()) != INVALID_FILE_ATTRIBUTES, o.startMenu);
    if (o.desktop) ExpectLink(DesktopLink(), korvx);
    EXPECT_EQ(GetFileAttributesW(DesktopLink().c_str()) != INVALID_FILE_ATTRIBUTES, o.desktop);
    if (o.quickLaunch) ExpectLink(QuickLaunchLink(), korvx);
    EXPECT_EQ(GetFileAttributesW(QuickLaunchLink().c_str()) != INVALID_FILE_ATTRIBUTES, o.quickLaunch);

    DWORD type = 0;
    EXPECT_EQ(Value(L"DisplayName", &type), Product);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // The path contains the space of Programs Here, so the command has to be stored in quotes.
    EXPECT_EQ(Value(L"UninstallString", &type), L"\"" + dest + L"\\uninstall.exe\"");
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // Without a start menu group this value exists and is empty, whereas the two shortcut values
    // below are not written at all when their icon isn't chosen.
    EXPECT_EQ(Value(L"StartMenuFolder"), o.startMenu ? GroupFolder() : L"");
    EXPECT_EQ(Value(L"InstallationFolder"), dest);
    EXPECT_EQ(Value(L"DesktopShortcut"), o.desktop ? DesktopLink() : L"<none>");
    EXPECT_EQ(Value(L"QuickLaunchShortcut"), o.quickLaunch ? QuickLaunchLink() : L"<none>");

    InstallManifest manifest;
    Result loaded;
    manifest.Load(loaded, String((dest + L"\\install.log").c_str()));
    EXPECT_EQ(loaded.status, Result::StatusSuccess);
    for (const wchar_t* name : Names)
      EXPECT_TRUE(manifest.Contains(InstallManifest::KindFile, String((dest + L"\\" + name).c_str()))) << N(name);
    // The record must list itself as well as the program's files.
    EXPECT_TRUE(manifest.Contains(InstallManifest::KindFile, String((dest + L"\\install.log").c_str())));
    EXPECT_TRUE(manifest.Contains(InstallManifest::KindFolder, String((root + L"\\Programs Here").c_str())));
    EXPECT_TRUE(manifest.Contains(InstallManifest::KindFolder, String(dest.c_str())));
    EXPECT_EQ(manifest.Contains(InstallManifest::KindFolder, String(GroupFolder().c_str())), o.startMenu);
    EXPECT_EQ(manifest.Contains(InstallManifest::KindLink, String(DesktopLink().c_str())), o.desktop);
    // Nothing of the run's own stays behind: no temporary or kept-aside file.
    for (auto& item : setuptest::Snapshot(dest))
      EXPECT_EQ(item.first.find(L'~'), std::wstring::npos) << N(item.first);
  }
}

// A new profile has no Quick Launch folder: the setup makes it for the icon and records the icon,
// not the shell's folder; a run that fails later takes the folder away again.
TEST_F(InstallTest, AMissingQuickLaunchFolderIsMadeForItsIcon) {
  const struct {
    const char* name;
    Fault fault;
  } cases[] = {{"installed", Fault::None}, {"failed later", Fault::Registry}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    // SetUp has made this folder, so it is removed for each row to get back to the state of a new
    // profile.
    testsupport::RemoveTree(quickLaunch);
    ASSERT_FALSE(PathIsDirectoryW(quickLaunch.c_str()));
    bool ok = c.fault == Fault::None;
    // Error text must be empty exactly when no fault was set. In the second row the fault comes at
    // the registry, and the folder must be gone again afterwards.
    EXPECT_EQ(Install({"quick launch only", false, false, true, false}, c.fault).empty(), ok);
    EXPECT_EQ(PathIsDirectoryW(quickLaunch.c_str()) != FALSE, ok);
    EXPECT_EQ(Value(L"QuickLaunchShortcut"), ok ? QuickLaunchLink() : L"<none>");
    if (!ok) continue;
    ExpectLink(QuickLaunchLink(), dest + L"\\korvx.exe");
    InstallManifest manifest;
    Result loaded;
    manifest.Load(loaded, String((dest + L"\\install.log").c_str()));
    EXPECT_TRUE(manifest.Contains(InstallManifest::KindLink, String(QuickLaunchLink().c_str())));
    EXPECT_FALSE(manifest.Contains(InstallManifest::KindFolder, String(quickLaunch.c_str())));
  }
  // Puts the folder back after the failed row, so that the test leaves it as SetUp had made it.
  SHCreateDirectoryExW(nullptr, quickLaunch.c_str(), nullptr);
}

// The second run asks for less than the first. The registry entry must then describe only the
// second run, while the record must still cover what the first one left behind.
TEST_F(InstallTest, AReinstallWithFewerOptionsReplacesTheEntryAndKeepsTheRecord) {
  ASSERT_EQ(Install({"all", true, true, true, false}), L"");
  // Different bytes are put in place first, so the hash check below shows that the second run
  // really replaced the file.
  testsupport::WriteFileBytes(dest + L"\\korvx.exe", "an older program");
  ASSERT_EQ(Install({"fewer", true, false, false, false}), L"");
  EXPECT_EQ(setuptest::FileHash(dest + L"\\korvx.exe"), setuptest::FileHash(BuildOutputs()[0]));
  EXPECT_EQ(Value(L"DesktopShortcut"), L"<none>");
  EXPECT_EQ(Value(L"QuickLaunchShortcut"), L"<none>");
  InstallManifest manifest;
  Result loaded;
  manifest.Load(loaded, String((dest + L"\\install.log").c_str()));
  // The first run's desktop link is still there, so the record keeps it for the uninstaller.
  EXPECT_TRUE(manifest.Contains(InstallManifest::KindLink, String(DesktopLink().c_str())));
  // The second run found this folder already there, so its entry can only have been carried over
  // from the first run's record.
  EXPECT_TRUE(manifest.Contains(InstallManifest::KindFolder, String((root + L"\\Programs Here").c_str())));
}

// Every fault is tried twice, on a clean system and over an earlier installation, which makes 20
// runs. Each compares State before and after, so one leftover file, link or registry value is
// enough to fail it.
TEST_F(InstallTest, AFailureAtAnyStepLeavesDiskAndRegistryAsBefore) {
  struct Case {
    const char* name;
    Fault fault;
    bool cancel;
    const wchar_t* text;  // null: the folder's "Cannot create directory" text
    bool startMenuText;
  } cases[] = {
      {"folder", Fault::Folder, false, nullptr, false},
      {"resource", Fault::Resource, false, InstallError, false},
      {"open", Fault::Open, false, CloseApps, false},
      {"write", Fault::Write, false, InstallError, false},
      {"close", Fault::Close, false, InstallError, false},
      {"start menu folder", Fault::StartMenuFolder, false, nullptr, true},
      {"shortcut", Fault::Shortcut, false, InstallError, false},
      {"registry", Fault::Registry, false, InstallError, false},
      {"putting in place", Fault::Commit, false, InstallError, false},
      {"cancel", Fault::None, true, L"", false},
  };
  // With everything chosen, the run goes through all the optional steps, so each fault in the
  // table has its step.
  Options all{"all", true, true, true, true};
  for (bool earlier : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (earlier ? " over an earlier installation" : " on a clean system"));
      Clean();
      if (earlier) InstallEarlier();
      if (HasFatalFailure()) return;
      // Taken after InstallEarlier, so the changed program, the added file and the extra subkey
      // belong to what must come back.
      auto before = State();
      std::wstring text = Install(all, c.fault, c.cancel);
      // The folder messages contain a path and are put together here: the group folder for the
      // start menu fault, dest for the folder fault.
      std::wstring expected = c.text ? c.text : L"Cannot create directory \"" + (c.startMenuText ? GroupFolder() : dest) + L"\"!";
      EXPECT_EQ(text, expected);
      auto after = State();
      EXPECT_EQ(after, before);
      // Names the entries that are new or differ, which is easier to read than two whole maps. An
      // entry that vanished shows only in the comparison above.
      if (after != before)
        for (auto& e : after)
          if (!before.count(e.first) || before[e.first] != e.second) ADD_FAILURE() << "changed: " << N(e.first);
    }
  }
}

// The closing question's Yes, at any point between the steps of a run over an earlier installation,
// puts everything back, the old entry with its subkeys included; a cancel after the last step is
// refused and the installation stands.
TEST_F(InstallTest, ACancelAtAnyPointBeforeTheEndPutsEverythingBack) {
  // The hook is a lambda without captures, so it shares its counters with the test through
  // statics. They are assigned before each use and don't rely on their first values.
  static int cancelAt, reached;
  static bool lateRefused;
  static bool late;
  // Counts the checkpoints of a run and requests the cancel at number cancelAt. The one after the
  // commit isn't counted; it serves only the late request at the end of the test.
  StepInstall::CheckpointHook = [](StepInstall& step, StepInstall::Checkpoint where) {
    if (where == StepInstall::Checkpoint::AfterCommit) {
      if (late) lateRefused = !step.RequestCancel();
      return;
    }
    if (++reached == cancelAt) step.RequestCancel();
  };
  Options all{"all", true, true, true, true};
  int points = 0;
  // The loop finds the number of checkpoints by itself. If a run has N of them, cancelAt = N + 1
  // is never reached, the run completes with reached = N, and the loop ends there.
  for (cancelAt = 1;; ++cancelAt) {
    SCOPED_TRACE("cancelled at point " + std::to_string(cancelAt));
    Clean();
    // The earlier installation passes the same hook. Starting far below zero keeps the count from
    // meeting cancelAt, so that run isn't cancelled; the count starts at 0 for the run under test.
    reached = -1000;
    late = false;
    InstallEarlier();
    if (HasFatalFailure()) break;
    auto before = State();
    reached = 0;
    // Both a cancelled and a completed run give empty text, so the count below decides which of
    // the two this was.
    EXPECT_EQ(Install(all), L"");
    if (reached < cancelAt) {
      // Past every point: this run was not cancelled.
      points = reached;
      break;
    }
    auto after = State();
    EXPECT_EQ(after, before);
    if (after != before)
      for (auto& e : after)
        if (!before.count(e.first) || before[e.first] != e.second) ADD_FAILURE() << "changed: " << N(e.first);
  }
  // Every file, the folder groups, the registry, the record and the commit.
  EXPECT_GE(points, 13);

  Clean();
  // Again too low to meet cancelAt, so the only request in this run is the one after the commit.
  reached = -1000;
  late = true;
  lateRefused = false;
  EXPECT_EQ(Install(all), L"");
  StepInstall::CheckpointHook = nullptr;
  // RequestCancel returns false when it refuses, and the hook stores the opposite. The checks
  // after this confirm that the files, the entry and the desktop link stayed.
  EXPECT_TRUE(lateRefused);
  EXPECT_EQ(setuptest::FileHash(dest + L"\\korvx.exe"), setuptest::FileHash(BuildOutputs()[0]));
  EXPECT_EQ(Value(L"InstallationFolder"), dest);
  EXPECT_NE(setuptest::FileHash(DesktopLink()), "missing");
}

// A folder that cannot be made also brings the administrator message on Windows 6.0 only, where
// the usual cause is a run without elevation; the page's own error follows in both.
TEST_F(InstallTest, AFolderThatCannotBeMadeAddsTheAdministratorMessageOnWindows60) {
  static int shown;
  auto saveShow = InstallWorker::ShowAdminMessage;
  // The version data is static and shared by the process, so it is saved here and restored below.
  // The loop uses only EXPECT checks, so a mismatch doesn't skip the restoring.
  auto saveInfo = WinVersion::Info;
  bool saveFilled = WinVersion::Filled;
  InstallWorker::ShowAdminMessage = [] { ++shown; };
  struct Case {
    DWORD major, minor;
    Fault fault;
    int messages;
  } cases[] = {{6, 0, Fault::Folder, 1}, {6, 1, Fault::Folder, 0}, {5, 1, Fault::Folder, 0}, {6, 0, Fault::StartMenuFolder, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + (c.fault == Fault::Folder ? " folder" : " group"));
    Clean();
    WinVersion::Info.dwPlatformId = VER_PLATFORM_WIN32_NT;
    WinVersion::Info.dwMajorVersion = c.major;
    WinVersion::Info.dwMinorVersion = c.minor;
    WinVersion::Filled = true;
    shown = 0;
    std::wstring text = Install({"all", true, true, true, true}, c.fault);
    EXPECT_EQ(shown, c.messages);
    // Only the beginning is compared, because the path that follows differs between the two
    // faults.
    EXPECT_EQ(text.rfind(L"Cannot create directory \"", 0), 0u) << text;
  }
  WinVersion::Info = saveInfo;
  WinVersion::Filled = saveFilled;
  InstallWorker::ShowAdminMessage = saveShow;
  Clean();
}

TEST_F(InstallTest, ARunningProgramInTheFolderStopsTheRunWithNothingChanged) {
  ASSERT_EQ(Install({"earlier", true, false, false, false}), L"");
  auto before = State();
  setuptest::RunningCopy running(dest + L"\\korvx.exe");
  ASSERT_TRUE(running.Running());
  // The state was taken before the copy was started at this path, so its hash is renewed; all
  // other entries must still match the earlier installation.
  before[dest + L"\\korvx.exe"] = setuptest::FileHash(dest + L"\\korvx.exe");
  // This run asks for two icons the earlier one didn't have, so a run that stopped only halfway
  // could be recognised by a new link.
  EXPECT_EQ(Install({"again", true, true, true, false}), CloseApps);
  EXPECT_EQ(State(), before);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new setuptest::SetupEnvironment());
  return RUN_ALL_TESTS();
}

// The library pieces the setup and the uninstaller stand on, on the real system: the process list
// against a running program, custom resources of this test program, shell links, registry trees
// and the rich-text view.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "SetupEnvironment.h"
#include "SetupTestSupport.h"
#include "controls/RichEditCtrl.h"
#include "foundation/FileSystem.h"
#include "foundation/ProcessesManager.h"
#include "foundation/RegKey.h"
#include "foundation/SpecFolderList.h"
#include "gui/Form.h"
#include "gui/resources/ResourceManager.h"
#include "shell/app/AdminRights.h"
#include "support/Pump.h"
#include "support/Sandbox.h"

namespace {

using setuptest::RunningCopy;

// The string is taken by value, so the upper-casing works on a private copy. CharUpperBuffW gets
// an explicit length and changes the characters in place; an empty string passes length 0 and
// comes back empty.
std::wstring Upper(std::wstring s) {
  CharUpperBuffW(&s[0], static_cast<DWORD>(s.size()));
  return s;
}

// One program is started from a fresh folder, and FindByPath is asked for that path and for near
// misses. The misses share the file name, the folder or the beginning of the path, so a lookup by
// name or by prefix would fail a row.
TEST(ProcessesTest, FindByPathMatchesTheWholePathInAnyCase) {
  std::wstring folder = testsupport::FreshDir(L"setup-processes");
  std::wstring other = testsupport::FreshDir(L"setup-processes-other");
  std::wstring path = folder + L"\\korvx.exe";
  ProcessesManager* processes = ProcessesManager::Instance();
  ASSERT_NE(processes, nullptr);
  {
    RunningCopy running(path);
    ASSERT_TRUE(running.Running());
    struct Case {
      const char* name;
      std::wstring path;
      bool found;
    } cases[] = {
        {"its own path", path, true},
        {"its path in other case", Upper(path), true},
        {"the same name in another folder", other + L"\\korvx.exe", false},
        {"its folder only", folder, false},
        {"a longer path", path + L"x", false},
    };
    // The same process list serves every row while the copy is still running, so a null result
    // comes from the comparison and not from a program that has ended.
    for (const Case& c : cases) {
      ProcessInfo* info = processes->FindByPath(String(c.path.c_str()));
      EXPECT_EQ(info != nullptr, c.found) << c.name;
    }
    // The copy must be stopped before the lookup below, which expects the same list object to have
    // dropped it.
    running.Stop();
  }
  EXPECT_EQ(processes->FindByPath(String(path.c_str())), nullptr) << "an ended process is gone";
  // After a lookup the list may hold only entries marked Seen; a stale entry left from the earlier
  // lookups would show up here.
  for (int i = 0; i < processes->Processes.Count_Get(); ++i) EXPECT_TRUE(processes->Processes[i]->Seen);
}

// One buffer and one Result go through a success and then two failures. The buffer therefore still
// holds the licence when the first failure starts, and size 0 afterwards shows that the failed
// load emptied it.
TEST(ResourceDataTest, CopiesTheBytesOrFailsWithAnEmptyBuffer) {
  ValueBuffer<unsigned char, uint32_t> data;
  Result r;
  ResourceManager::LoadResourceData(r, data, 130, L"file_rtf");
  ASSERT_EQ(r.status, Result::StatusSuccess);
  // The string is built from the reported size and not up to a zero, so an extra or a lost byte at
  // the end would make the comparison fail.
  std::string bytes(reinterpret_cast<const char*>(data.Data_Get()), data.Size_Get());
  EXPECT_EQ(bytes, "{\\rtf1\\ansi The test licence.\\par}");
  struct Case {
    const char* name;
    unsigned id;
  } failures[] = {{"missing id", 131}, {"size 0", 132}};
  for (const Case& c : failures) {
    ResourceManager::LoadResourceData(r, data, c.id, L"file_rtf");
    EXPECT_EQ(r.status, Result::StatusError) << c.name;
    // A count of exactly one on the second failure as well shows that reasons from the call before
    // don't pile up in the reused Result. It has to be an ASSERT because the next line reads
    // reasons[0].
    ASSERT_EQ(r.reasons.Count_Get(), 1) << c.name;
    EXPECT_STREQ(r.reasons[0]->text.Text(), L"Can't load resource") << c.name;
    EXPECT_EQ(data.Size_Get(), 0u) << c.name;
  }
}

// The link is written by FileSystem but read back through the shell's own IShellLinkW and
// IPersistFile, so a mistake in the writer can't be hidden by the same mistake in a reader.
TEST(ShortcutTest, WritesALinkTheShellReadsBackAndFailsInAMissingFolder) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)) || true);
  std::wstring folder = testsupport::FreshDir(L"setup-links");
  std::wstring link = folder + L"\\Korvane.lnk";
  std::wstring target = folder + L"\\korvx.exe";
  // The target only has to exist as a file; it is never started, so two bytes are enough.
  testsupport::WriteFileBytes(target, "MZ");
  Result r;
  FileSystem::Instance()->CreateShortcut(r, link.c_str(), target.c_str(), folder.c_str(), L"/x", 0, SW_SHOWNORMAL,
                                          target.c_str(), 0);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  IShellLinkW* shell = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                         reinterpret_cast<void**>(&shell))));
  IPersistFile* file = nullptr;
  ASSERT_TRUE(SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
  ASSERT_TRUE(SUCCEEDED(file->Load(link.c_str(), STGM_READ)));
  wchar_t text[MAX_PATH] = {};
  shell->GetPath(text, MAX_PATH, nullptr, 0);
  // Paths are compared in upper case because their letter case carries no meaning on Windows and
  // need not come back as it was written.
  EXPECT_EQ(Upper(text), Upper(target));
  shell->GetWorkingDirectory(text, MAX_PATH);
  EXPECT_EQ(Upper(text), Upper(folder));
  shell->GetArguments(text, MAX_PATH);
  EXPECT_STREQ(text, L"/x");
  file->Release();
  shell->Release();

  // The folder named missing is never created. The Result still says success from the first call,
  // so the error below must come from this one, and no file may appear at the path.
  std::wstring missing = folder + L"\\missing\\Korvane.lnk";
  FileSystem::Instance()->CreateShortcut(r, missing.c_str(), target.c_str(), folder.c_str(), L"", 0, SW_SHOWNORMAL,
                                          target.c_str(), 0);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(GetFileAttributesW(missing.c_str()), INVALID_FILE_ATTRIBUTES);
  CoUninitialize();
}

// Everything happens below one test key in HKEY_CURRENT_USER, which the last lines remove again
// through its parent key.
TEST(RegistryTest, StringValuesKeepTheirZeroAndTreesGoWhole) {
  const wchar_t* base = L"Software\\KorvaneTests\\SetupRegistry";
  Result r;
  RegKey key;
  key.Create(r, RegKey::CurrentUser, base);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  key.SetStringValue(r, L"InstallLocation", L"S:\\Korvane");
  ASSERT_EQ(r.status, Result::StatusSuccess);
  DWORD type = 0, bytes = 0;
  // A null data pointer asks only for the type and the size. The text has 10 characters, so with
  // its zero the size must be (10 + 1) * 2 = 22 bytes.
  ASSERT_EQ(RegQueryValueExW(key.Handle_Get(), L"InstallLocation", nullptr, &type, nullptr, &bytes), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(bytes, (wcslen(L"S:\\Korvane") + 1) * sizeof(wchar_t)) << "the stored size holds the zero";

  RegKey child;
  child.Create(r, key, L"Tree\\Deeper");
  child.SetStringValue(r, L"Name", L"value");
  child.Close();
  key.DeleteKeyTree(r, L"Tree");
  EXPECT_EQ(r.status, Result::StatusSuccess);
  child.Open(r, key, L"Tree", KEY_READ);
  EXPECT_EQ(r.status, Result::StatusError) << "the subkey went with everything below it";
  // The first call has already removed Tree, so deleting it again must report an error and not
  // pass quietly.
  key.DeleteKeyTree(r, L"Tree");
  EXPECT_EQ(r.status, Result::StatusError) << "a missing subkey is an error";

  // This key was never created or opened. Writing through it and deleting below it must both fail
  // through the Result.
  RegKey closed;
  closed.SetStringValue(r, L"Name", L"value");
  EXPECT_EQ(r.status, Result::StatusError);
  closed.DeleteKeyTree(r, L"Tree");
  EXPECT_EQ(r.status, Result::StatusError);
  key.Close();
  RegKey parent;
  parent.Open(r, RegKey::CurrentUser, L"Software\\KorvaneTests", KEY_ALL_ACCESS);
  parent.DeleteKeyTree(r, L"SetupRegistry");
  EXPECT_EQ(r.status, Result::StatusSuccess);
}

// The control is checked from the library it loads to the text its window holds. The order
// matters: text given before the handle exists isn't shown, so it is given again afterwards.
TEST(RichEditTest, ShowsTheTextOfRtfReadOnlyFromTheSystemsLibrary) {
  HMODULE library = RichEditCtrl::Library_Get();
  ASSERT_NE(library, nullptr);
  wchar_t loaded[MAX_PATH] = {}, system[MAX_PATH] = {};
  GetModuleFileNameW(library, loaded, MAX_PATH);
  GetSystemDirectoryW(system, MAX_PATH);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test: the library's path must begin with the system folder.
  EXPECT_EQ(Upper(loaded).rfind(Upper(system), 0), 0u) << "riched20 comes from the system folder";

  RefPtr<Form> form;
  form.Attach(new Form());
  form->SetBounds(100, 100, 500, 400);
  form->Create();
  RefPtr<RichEditCtrl> view;
  view.Attach(new RichEditCtrl());
  view->SetStyle(view->Style_Get() | ES_READONLY | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL);
  const char rtf[] = "{\\rtf1\\ansi {\\b Terms} of use\\par No warranty.\\par}";
  // sizeof counts the literal's closing zero, so one is taken off to pass only the RTF bytes.
  view->SetRtf(rtf, sizeof(rtf) - 1);  // before the window: kept, not shown
  view->Parent_Set(form);
  view->EnsureHandle();
  view->SetBounds(10, 10, 380, 280);
  view->SetVisible(true);
  EXPECT_EQ(GetWindowTextLengthW(view->Handle_Get()), 0);
  view->SetRtf(rtf, sizeof(rtf) - 1);
  wchar_t text[256] = {};
  GetWindowTextW(view->Handle_Get(), text, 256);
  std::wstring shown(text);
  // The source splits this phrase with a bold group around its first word. Finding it in one
  // piece, and no rtf1 further down, shows that the RTF was interpreted and not displayed as plain
  // text.
  EXPECT_NE(shown.find(L"Terms of use"), std::wstring::npos);
  EXPECT_NE(shown.find(L"No warranty."), std::wstring::npos);
  EXPECT_EQ(shown.find(L"rtf1"), std::wstring::npos);
  EXPECT_TRUE(GetWindowLongW(view->Handle_Get(), GWL_STYLE) & ES_READONLY);
  // The character goes straight to the control, without keyboard focus or a message loop, and the
  // text is read again right after it.
  view->SendMessage(WM_CHAR, L'x', 0);
  GetWindowTextW(view->Handle_Get(), text, 256);
  EXPECT_EQ(std::wstring(text), shown) << "typing changes nothing";
  form->DestroyHandle();
}

TEST(AdminRightsTest, WineRunsTheTestsAsAnAdministratorAndTheQuickLaunchFolderIsBelowAppData) {
  // The installation tests write below HKEY_LOCAL_MACHINE and into the common folders, which takes
  // administrator rights.
  EXPECT_TRUE(IsUserAdmin());
  String quick = SpecFolderList::GetQuickLaunchFolder();
  EXPECT_NE(std::wstring(quick.Text()).find(L"\\Microsoft\\Internet Explorer\\Quick Launch"), std::wstring::npos);
}

}  // namespace

// The environment has to be registered before RUN_ALL_TESTS, which sets it up ahead of the first
// test. GoogleTest takes ownership of the object, so nothing deletes it here.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new setuptest::SetupEnvironment());
  return RUN_ALL_TESTS();
}

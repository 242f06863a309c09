// Program instances and their temporary folders: ids, the instance mutex, the clean-up of folders
// left by ended instances and free temporary names.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "ProcessHelperClient.h"
#include "foundation/AppInstanceList.h"
#include "foundation/FileLinks.h"
#include "foundation/FileSystem.h"
#include "foundation/Holder.h"
#include "foundation/Mutex.h"
#include "foundation/TempFilesManager.h"
#include "support/Sandbox.h"

namespace {

bool PathExists(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring Hex8(uint32_t n) {
  wchar_t buf[16];
  swprintf(buf, 16, L"%08X", n);
  return buf;
}

TEST(AppInstanceList, IdsAlwaysHaveEightDigits) {
  struct Case {
    uint64_t time;
    uint32_t id;
  } cases[] = {
      {0x12345678u, 0x12345678u},               // already large enough
      {0xABCD00004000ull, 0x10000000u},          // 0x4000 squared is exactly 0x10000000
      {0x3000u, 0x10003000u},                    // 0x3000 -> 0x09000000 -> 0: forced top digit
      {0u, 0x10000000u},                         // squaring 0 never grows: forced top digit
      {1u, 0x10000001u},                         // nor does 1
      {0x10000u, 0x10010000u},                   // squares to 2^32, that is 0
  };
  for (const Case& c : cases) {
    uint32_t id = AppInstanceList::IdFromTime(c.time);
    EXPECT_GE(id, 0x10000000u) << std::hex << c.time;
    EXPECT_EQ(id, c.id) << std::hex << c.time;
  }
}

uint64_t g_fixedTime = 0;
uint64_t FixedClock() { return g_fixedTime; }

TEST(AppInstanceList, HoldsItsMutexForItsLifeAndDrawsAgainWhenTaken) {
  g_fixedTime = 0x01D00000B0000000ull | GetCurrentProcessId();
  String taken = String(Hex8(AppInstanceList::IdFromTime(g_fixedTime)).c_str());
  {
    // Another copy that drew the same id at the same moment holds it already.
    helperprocess::MutexHolder other(std::wstring(taken.Text()));
    ASSERT_TRUE(other.Start());
    EXPECT_TRUE(AppInstanceList::IsRunning(taken.Text()));
    RefPtr<AppInstanceList> list;
    list.Attach(new AppInstanceList(&FixedClock));
    std::wstring id = list->InstanceId_Get().Text();
    EXPECT_NE(id, std::wstring(taken.Text()));
    ASSERT_EQ(id.size(), 8u);
    EXPECT_EQ(id.find_first_not_of(L"0123456789ABCDEF"), std::wstring::npos) << id;
    EXPECT_EQ(Hex8(list->Id_Get()), id);
    EXPECT_TRUE(AppInstanceList::IsRunning(id.c_str()));
    // A second process sees the mark and cannot take it while this instance lives.
    EXPECT_EQ(helperprocess::RunHelper(L"wait-mutex " + id + L" 100"), 2);
    list.Release();
    EXPECT_FALSE(AppInstanceList::IsRunning(id.c_str()));
    EXPECT_EQ(other.Stop(), 0);
  }
  EXPECT_FALSE(AppInstanceList::IsRunning(taken.Text()));
  EXPECT_FALSE(AppInstanceList::IsRunning(L""));
}

// The temporary folder of these tests is below the sandbox, where setup-links.sh left the folder
// of a dead instance with a link inside.
class TempFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    wchar_t old[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"TMP", old, MAX_PATH);
    if (n > 0 && n < MAX_PATH) _oldTmp = old;
    _temp = testsupport::SandboxRoot() + L"\\h5b-links\\temp";
    ASSERT_TRUE(PathExists(_temp + L"\\KorvTestH5b\\DEADBEEF")) << "setup-links.sh did not run";
    SetEnvironmentVariableW(L"TMP", (_temp + L"\\").c_str());
    fs.Attach(new FileSystem());
    instances.Attach(new AppInstanceList());
  }
  void TearDown() override {
    temp.Release();
    instances.Release();
    fs.Release();
    SetEnvironmentVariableW(L"TMP", _oldTmp.empty() ? nullptr : _oldTmp.c_str());
  }
  std::wstring Product() const { return _temp + L"\\KorvTestH5b"; }

  std::wstring _temp, _oldTmp;
  RefPtr<FileSystem> fs;
  RefPtr<AppInstanceList> instances;
  RefPtr<TempFilesManager> temp;
};

TEST_F(TempFilesTest, StartRemovesFoldersOfEndedInstancesOnly) {
  std::wstring live = Hex8(0xA0000000u | GetCurrentProcessId());
  std::wstring product = Product();
  for (const wchar_t* d : {L"12345678", L"notanid"}) {
    CreateDirectoryW((product + L"\\" + d).c_str(), nullptr);
    testsupport::WriteFileBytes(product + L"\\" + d + L"\\f.txt", "x");
  }
  CreateDirectoryW((product + L"\\" + live).c_str(), nullptr);
  testsupport::WriteFileBytes(product + L"\\" + live + L"\\open.txt", "x");
  testsupport::WriteFileBytes(product + L"\\plain.txt", "x");

  helperprocess::MutexHolder running(live);
  ASSERT_TRUE(running.Start());
  temp.Attach(new TempFilesManager(L"KorvTestH5b"));

  EXPECT_EQ(std::wstring(temp->TempRoot.Text()), _temp);
  EXPECT_EQ(std::wstring(temp->ProductFolder.Text()), product);
  EXPECT_EQ(std::wstring(temp->InstanceFolder.Text()), product + L"\\" + instances->InstanceId_Get().Text());
  EXPECT_TRUE(PathExists(temp->InstanceFolder.Text()));
  EXPECT_TRUE(PathExists(product + L"\\" + live + L"\\open.txt")) << "a running instance's folder was touched";
  EXPECT_TRUE(PathExists(product + L"\\plain.txt")) << "only folders are removed";
  EXPECT_FALSE(PathExists(product + L"\\12345678"));
  EXPECT_FALSE(PathExists(product + L"\\notanid"));
  EXPECT_FALSE(PathExists(product + L"\\DEADBEEF\\left.txt"));
  // The link in the dead folder goes (where the system can remove it safely); its target stays.
  EXPECT_EQ(PathExists(product + L"\\DEADBEEF"), LinksUnsafeToRemove());
  EXPECT_EQ(testsupport::ReadFileBytes(_temp + L"\\..\\targets\\deadfull\\keep.txt"), "keep\n");
  EXPECT_EQ(running.Stop(), 0);
}

TEST_F(TempFilesTest, TempPathsAreFreeNamesInTheInstanceFolder) {
  temp.Attach(new TempFilesManager(L"KorvTestH5b"));
  std::wstring folder = temp->InstanceFolder.Text();
  auto make = [&](const wchar_t* wanted) { return std::wstring(temp->MakeTempFilePath(wanted).Text()); };

  EXPECT_EQ(make(L"report.txt"), folder + L"\\report.txt");
  testsupport::WriteFileBytes(folder + L"\\report.txt", "x");
  EXPECT_EQ(make(L"report.txt"), folder + L"\\report1.txt");
  testsupport::WriteFileBytes(folder + L"\\report1.txt", "x");
  CreateDirectoryW((folder + L"\\report2.txt").c_str(), nullptr);
  EXPECT_EQ(make(L"report.txt"), folder + L"\\report3.txt") << "a folder takes the name too";
  // A name handed out stays taken before anything is written there, in any letter case.
  EXPECT_EQ(make(L""), folder + L"\\file.tmp");
  EXPECT_EQ(make(nullptr), folder + L"\\file1.tmp");
  EXPECT_EQ(make(L"Twice.txt"), folder + L"\\Twice.txt");
  EXPECT_EQ(make(L"TWICE.TXT"), folder + L"\\TWICE1.TXT");
  EXPECT_EQ(make(L"..\\..\\..\\evil.txt"), folder + L"\\evil.txt");
  EXPECT_EQ(make(L"README"), folder + L"\\README");

  // Removing the folder makes the next call create it again.
  fs->DeleteDirectoryTree(folder.c_str());
  ASSERT_FALSE(PathExists(folder));
  EXPECT_EQ(make(L"a.b.c"), folder + L"\\a.b.c");
  EXPECT_TRUE(PathExists(folder));
}

TEST(TempFilesManager, NamesAreReducedToOneSafeComponent) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"plain.txt", L"plain.txt"},
      {L"dir\\sub\\entry.doc", L"entry.doc"},
      {L"dir/sub/entry.doc", L"entry.doc"},
      {L"..\\..\\Windows\\evil.dll", L"evil.dll"},
      {L"C:evil.exe", L"evil.exe"},
      {L"\\\\server\\share\\x.txt", L"x.txt"},
      {L"a<b>c:d\"e|f?g*h.txt", L"defgh.txt"},
      {L"q<u>o\"t|e?s*.txt", L"quotes.txt"},
      {L"tab\there.txt", L"tabhere.txt"},
      {L"trailing. . ", L"trailing"},
      {L"  lead.txt", L"lead.txt"},
      {L"con", L"_con"},
      {L"CON.txt", L"_CON.txt"},
      {L"lpt1.log", L"_lpt1.log"},
      {L"console.txt", L"console.txt"},
      {L"..", L""},
      {L"dir\\", L""},
      {L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::wstring(TempFilesManager::SanitizeFileName(c.in).Text()), std::wstring(c.out)) << c.in;
  }
}

}  // namespace

// Small values and services of the foundation: GUIDs, named mutexes across processes, the
// process-wide defaults and the services that only hold data.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ProcessHelperClient.h"
#include "foundation/ApiSettings.h"
#include "foundation/GlobalDefaults.h"
#include "foundation/Guid.h"
#include "foundation/Holder.h"
#include "foundation/Mutex.h"
#include "foundation/ProcessesManager.h"

namespace {

TEST(Guid, ParsesBareAndBracedFormsAndRejectsTheRest) {
  const GUID shellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  // The first three groups are read as numbers, the last two byte by byte: "9876-fEdCbA012345"
  // fills Data4 with 98 76 FE DC BA 01 23 45, and letter case does not matter.
  const GUID mixed = {0xDEADBEEF, 0xABCD, 0x1234, {0x98, 0x76, 0xFE, 0xDC, 0xBA, 0x01, 0x23, 0x45}};
  struct Case {
    const wchar_t* text;
    bool ok;
    GUID value;
  } cases[] = {
      {L"{000214E6-0000-0000-C000-000000000046}", true, shellFolder},
      {L"000214E6-0000-0000-C000-000000000046", true, shellFolder},
      {L"deadbeef-AbCd-1234-9876-fEdCbA012345", true, mixed},
      {L"000214E6-0000-0000-C000-00000000004g", false, {}},
      {L"000214E6-0000-0000-C000-0000000000046", false, {}},   // 37 characters
      {L"{000214E6-0000-0000-C000-000000000046", false, {}},   // no closing brace
      {L"{000214E6-0000-0000-C000-000000000046)", false, {}},  // 38 characters, wrong brace
      {L"(000214E6-0000-0000-C000-000000000046}", false, {}},
      {L"000214E6+0000-0000-C000-000000000046", false, {}},
      {L"", false, {}},
      {nullptr, false, {}},
  };
  for (const Case& c : cases) {
    // Starting from a non-zero GUID shows that a failed Parse clears Value to zeros instead of
    // keeping the earlier one.
    Guid g(shellFolder);
    EXPECT_EQ(g.Parse(c.text), c.ok) << (c.text ? c.text : L"(null)");
    EXPECT_TRUE(IsEqualGUID(g.Value, c.value)) << (c.text ? c.text : L"(null)");
  }
}

TEST(Mutex, OpensOnlyWhatExistsAndIsSharedWithAnotherProcess) {
  std::wstring name = helperprocess::UniqueName(L"mutex");
  Mutex m;
  EXPECT_FALSE(m.Open(name.c_str()));
  EXPECT_EQ(m.Handle, nullptr);
  // The helper is given the name and a wait in milliseconds. Its exit codes as expected here: 3
  // when the mutex does not exist, 2 when the wait runs out, 0 when it got the mutex.
  EXPECT_EQ(helperprocess::RunHelper(L"wait-mutex " + name + L" 0"), 3) << "the helper found a mutex before it existed";

  ASSERT_TRUE(m.Create(name.c_str(), true));
  EXPECT_NE(m.Handle, nullptr);
  EXPECT_TRUE(m.InitialOwner);
  EXPECT_TRUE(m.Owned);
  EXPECT_EQ(std::wstring(m.Name.Text()), name);
  // Owned here: the other process cannot take it.
  EXPECT_EQ(helperprocess::RunHelper(L"wait-mutex " + name + L" 200"), 2);
  // A mutex is owned by a thread, so this one has to release it before the helper's wait can
  // succeed.
  ASSERT_TRUE(ReleaseMutex(m.Handle));
  EXPECT_EQ(helperprocess::RunHelper(L"wait-mutex " + name + L" 10000"), 0);

  // Creating a name that exists opens it without ownership.
  Mutex second;
  ASSERT_TRUE(second.Create(name.c_str(), true));
  EXPECT_FALSE(second.Owned);
  // Closes only the second handle; the name lives on through m until its own Close below.
  second.Close();
  EXPECT_EQ(second.Handle, nullptr);
  EXPECT_TRUE(second.Name.IsEmpty());

  m.Close();
  EXPECT_FALSE(m.Open(name.c_str())) << "the last handle was closed, so the name is gone";
}

TEST(Mutex, AnotherProcessesMutexIsWaitedFor) {
  std::wstring name = helperprocess::UniqueName(L"held");
  helperprocess::MutexHolder holder(name);
  ASSERT_TRUE(holder.Start());
  Mutex m;
  ASSERT_TRUE(m.Open(name.c_str()));
  // A zero timeout only asks: the holder process owns the mutex, so the wait fails at once.
  EXPECT_EQ(WaitForSingleObject(m.Handle, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(holder.Stop(), 0);
  // WAIT_OBJECT_0 rather than WAIT_ABANDONED shows that the holder released the mutex before its
  // thread ended.
  EXPECT_EQ(WaitForSingleObject(m.Handle, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  // The destructor releases what this thread now owns.
}

TEST(GlobalDefaults, LineBreaksAreCrLf) {
  // Asserted, so that a shorter text ends the test before the indexing below.
  ASSERT_EQ(LineBreak.Length_Get(), 2);
  EXPECT_EQ(LineBreak[0], L'\r');
  EXPECT_EQ(LineBreak[1], L'\n');
  ASSERT_EQ(LineBreakA.Length_Get(), 2);
  EXPECT_STREQ(LineBreakA.Text(), "\r\n");
}

TEST(DataServices, StartEmptyOrOn) {
  RefPtr<ProcessesManager> processes;
  processes.Attach(new ProcessesManager());
  EXPECT_EQ(ProcessesManager::Instance(), processes.Get());
  EXPECT_EQ(processes->Processes.Count_Get(), 0);
  // A size in bytes, not a count of ids.
  EXPECT_EQ(sizeof(processes->ProcessIds), 40000u);
  EXPECT_EQ(processes->ProcessIds[ProcessesManager::MaxProcessIds - 1], 0u);
  RefPtr<ProcessInfo> info;
  info.Attach(new ProcessInfo());
  processes->Processes.Add(info.Get());
  // One reference is info's, the other the list's, so the record outlives the manager below.
  EXPECT_EQ(info->RefCount_Get(), 2);
  // Drops the last reference to the manager, whose destruction also clears what Instance returns.
  processes.Release();
  EXPECT_EQ(info->RefCount_Get(), 1) << "the manager releases its records";
  EXPECT_EQ(ProcessesManager::Instance(), nullptr);

  RefPtr<ApiSettings> settings;
  settings.Attach(new ApiSettings());
  EXPECT_TRUE(settings->Setting1);
  EXPECT_TRUE(settings->Setting2);
}

}  // namespace

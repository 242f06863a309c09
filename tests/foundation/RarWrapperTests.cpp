// The binding of unrar.dll: taken only from its own folder by full path, loaded once for all
// threads, and a missing library stays missing for the run.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "foundation/RarWrapper.h"
#include "support/Sandbox.h"
#include "foundation/ConfigStorage.h"

namespace {

std::wstring ExeDir() { return GetProgramFolder().Text(); }

std::wstring BuiltLibrary() { return ExeDir() + L"\\unrar.dll"; }

TEST(RarWrapper, MissingLibraryFailsEveryOpenForTheWholeRun) {
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(BuiltLibrary().c_str())) << "unrar.dll is not beside the test";
  std::wstring empty = testsupport::FreshDir(L"rar-nodll");
  std::wstring other = testsupport::FreshDir(L"rar-cwd");
  // A library in the current folder is on the search path; it must not be taken.
  ASSERT_TRUE(CopyFileW(BuiltLibrary().c_str(), (other + L"\\unrar.dll").c_str(), FALSE));
  wchar_t oldDir[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, oldDir);
  SetCurrentDirectoryW(other.c_str());

  RarWrapper* wrapper = new RarWrapper(empty.c_str());
  EXPECT_EQ(empty + L"\\unrar.dll", std::wstring(wrapper->LibraryPath_Get().Text()));
  int code = 0;
  EXPECT_EQ(nullptr, wrapper->OpenArchive((other + L"\\x.rar").c_str(), RarWrapper::OpenList, &code));
  EXPECT_EQ(RarWrapper::NoLibrary, code);
  EXPECT_TRUE(wrapper->LoadAttempted);
  EXPECT_EQ(nullptr, wrapper->Module);
  EXPECT_EQ(nullptr, wrapper->RAROpenArchiveEx);
  // Installing the library while the program runs changes nothing until it is started again.
  ASSERT_TRUE(CopyFileW(BuiltLibrary().c_str(), (empty + L"\\unrar.dll").c_str(), FALSE));
  EXPECT_FALSE(wrapper->EnsureLoaded());
  EXPECT_EQ(nullptr, wrapper->OpenArchive((other + L"\\x.rar").c_str(), RarWrapper::OpenList, &code));
  wrapper->ReleaseRef();

  SetCurrentDirectoryW(oldDir);
  EXPECT_EQ(nullptr, GetModuleHandleW(L"unrar.dll"));
}

TEST(RarWrapper, ConcurrentFirstUseLoadsTheLibraryOnce) {
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(BuiltLibrary().c_str())) << "unrar.dll is not beside the test";
  ASSERT_EQ(nullptr, GetModuleHandleW(BuiltLibrary().c_str()));
  RarWrapper* wrapper = new RarWrapper();
  EXPECT_EQ(BuiltLibrary(), std::wstring(wrapper->LibraryPath_Get().Text()));
  EXPECT_FALSE(wrapper->LoadAttempted);  // nothing is loaded at start

  std::atomic<bool> go{false};
  std::atomic<int> loaded{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      if (wrapper->EnsureLoaded()) ++loaded;
    });
  go = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(8, loaded.load());
  EXPECT_NE(nullptr, wrapper->RAROpenArchive);
  EXPECT_NE(nullptr, wrapper->RARReadHeader);
  EXPECT_NE(nullptr, wrapper->RARReadHeaderEx);
  EXPECT_EQ(wrapper->Module, GetModuleHandleW(BuiltLibrary().c_str()));

  // Not an archive: refused with the library's own result, and no handle is left open.
  std::wstring dir = testsupport::FreshDir(L"rar-notarchive");
  testsupport::WriteFileBytes(dir + L"\\not.rar", std::string(4096, 'x'));
  int code = 0;
  EXPECT_EQ(nullptr, wrapper->OpenArchive((dir + L"\\not.rar").c_str(), RarWrapper::OpenList, &code));
  EXPECT_EQ(RarWrapper::BadArchive, code);
  EXPECT_EQ(nullptr, wrapper->OpenArchive((dir + L"\\absent.rar").c_str(), RarWrapper::OpenList, &code));
  EXPECT_EQ(RarWrapper::OpenError, code);

  // Loaded once: the one release at exit unloads it.
  wrapper->ReleaseRef();
  EXPECT_EQ(nullptr, GetModuleHandleW(BuiltLibrary().c_str()));
}

}  // namespace

// System libraries bound on first use: taken from the system folder only, bound once for all
// threads, a missing library or entry point a clear error, and the program's own wrappers bind
// every entry point they declare.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ConfigStorage.h"
#include "foundation/Crypt32Wrapper.h"
#include "foundation/NetApi32Wrapper.h"
#include "foundation/SystemLibrary.h"
#include "foundation/WinInetWrapper.h"

namespace {

// A wrapper of any library with one entry point, counting its bindings.
class ProbeLibrary : public SystemLibrary {
public:
  ProbeLibrary(const wchar_t* fileName, const char* entryName) : SystemLibrary(fileName), _entryName(entryName) {}
  void (*Entry)() = nullptr;
  std::atomic<int> bindings{0};

private:
  void BindEntryPoints() override {
    ++bindings;
    Bind(_entryName, Entry);
  }
  const char* _entryName;
};

std::wstring ReasonOf(const Result& result) {
  return result.reasons.Count_Get() > 0 ? std::wstring(result.reasons[0]->text.Text()) : std::wstring();
}

TEST(SystemLibrary, MissingLibraryOrEntryPointIsAnErrorNamingIt) {
  struct Case {
    const wchar_t* file;
    const char* entry;
    const wchar_t* expected;  // what the reason holds
  };
  const Case cases[] = {
      {L"korvane-no-such-library.dll", "Anything", L"The system library korvane-no-such-library.dll could not be loaded"},
      {L"version.dll", "NoSuchEntryPoint", L"The system library version.dll lacks the function NoSuchEntryPoint."},
  };
  for (const Case& c : cases) {
    ProbeLibrary library(c.file, c.entry);
    Result out;
    library.Load(out);
    EXPECT_EQ(Result::StatusError, out.status) << c.file;
    EXPECT_NE(std::wstring::npos, ReasonOf(out).find(c.expected)) << c.file << ": " << ReasonOf(out);
    EXPECT_FALSE(library.Loaded_Get()) << c.file;
    // A failed load is not tried again in the same run.
    EXPECT_FALSE(library.Load()) << c.file;
    EXPECT_LE(library.bindings.load(), 1) << c.file;
  }
}

TEST(SystemLibrary, TakesOnlyTheSystemFolderNeverTheProgramsOrTheCurrentOne) {
  // unrar.dll lies beside this test (and the test runs from its folder): a bare name searched
  // the usual way would find it there.
  std::wstring beside = std::wstring(GetProgramFolder().Text()) + L"\\unrar.dll";
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(beside.c_str())) << "unrar.dll is not beside the test";
  wchar_t oldDir[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, oldDir);
  SetCurrentDirectoryW(GetProgramFolder().Text());
  ProbeLibrary library(L"unrar.dll", "RAROpenArchiveEx");
  Result out;
  library.Load(out);
  SetCurrentDirectoryW(oldDir);
  EXPECT_EQ(Result::StatusError, out.status);
  EXPECT_EQ(nullptr, library.Entry);
  EXPECT_EQ(nullptr, GetModuleHandleW(L"unrar.dll"));
}

TEST(SystemLibrary, ConcurrentFirstUseBindsOnceBeforeAnyThreadReads) {
  ProbeLibrary library(L"version.dll", "GetFileVersionInfoSizeW");
  std::atomic<bool> go{false};
  std::atomic<int> bound{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      // Every thread that returns from Load finds the entry point already written.
      if (library.Load() && library.Entry) ++bound;
    });
  go.store(true);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(8, bound.load());
  EXPECT_EQ(1, library.bindings.load());
  HMODULE module = GetModuleHandleW(L"version.dll");
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "GetFileVersionInfoSizeW")),
            reinterpret_cast<void*>(library.Entry));
}

// Each wrapper of the program loads and binds every entry point it declares (a misspelt name
// would leave the whole library unusable).
TEST(SystemLibrary, ProgramWrappersBindEveryEntryPoint) {
  SystemLibrary* wrappers[] = {&WinInetWrapper::Api(), &Crypt32Wrapper::Api(), &NetApi32Wrapper::Api()};
  for (SystemLibrary* wrapper : wrappers) {
    Result out;
    wrapper->Load(out);
    EXPECT_EQ(Result::StatusSuccess, out.status) << wrapper->FileName_Get() << ": " << ReasonOf(out);
    EXPECT_NE(nullptr, GetModuleHandleW(wrapper->FileName_Get())) << wrapper->FileName_Get();
  }
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"wininet.dll"), "FtpOpenFileW")),
            reinterpret_cast<void*>(WinInetWrapper::Api().FtpOpenFileW));
}

}  // namespace

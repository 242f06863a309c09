// folderprobe with FTP sites: --site adds a site to the book, ftp:NAME\rest reaches its folders
// the way a typed path does; list and copy against the real server.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FtpFixture.h"
#include "support/ProbeRun.h"
#include "support/Sandbox.h"

namespace {

std::string Content(size_t size) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7919) >> 3);
  return data;
}

TEST(FtpProbe, ListsAndCopiesThroughASite) {
  std::wstring control = testsupport::FreshDir(L"ftp-probe");
  CreateDirectoryW((control + L"\\root").c_str(), nullptr);
  CreateDirectoryW((control + L"\\root\\dir").c_str(), nullptr);
  std::string data = Content(3 * 1024 * 1024 + 17);
  testsupport::WriteFileBytes(control + L"\\root\\dir\\data.bin", data);
  FtpFixture fixture;
  ASSERT_TRUE(fixture.Start(control)) << fixture.Error;
  std::wstring site = L"Local,127.0.0.1," + std::to_wstring(fixture.MainPort) + L",korv,secret";

  ProbeRun list = RunProbe({L"--site", site, L"list", L"ftp:Local\\dir"});
  ASSERT_EQ(list.exitCode, 0u) << list.err;
  EXPECT_NE(list.out.find("0x1000a\tdata.bin\t3145745\t"), std::string::npos) << list.out;

  std::wstring target = control + L"\\copied.bin";
  ProbeRun copy = RunProbe({L"--site", site, L"copy", L"ftp:Local\\dir\\data.bin", target});
  ASSERT_EQ(copy.exitCode, 0u) << copy.err;
  EXPECT_TRUE(testsupport::ReadFileBytes(target) == data);

  // A wrong password: a clear error that names the site, no file left behind.
  std::wstring bad = L"Local,127.0.0.1," + std::to_wstring(fixture.MainPort) + L",korv,wrong";
  std::wstring failed = control + L"\\failed.bin";
  ProbeRun refused = RunProbe({L"--site", bad, L"copy", L"ftp:Local\\dir\\data.bin", failed});
  EXPECT_NE(refused.exitCode, 0u);
  EXPECT_NE(refused.err.find("FTP site \"Local\""), std::string::npos) << refused.err;
  EXPECT_EQ(GetFileAttributesW(failed.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace

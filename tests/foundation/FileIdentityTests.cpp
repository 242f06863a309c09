// File identity by handle on real drives: the sandbox (S:), the sandbox again under U:, the host's
// view of it through Z: (only read), another Linux file system (T:) and a 1 MiB one (V:), with
// links made on the Linux side.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "foundation/FileIdentity.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

namespace {

using testsupport::FreshDir;
using testsupport::WriteFileBytes;

// The host path of the sandbox seen through Z: (KORV_SANDBOX_HOST is the Linux side of S:).
std::wstring HostViewOf(const std::wstring& sandboxPath) {
  char host[1024];
  DWORD n = GetEnvironmentVariableA("KORV_SANDBOX_HOST", host, sizeof host);
  if (n == 0 || n >= sizeof host) return std::wstring();
  std::wstring z = L"Z:";
  for (DWORD i = 0; i < n; ++i) z += host[i] == '/' ? L'\\' : static_cast<wchar_t>(host[i]);
  return z + sandboxPath.substr(testsupport::SandboxRoot().size());
}

TEST(FileIdentity, OneItemWhateverTheSpellingTwoItemsNever) {
  std::wstring dir = FreshDir(L"identity");
  std::wstring alias = testsupport::AliasRoot() + dir.substr(testsupport::SandboxRoot().size());
  std::wstring other = testsupport::FreshDirOn(testsupport::OtherVolumeRoot(), L"identity");
  WriteFileBytes(dir + L"\\readme.txt", "one");
  WriteFileBytes(dir + L"\\other.txt", "two");
  WriteFileBytes(other + L"\\readme.txt", "one");
  std::wstring upper = dir;
  for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));

  struct Case {
    std::wstring a, b;
    bool same;
  } cases[] = {
      {dir + L"\\readme.txt", dir + L"\\readme.txt", true},
      {dir + L"\\readme.txt", upper + L"\\README.TXT", true},
      {dir + L"\\readme.txt", alias + L"\\readme.txt", true},
      {dir, alias + L"\\", true},
      {dir + L"\\readme.txt", dir + L"\\other.txt", false},
      {dir + L"\\readme.txt", other + L"\\readme.txt", false},
      {dir + L"\\readme.txt", dir + L"\\missing.txt", false},
      {dir, dir + L"\\readme.txt", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileIdentity::SamePath(c.a.c_str(), c.b.c_str()), c.same)
        << testsupport::Narrow(c.a) << " / " << testsupport::Narrow(c.b);

  std::wstring hostView = HostViewOf(dir + L"\\readme.txt");
  ASSERT_FALSE(hostView.empty());
  EXPECT_TRUE(FileIdentity::SamePath(hostView.c_str(), (dir + L"\\readme.txt").c_str())) << "through Z:";

  // Two small file systems both read as volume 0 under Wine, their roots both as index 1: still two.
  std::wstring full = testsupport::FullDriveRoot();
  if (!full.empty()) {
    EXPECT_FALSE(FileIdentity::SamePath((full + L"\\").c_str(), (testsupport::OtherVolumeRoot() + L"\\").c_str()));
  }
  testsupport::RemoveTree(dir);
  testsupport::RemoveTree(other);
}

TEST(FileIdentity, ReadsItemsHeldWithoutSharingAndFailsOnMissingOnes) {
  std::wstring dir = FreshDir(L"identity-held");
  std::wstring file = dir + L"\\held.txt";
  WriteFileBytes(file, "held");
  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  FileIdentity byPath, byHandle;
  Result r;
  EXPECT_TRUE(byPath.Read(r, file.c_str())) << testsupport::Narrow(testsupport::Reason(r));
  EXPECT_TRUE(byHandle.Read(r, held));
  EXPECT_TRUE(byPath.SameAs(byHandle));
  CloseHandle(held);

  FileIdentity missing;
  EXPECT_FALSE(missing.Read(r, (dir + L"\\none.txt").c_str()));
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_FALSE(missing.IsKnown());
  EXPECT_FALSE(missing.SameAs(missing)) << "an unknown identity equals nothing";
  EXPECT_FALSE(missing.Read(r, L""));
  testsupport::RemoveTree(dir);
}

// A link has the identity of what it points to: a link to an ancestor is that ancestor.
TEST(FileIdentity, ALinkIsWhatItPointsTo) {
  std::wstring links = testsupport::SandboxRoot() + L"\\h5b-links";
  EXPECT_TRUE(FileIdentity::SamePath((links + L"\\alias-full").c_str(), (links + L"\\targets\\full").c_str()));
  EXPECT_TRUE(FileIdentity::SamePath((links + L"\\alias-file").c_str(), (links + L"\\targets\\file.txt").c_str()));
  EXPECT_TRUE(FileIdentity::SamePath((links + L"\\direct\\tree\\sub\\link-deep").c_str(),
                                     (links + L"\\targets\\full").c_str()));
  EXPECT_FALSE(FileIdentity::SamePath((links + L"\\alias-full").c_str(), (links + L"\\targets\\empty").c_str()));
}

}  // namespace

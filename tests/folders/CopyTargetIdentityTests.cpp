// The copy target check by identity on disk: a source reached by another drive letter (Z: maps
// the host's root, so the sandbox is there twice), by other letter case or through a link is
// still the source; a link to a folder outside stays a valid target.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderManager.h"
#include "folders/RootFolders.h"
#include "foundation/FileIdentity.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

namespace {

FolderPtr FromText(const std::wstring& path) {
  return RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
}

// The sandbox folder as the host's root drive shows it: Z: and the Linux path.
std::wstring ThroughZ(const std::wstring& relative) {
  wchar_t host[MAX_PATH] = {};
  DWORD n = GetEnvironmentVariableW(L"KORV_SANDBOX_HOST", host, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return std::wstring();
  std::wstring path = std::wstring(L"Z:") + host + L"\\" + relative;
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

TEST(CopyTargetIdentity, OtherSpellingsOfASourceAreTheSource) {
  std::wstring dir = testsupport::SandboxRoot() + L"\\identity";
  ASSERT_NE(GetFileAttributesW((dir + L"\\other\\to-src").c_str()), INVALID_FILE_ATTRIBUTES) << "setup-identity.sh";
  std::wstring z = ThroughZ(L"identity");
  ASSERT_FALSE(z.empty());
  std::wstring upper = dir;
  for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));

  // One item, one identity: through S:, through Z:, in capitals; a link is its target's.
  FileIdentity src = FileIdentity::Of((dir + L"\\src").c_str());
  ASSERT_TRUE(src.IsKnown());
  EXPECT_TRUE(src.SameAs(FileIdentity::Of((z + L"\\src").c_str())));
  EXPECT_TRUE(src.SameAs(FileIdentity::Of((upper + L"\\SRC").c_str())));
  EXPECT_TRUE(src.SameAs(FileIdentity::Of((dir + L"\\other\\to-src").c_str())));
  EXPECT_FALSE(src.SameAs(FileIdentity::Of((dir + L"\\other").c_str())));
  EXPECT_FALSE(FileIdentity::Of((dir + L"\\missing").c_str()).IsKnown());
  EXPECT_FALSE(FileIdentity().SameAs(FileIdentity()));

  FolderManager* manager = FolderManager::Instance();
  struct Case {
    const char* name;
    std::wstring source;
    std::wstring target;
    bool valid;
  } cases[] = {
      {"folder, below it through Z:", dir + L"\\src", z + L"\\src\\inner", false},
      {"folder, itself through Z:", dir + L"\\src", z + L"\\src", false},
      {"folder, its own folder through Z:", dir + L"\\src", z, false},
      {"folder, below it in capitals", dir + L"\\src", upper + L"\\SRC\\INNER", false},
      {"folder, through a link to it", dir + L"\\src", dir + L"\\other\\to-src", false},
      {"folder, below a link to it", dir + L"\\src", dir + L"\\other\\to-src\\inner", false},
      {"folder, a link to an outside folder", dir + L"\\src", dir + L"\\other\\to-outside", true},
      {"folder, another folder through Z:", dir + L"\\src", z + L"\\other", true},
      {"file, its own folder through Z:", dir + L"\\src\\f.txt", z + L"\\src", false},
      {"file, its own folder through a link", dir + L"\\src\\f.txt", dir + L"\\other\\to-src", false},
      {"file, another folder", dir + L"\\src\\f.txt", dir + L"\\other", true},
  };
  for (const Case& c : cases) {
    FolderPtr source = FromText(c.source), target = FromText(c.target);
    ASSERT_FALSE(source.IsEmpty()) << c.name;
    ASSERT_FALSE(target.IsEmpty()) << c.name;
    FolderPtrList sources;
    sources.Add(source.Folder_Get());
    EXPECT_EQ(manager->IsValidTarget(target.As<FolderDirectory>(), sources), c.valid) << c.name;
  }
}

}  // namespace

// Identity of local folder items - the same file through another letter or letter case, a link
// back to an ancestor on a folder's own chain - and the target file that is created and filled
// through one open.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "FolderTestSupport.h"
#include "folders/FolderFileStream.h"
#include "folders/FolderIdentity.h"
#include "support/Sandbox.h"

namespace {

// A local directory item for path, listed.
RefPtr<FolderDirLocal> ListedDir(const std::wstring& path) {
  RefPtr<FolderDirLocal> dir;
  dir.Attach(new FolderDirLocal());
  dir->PathName_Set(path.c_str());
  dir->Refresh(true);
  return dir;
}

FolderBase* Listed(FolderDirectory* dir, const wchar_t* name) {
  dir->Refresh(true);
  for (FolderBase* c = dir->Children.First_Get(); c; c = c->Next_Get())
    if (c->Exists_Get() && c->Name_Get().EqualsNoCase(name)) return c;
  return nullptr;
}

}  // namespace

TEST(FolderIdentity, TheSameFileThroughAnotherLetterOrLetterCase) {
  std::wstring base = testsupport::FreshDir(L"folder-identity");
  std::wstring alias = testsupport::AliasRoot() + base.substr(testsupport::SandboxRoot().size());
  testsupport::WriteFileBytes(base + L"\\readme.txt", "r");
  testsupport::WriteFileBytes(base + L"\\other.txt", "o");
  CreateDirectoryW((base + L"\\tree").c_str(), nullptr);
  CreateDirectoryW((base + L"\\tree\\sub").c_str(), nullptr);
  CreateDirectoryW((base + L"\\beside").c_str(), nullptr);
  RefPtr<FolderDirLocal> onS = ListedDir(base), onU = ListedDir(alias);

  FolderBase* readme = Listed(onS.Get(), L"readme.txt");
  ASSERT_NE(readme, nullptr);
  // The second spelling, as a target folder would list it after a copy under "README.TXT".
  FolderBase* upper = CreateLocalItem((alias + L"\\README.TXT").c_str(), onU.Get(), false);
  RefPtr<FolderBase> keepUpper(upper);
  EXPECT_TRUE(IsSameItem(readme, upper));
  EXPECT_TRUE(IsSameItem(readme, readme));
  EXPECT_FALSE(IsSameItem(readme, Listed(onS.Get(), L"other.txt")));
  EXPECT_FALSE(IsSameItem(readme, nullptr));

  // A folder is its own target's ancestor through the other letter too; a folder beside is not.
  FolderDirectory* tree = dynamic_cast<FolderDirectory*>(Listed(onS.Get(), L"tree"));
  FolderDirectory* treeOnU = dynamic_cast<FolderDirectory*>(Listed(onU.Get(), L"tree"));
  ASSERT_TRUE(tree && treeOnU);
  FolderBase* subOnU = Listed(treeOnU, L"sub");
  ASSERT_NE(subOnU, nullptr);
  FolderIdentity treeIdentity(tree);
  EXPECT_TRUE(treeIdentity.IsSelfOrAncestorOf(subOnU));
  EXPECT_TRUE(treeIdentity.IsSelfOrAncestorOf(treeOnU));
  EXPECT_FALSE(treeIdentity.IsSelfOrAncestorOf(Listed(onU.Get(), L"beside")));
  EXPECT_FALSE(FolderIdentity(subOnU).IsSelfOrAncestorOf(tree)) << "a folder's parent is not inside it";

  // An item gone from the disk is only itself.
  ASSERT_TRUE(DeleteFileW((base + L"\\other.txt").c_str()));
  FolderBase* gone = CreateLocalItem((base + L"\\other.txt").c_str(), onS.Get(), false);
  RefPtr<FolderBase> keepGone(gone);
  EXPECT_TRUE(IsSameItem(gone, gone));
  EXPECT_FALSE(IsSameItem(gone, readme));
  onS.Release();
  onU.Release();
  testsupport::RemoveTree(base);
}

// A walk over a tree meets a link to a folder of its own chain (entering it would copy that folder
// into itself without end) and a link to a folder outside it.
TEST(FolderIdentity, ALinkBackToAnAncestorIsOnTheChain) {
  std::wstring chain = testsupport::SandboxRoot() + L"\\folders-links\\chain";
  RefPtr<FolderDirLocal> top = ListedDir(chain);
  FolderDirectory* a = dynamic_cast<FolderDirectory*>(Listed(top.Get(), L"a"));
  ASSERT_NE(a, nullptr) << "the setup script made the chain";
  FolderDirectory* b = dynamic_cast<FolderDirectory*>(Listed(a, L"b"));
  ASSERT_NE(b, nullptr);
  FolderBase* up = Listed(b, L"up");
  FolderBase* out = Listed(b, L"out");
  ASSERT_TRUE(up && out);
  EXPECT_TRUE(FolderBase::IsLink(up) && FolderBase::IsLink(out));
  EXPECT_FALSE(FolderBase::IsLink(b) || FolderBase::IsLink(a) || FolderBase::IsLink(nullptr));
  EXPECT_TRUE(FolderIdentity(up).IsSelfOrAncestorOf(b));
  EXPECT_TRUE(IsSameItem(up, a));
  EXPECT_FALSE(FolderIdentity(out).IsSelfOrAncestorOf(b));
  EXPECT_FALSE(FolderIdentity(b).IsSelfOrAncestorOf(a));
}

// The target of a copy: created and opened once, filled, then given its times and attributes on
// the same handle - a read-only target is written in full. An existing file is never touched.
TEST(FolderTargetFile, CreatedAndOpenedOnceThenTimesAndAttributesOnTheHandle) {
  std::wstring base = testsupport::FreshDir(L"folder-target");
  testsupport::WriteFileBytes(base + L"\\exists.txt", "keep");
  RefPtr<FolderDirLocal> dir = ListedDir(base);
  FolderFd* existing = dynamic_cast<FolderFd*>(Listed(dir.Get(), L"exists.txt"));
  ASSERT_NE(existing, nullptr);

  FileDirInfo info;
  info.Name.Assign(L"copy.bin");
  info.Attributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  info.LastWriteTime = DateTime::Make(2019, 4, 5, 6, 7, 8);
  info.CreationTime = DateTime::Make(2018, 1, 2, 3, 4, 5);
  info.Size.Value = 70000;
  Result r;
  RefPtr<FolderFileStream> stream;
  dir->CreateAndOpenFile(r, info, stream);
  ASSERT_EQ(r.status, Result::StatusSuccess) << testsupport::ReasonsText(r);
  ASSERT_TRUE(stream);
  FolderBase* child = dir->Children.Find(L"copy.bin", 0x0B);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(stream->Owner_Get(), child);
  EXPECT_TRUE(child->Exists_Get());
  std::string data(70000, 'x');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  stream->Write(r, data.data(), static_cast<uint32_t>(data.size()));
  ASSERT_EQ(r.status, Result::StatusSuccess);
  // Others may read the target meanwhile.
  HANDLE reader = CreateFileW((base + L"\\copy.bin").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
  stream->SetFileTimes(r, &info.CreationTime, nullptr, &info.LastWriteTime);
  EXPECT_EQ(r.status, Result::StatusSuccess) << testsupport::ReasonsText(r);
  stream->SetAttributes(r, info.Attributes);
  EXPECT_EQ(r.status, Result::StatusSuccess) << testsupport::ReasonsText(r);
  stream->Close(r);
  EXPECT_EQ(testsupport::ReadFileBytes(base + L"\\copy.bin"), data);
  FileDirInfo onDisk;
  ASSERT_TRUE(onDisk.FromPath((base + L"\\copy.bin").c_str()));
  EXPECT_EQ(onDisk.Attributes & 0x27u, info.Attributes & 0x27u);
  // (Linux keeps no creation time that Wine could set.)
  EXPECT_EQ(onDisk.LastWriteTime, info.LastWriteTime);

  // An existing name: refused, the file and its item's data untouched; bad names never leave.
  uint64_t existingSize = existing->Info_Get().Size.Value;
  for (const wchar_t* name : {L"exists.txt", L"EXISTS.TXT", L"..\\escaped.txt", L"copy.bin"}) {
    info.Name.Assign(name);
    dir->CreateAndOpenFile(r, info, stream);
    EXPECT_EQ(r.status, Result::StatusError) << testsupport::Narrow(name);
    EXPECT_FALSE(stream) << testsupport::Narrow(name);
  }
  EXPECT_EQ(testsupport::ReadFileBytes(base + L"\\exists.txt"), "keep");
  EXPECT_EQ(existing->Info_Get().Size.Value, existingSize);
  EXPECT_TRUE(existing->Exists_Get());
  EXPECT_EQ(GetFileAttributesW((base + L"\\..\\escaped.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  SetFileAttributesW((base + L"\\copy.bin").c_str(), FILE_ATTRIBUTE_NORMAL);
  dir.Release();
  testsupport::RemoveTree(base);
}

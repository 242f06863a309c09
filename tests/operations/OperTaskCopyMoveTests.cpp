// Copy and move through the real task on sandbox trees, questions answered by a script: every
// file is hashed (SHA-256) before and after, and after any skip, cancel or failure each source
// byte is still in the source or wholly in the target, and a target that existed is untouched or
// wholly replaced. Faults come from a wrapper of the task's stream factory.
#include "CopyMoveTestSupport.h"

#include <algorithm>

#include "folders/FolderFile.h"
#include "foundation/FileLinks.h"
#include "support/Sandbox.h"

namespace {

using namespace copytest;
using testsupport::WriteFileBytes;

class CopyMove : public ::testing::Test {
protected:
  void SetUp() override {
    MakeDriveKnown(testsupport::OtherVolumeRoot());
    MakeDriveKnown(testsupport::AliasRoot());
  }
};

enum Existing { None, Plain, ReadOnly, Hidden };

DWORD AttributesOf(Existing existing) {
  return existing == ReadOnly ? FILE_ATTRIBUTE_READONLY
         : existing == Hidden ? FILE_ATTRIBUTE_HIDDEN
                              : FILE_ATTRIBUTE_NORMAL;
}

// Makes src\a.txt (new content) and, unless None, out\a.txt (old content, with its attributes).
struct Files {
  std::wstring src, out;
  std::string fresh = Bytes(150000, 7), old = Bytes(3000, 9);
  Files(const std::wstring& srcRoot, const std::wstring& outRoot, const std::wstring& name, Existing existing) {
    src = testsupport::FreshDirOn(srcRoot, name + L"-src");
    out = testsupport::FreshDirOn(outRoot, name + L"-out");
    WriteFileBytes(src + L"\\a.txt", fresh);
    if (existing != None) {
      WriteFileBytes(out + L"\\a.txt", old);
      SetFileAttributesW((out + L"\\a.txt").c_str(), AttributesOf(existing));
    }
  }
  ~Files() {
    SetFileAttributesW((out + L"\\a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesW((src + L"\\a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  }
};

// The outcome the rule allows: the target wholly replaced or untouched, the source kept unless
// a move replaced the target, and no temporary file anywhere.
void ExpectOutcome(const Files& files, Existing existing, bool replaced, bool move, const std::string& label) {
  std::string newHash = Sha256(files.fresh), oldHash = Sha256(files.old);
  auto target = Tree(files.out);
  auto source = Tree(files.src);
  std::map<std::wstring, std::string> expectedTarget, expectedSource;
  if (replaced) expectedTarget[L"a.txt"] = newHash;
  else if (existing != None) expectedTarget[L"a.txt"] = oldHash;
  if (!(move && replaced)) expectedSource[L"a.txt"] = newHash;
  EXPECT_EQ(target, expectedTarget) << label;
  EXPECT_EQ(source, expectedSource) << label;
  DWORD attributes = GetFileAttributesW((files.out + L"\\a.txt").c_str()) & 7;
  if (replaced) {
    EXPECT_EQ(attributes, 0u) << label << ": the copy has the source's attributes";
  } else if (existing != None) {
    EXPECT_EQ(attributes, AttributesOf(existing) & 7) << label << ": kept as it was";
  }
}

TEST_F(CopyMove, ExistingTargetsAndAnswersOnOneVolumeAndAcross) {
  struct Case {
    Existing existing;
    uint32_t overwrite;  // answer to the overwrite question
    uint32_t protect;    // answer to the read-only or system/hidden question
    bool replaced;
  } cases[] = {
      {None, 0, 0, true},
      {Plain, OperAnswerOverwrite, 0, true},
      {Plain, OperAnswerSkip, 0, false},
      {Plain, OperAnswerCancel, 0, false},
      {ReadOnly, OperAnswerOverwrite, OperAnswerDelete, true},
      {ReadOnly, OperAnswerOverwriteAll, OperAnswerSkip, false},
      {ReadOnly, OperAnswerSkip, 0, false},
      {Hidden, OperAnswerOverwrite, OperAnswerDelete, true},
      {Hidden, OperAnswerOverwrite, OperAnswerCancel, false},
      {Hidden, OperAnswerCancel, 0, false},
  };
  std::wstring across = testsupport::OtherVolumeRoot();
  ASSERT_FALSE(across.empty());
  int n = 0;
  for (int32_t code : {OperCodeCopy, OperCodeMove})
    for (const std::wstring& targetRoot : {testsupport::SandboxRoot(), across})
      for (const Case& c : cases) {
        std::string label = "case " + std::to_string(n) + (code == OperCodeMove ? " move" : " copy") +
                            (targetRoot == across ? " across" : " one volume");
        Files files(testsupport::SandboxRoot(), targetRoot, L"cm" + std::to_wstring(n++), c.existing);
        Script script;
        script.answers = {{kOverwrite, c.overwrite}, {kReadOnly, c.protect}, {kHidden, c.protect}};
        RefPtr<OperTaskCopyMove> task = RunTask(code, {files.src + L"\\a.txt"}, files.out, script);
        bool cancelled = c.overwrite == OperAnswerCancel || c.protect == OperAnswerCancel;
        EXPECT_EQ(task->IsCancelled_Get(), cancelled) << label;
        size_t questions = (c.existing != None ? 1 : 0) + (c.protect ? 1 : 0);
        EXPECT_EQ(script.asked.size(), questions) << label;
        ExpectOutcome(files, c.existing, c.replaced, code == OperCodeMove, label);
      }
}

// A name of 251 characters, near the system's limit of 255: an existing file of that name is
// replaced by a copy and by a move across volumes (both through a temporary file beside it, whose
// name still fits) and by a move on one volume.
TEST_F(CopyMove, ALongNameIsReplaced) {
  std::wstring name = std::wstring(247, L'n') + L".txt";
  std::string fresh = Bytes(150000, 7), old = Bytes(3000, 9);
  struct Case {
    int32_t code;
    bool across;
  } cases[] = {{OperCodeCopy, false}, {OperCodeMove, true}, {OperCodeMove, false}};
  int n = 0;
  for (const Case& c : cases) {
    std::string label = "long name case " + std::to_string(n);
    std::wstring src = testsupport::FreshDir(L"cl" + std::to_wstring(n) + L"-src");
    std::wstring out = testsupport::FreshDirOn(c.across ? testsupport::OtherVolumeRoot() : testsupport::SandboxRoot(),
                                               L"cl" + std::to_wstring(n++) + L"-out");
    WriteFileBytes(src + L"\\" + name, fresh);
    WriteFileBytes(out + L"\\" + name, old);
    Script script;
    script.answers = {{kOverwrite, OperAnswerOverwrite}};
    RunTask(c.code, {src + L"\\" + name}, out, script);
    EXPECT_EQ(script.asked.size(), 1u) << label;
    std::map<std::wstring, std::string> expected = {{name, Sha256(fresh)}};
    EXPECT_EQ(Tree(out), expected) << label;
    EXPECT_EQ(Tree(src).size(), c.code == OperCodeMove ? 0u : 1u) << label;
  }
}

// A source that fails after 70,000 bytes and a target that fills up there, once each, for new
// and existing targets, copy and move, answered Skip, Retry (which then succeeds) or Cancel.
TEST_F(CopyMove, FaultsLeaveEveryByteInTheSourceOrWhollyInTheTarget) {
  int n = 0;
  for (bool targetFault : {false, true})
    for (int32_t code : {OperCodeCopy, OperCodeMove})
      for (Existing existing : {None, Plain})
        for (uint32_t answer : {OperAnswerSkip, OperAnswerRetry, OperAnswerCancel}) {
          std::string label = "fault case " + std::to_string(n) + (targetFault ? " disk full" : " source fails") +
                              (code == OperCodeMove ? " move" : " copy") + (existing ? " existing" : " new") +
                              " answer " + std::to_string(answer);
          Files files(testsupport::SandboxRoot(), testsupport::OtherVolumeRoot(), L"cf" + std::to_wstring(n++), existing);
          FaultyFactory factory(targetFault, 70000);
          Script script;
          script.answers = {{kOverwrite, OperAnswerOverwrite}, {kCopyError, answer}};
          RefPtr<OperTaskCopyMove> task = RunTask(code, {files.src + L"\\a.txt"}, files.out, script, &factory);
          EXPECT_TRUE(factory.used) << label;
          ASSERT_FALSE(script.asked.empty()) << label;
          EXPECT_NE(script.asked.back().find(kCopyError), std::wstring::npos) << label;
          EXPECT_EQ(task->IsCancelled_Get(), answer == OperAnswerCancel) << label;
          ExpectOutcome(files, existing, answer == OperAnswerRetry, code == OperCodeMove, label);
        }
}

// Nothing is written over itself: the same file under another letter case, a folder into its
// own parent or through another drive letter; a move that changes only the case renames.
TEST_F(CopyMove, NothingIsCopiedOntoItself) {
  std::wstring dir = testsupport::FreshDir(L"cm-self");
  std::string content = Bytes(5000, 3);
  WriteFileBytes(dir + L"\\readme.txt", content);
  CreateDirectoryW((dir + L"\\Folder").c_str(), nullptr);
  WriteFileBytes(dir + L"\\Folder\\inside.txt", content);
  auto before = Tree(dir);

  // The same file under its own name in other letters: found in the run, never overwritten.
  Script copyCase;
  copyCase.answers = {{kCopyError, OperAnswerSkip}};
  RunTask(OperCodeCopy, {dir + L"\\readme.txt"}, dir, copyCase, nullptr, L"README.TXT");
  ASSERT_EQ(copyCase.asked.size(), 1u);
  EXPECT_EQ(copyCase.asked[0], L"Error copying file \"readme.txt\"!");
  EXPECT_EQ(Tree(dir), before);

  // Without a new name, into its own folder: refused before the work.
  Script own;
  RunTask(OperCodeCopy, {dir + L"\\readme.txt"}, dir, own);
  EXPECT_EQ(own.messages, std::vector<std::wstring>{L"Can't copy to that folder"});
  // A folder into its own parent, and into itself through the sandbox's second letter.
  Script parent;
  RunTask(OperCodeCopy, {dir + L"\\Folder"}, dir, parent);
  EXPECT_EQ(parent.messages, std::vector<std::wstring>{L"Can't copy to that folder"});
  std::wstring alias = testsupport::AliasRoot() + dir.substr(testsupport::SandboxRoot().size());
  Script other;
  RunTask(OperCodeMove, {dir + L"\\Folder"}, alias + L"\\Folder", other);
  EXPECT_EQ(other.messages, std::vector<std::wstring>{L"Can't copy to that folder"});
  EXPECT_TRUE(own.asked.empty() && parent.asked.empty() && other.asked.empty());
  EXPECT_EQ(Tree(dir), before);

  // A move that changes only the case: the file itself under its new name.
  Script rename;
  RunTask(OperCodeMove, {dir + L"\\readme.txt"}, dir, rename, nullptr, L"README.txt");
  EXPECT_TRUE(rename.asked.empty());
  auto after = Tree(dir);
  EXPECT_EQ(after.count(L"README.txt"), 1u);
  EXPECT_EQ(after.count(L"readme.txt"), 0u);
  EXPECT_EQ(after[L"README.txt"], Sha256(content));
}

// A tree moved on one volume is one rename; across volumes its files are copied, checked and
// only then removed, and a skipped file keeps its folder in the source.
TEST_F(CopyMove, TreesMoveByRenameOrByCheckedCopy) {
  for (bool across : {false, true}) {
    std::wstring root = across ? testsupport::OtherVolumeRoot() : testsupport::SandboxRoot();
    std::wstring src = testsupport::FreshDir(across ? L"cm-tree-a" : L"cm-tree-o");
    std::wstring out = testsupport::FreshDirOn(root, across ? L"cm-tree-ta" : L"cm-tree-to");
    CreateDirectoryW((src + L"\\Tree").c_str(), nullptr);
    CreateDirectoryW((src + L"\\Tree\\Sub").c_str(), nullptr);
    WriteFileBytes(src + L"\\Tree\\one.bin", Bytes(70000, 1));
    WriteFileBytes(src + L"\\Tree\\Sub\\two.bin", Bytes(300, 2));
    WriteFileBytes(src + L"\\Tree\\Sub\\empty.bin", "");
    auto before = Tree(src + L"\\Tree");
    FILETIME written;
    HANDLE h = CreateFileW((src + L"\\Tree\\one.bin").c_str(), GENERIC_READ, 7, nullptr, OPEN_EXISTING, 0, nullptr);
    GetFileTime(h, nullptr, nullptr, &written);
    CloseHandle(h);
    Script script;
    RunTask(OperCodeMove, {src + L"\\Tree"}, out, script);
    EXPECT_TRUE(script.asked.empty());
    EXPECT_EQ(Tree(out + L"\\Tree"), before) << across;
    EXPECT_EQ(GetFileAttributesW((src + L"\\Tree").c_str()), INVALID_FILE_ATTRIBUTES) << across;
    FILETIME copied{};
    h = CreateFileW((out + L"\\Tree\\one.bin").c_str(), GENERIC_READ, 7, nullptr, OPEN_EXISTING, 0, nullptr);
    GetFileTime(h, nullptr, nullptr, &copied);
    CloseHandle(h);
    EXPECT_EQ(CompareFileTime(&copied, &written), 0) << "the write time is kept, across " << across;
  }

  // Across volumes with one file held by another program: the rest moves, the held file and its
  // folder stay, and no question is asked about the folder.
  std::wstring src = testsupport::FreshDir(L"cm-tree-held");
  std::wstring out = testsupport::FreshDirOn(testsupport::OtherVolumeRoot(), L"cm-tree-held");
  CreateDirectoryW((src + L"\\Tree").c_str(), nullptr);
  WriteFileBytes(src + L"\\Tree\\held.bin", Bytes(1000, 4));
  WriteFileBytes(src + L"\\Tree\\free.bin", Bytes(1000, 5));
  HANDLE held = CreateFileW((src + L"\\Tree\\held.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Script script;
  script.answers = {{L"Cannot open file", OperAnswerSkip}};
  RunTask(OperCodeMove, {src + L"\\Tree"}, out, script);
  CloseHandle(held);
  EXPECT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(Tree(src + L"\\Tree"), (std::map<std::wstring, std::string>{{L"held.bin", Sha256(Bytes(1000, 4))}}));
  EXPECT_EQ(Tree(out + L"\\Tree"), (std::map<std::wstring, std::string>{{L"free.bin", Sha256(Bytes(1000, 5))}}));
}

// Links in a copied tree are never entered: one to a folder outside the tree and one back to a
// folder the copy is inside are each reported where the target cannot hold links (so under Wine)
// and left out.
TEST_F(CopyMove, ALinkInACopiedTreeIsNotEntered) {
  std::wstring chain = testsupport::SandboxRoot() + L"\\copymove-links\\chain";
  std::wstring out = testsupport::FreshDir(L"cm-links");
  Script script;
  script.answers = {{kCopyError, OperAnswerSkip}};
  RunTask(OperCodeCopy, {chain + L"\\a"}, out, script);
  std::vector<std::wstring> asked = script.asked;
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::wstring>{L"Error copying file \"out\"!", L"Error copying file \"up\"!"}));
  std::map<std::wstring, std::string> expected = {{L"a", "dir"}, {L"a\\one.txt", Sha256("one")}, {L"a\\b", "dir"}};
  EXPECT_EQ(Tree(out), expected);
}

// A link in a tree moved to another file system is never gone through: it is made again there
// where the target can hold links, else reported and kept in the source, whose folder stays for
// it. What it points to stays byte for byte, and the sizes counted for the progress leave it out.
TEST_F(CopyMove, AMoveAcrossVolumesLeavesWhatALinkPointsTo) {
  std::wstring p = testsupport::SandboxRoot() + L"\\copymove-links\\p";
  std::map<std::wstring, std::string> shared = {
      {L"keep.txt", Sha256("keep")}, {L"inner", "dir"}, {L"inner\\deep.txt", Sha256("deep")}};
  ASSERT_EQ(Tree(p + L"\\shared"), shared) << "made by setup-copymove.sh";
  std::wstring out = testsupport::FreshDirOn(testsupport::OtherVolumeRoot(), L"cm-link-move");
  Script script;
  script.answers = {{kCopyError, OperAnswerSkip}};
  RefPtr<OperTaskCopyMove> task = RunTask(OperCodeMove, {p + L"\\src\\Proj"}, out, script);
  EXPECT_EQ(Tree(p + L"\\shared"), shared) << "what the link points to is untouched";
  EXPECT_EQ(task->Progress_Get().OverallSize_Get(), 7u) << "main.txt and sub\\s.txt, nothing behind the link";
  std::wstring link = p + L"\\src\\Proj\\lib";
  if (IsLinkAttributes(GetFileAttributesW((out + L"\\Proj\\lib").c_str()))) {
    EXPECT_TRUE(script.asked.empty());
    EXPECT_EQ(GetFileAttributesW((p + L"\\src\\Proj").c_str()), INVALID_FILE_ATTRIBUTES);
    return;
  }
  EXPECT_EQ(script.asked, std::vector<std::wstring>{L"Error copying file \"lib\"!"});
  std::map<std::wstring, std::string> moved = {{L"Proj", "dir"},
                                               {L"Proj\\main.txt", Sha256("main")},
                                               {L"Proj\\sub", "dir"},
                                               {L"Proj\\sub\\s.txt", Sha256("sub")}};
  EXPECT_EQ(Tree(out), moved);
  EXPECT_TRUE(IsLinkAttributes(GetFileAttributesW(link.c_str()))) << "the link stays in the source";
  std::map<std::wstring, std::string> kept = {{L"lib", "dir"}};
  for (const auto& entry : shared) kept[L"lib\\" + entry.first] = entry.second;
  EXPECT_EQ(Tree(p + L"\\src\\Proj"), kept) << "the source holds the link alone";
}

// A link chosen itself and moved on one volume is renamed where the system renames links; under
// Wine, which would rename what it points to instead, it is reported and stays. What it points to
// is untouched either way.
TEST_F(CopyMove, ALinkMovedOnOneVolumeIsRenamedOrStays) {
  std::wstring p = testsupport::SandboxRoot() + L"\\copymove-links\\p";
  std::map<std::wstring, std::string> shared = Tree(p + L"\\shared");
  ASSERT_FALSE(shared.empty()) << "made by setup-copymove.sh";
  std::wstring out = testsupport::FreshDir(L"cm-link-rename");
  Script script;
  script.answers = {{kCopyError, OperAnswerSkip}};
  RunTask(OperCodeMove, {p + L"\\alias"}, out, script);
  EXPECT_EQ(Tree(p + L"\\shared"), shared);
  bool renamed = !LinksUnsafeToRemove();
  EXPECT_EQ(script.asked.empty(), renamed);
  EXPECT_EQ(IsLinkAttributes(GetFileAttributesW((out + L"\\alias").c_str())), renamed);
  EXPECT_EQ(IsLinkAttributes(GetFileAttributesW((p + L"\\alias").c_str())), !renamed);
}

// A link to a folder that the copy itself makes is not entered either: it leads into the copy,
// which would then copy itself without end.
TEST_F(CopyMove, ALinkToAFolderTheCopyMakesIsNotEntered) {
  std::wstring root = testsupport::SandboxRoot() + L"\\copymove-links";
  Script script;
  script.answers = {{kCopyError, OperAnswerSkip}};
  RunTask(OperCodeCopy, {root + L"\\ahead\\a"}, root + L"\\made", script);
  EXPECT_EQ(script.asked, std::vector<std::wstring>{L"Error copying file \"into\"!"});
  std::map<std::wstring, std::string> expected = {{L"a", "dir"}, {L"a\\one.txt", Sha256("one")}, {L"a\\b", "dir"}};
  EXPECT_EQ(Tree(root + L"\\made"), expected);
}

// A file that grew after its folder was listed is copied whole, and the whole counts its bytes:
// the progress never passes its end. The sibling of the first file the copy opens grows then.
TEST_F(CopyMove, AFileThatGrewAfterTheListingIsCopiedAndCountedWhole) {
  std::wstring root = testsupport::FreshDir(L"cm-grown");
  std::wstring src = root + L"\\src", out = root + L"\\out";
  CreateDirectoryW(src.c_str(), nullptr);
  CreateDirectoryW(out.c_str(), nullptr);
  for (const wchar_t* name : {L"a.bin", L"b.bin"}) WriteFileBytes(src + L"\\" + name, Bytes(10, 1));
  FaultyFactory growing(false, [&](FolderFileStream* inner) -> FolderFileStream* {
    const wchar_t* other = inner->Owner_Get()->Name_Get().Equals(L"a.bin") ? L"b.bin" : L"a.bin";
    WriteFileBytes(src + L"\\" + other, Bytes(5000, 3));
    return new RelayStream(inner);
  });
  Script script;
  RefPtr<OperTaskCopyMove> task = RunTask(OperCodeCopy, {src}, out, script, &growing);
  EXPECT_TRUE(script.asked.empty());
  EXPECT_EQ(Tree(out + L"\\src"), Tree(src));
  EXPECT_EQ(task->Progress_Get().OverallDone_Get(), 5010u);
  EXPECT_EQ(task->Progress_Get().OverallSize_Get(), 5010u) << "the whole holds the grown file";
}

}  // namespace


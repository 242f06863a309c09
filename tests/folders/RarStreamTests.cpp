// RAR entry streams in process: reading sessions (one handle moving forward, let go at the end),
// a cancel and a failing target during extraction, and what a RAR stream refuses.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "folders/FolderArchiveManager.h"
#include "folders/FolderDirLocal.h"
#include "folders/archive/FolderArchiveRar.h"
#include "foundation/MemoryStream.h"
#include "support/Sandbox.h"

namespace {

std::wstring Fixtures() { return testsupport::SandboxRoot() + L"\\rar-fixtures"; }

// An archive of the fixtures, copied into its own folder and listed.
struct ListedArchive {
  // The tree hangs on this reference, while archive and files are plain pointers into it, so they
  // are good only as long as this object lives.
  RefPtr<FolderDirLocal> root;
  FolderArchiveRar* archive = nullptr;
  std::wstring path;
  std::vector<FolderArcItemFileRar*> files;  // in archive order

  // Works on a private copy, so that renaming the archive in HeldOpen never touches the shared
  // fixture. When the copy is not found as a RAR archive, archive stays null and files empty; a
  // test has to assert archive before it uses either.
  ListedArchive(const wchar_t* name, const wchar_t* folder) {
    std::wstring dir = testsupport::FreshDir(folder);
    path = dir + L"\\" + name;
    EXPECT_TRUE(CopyFileW((Fixtures() + L"\\" + name).c_str(), path.c_str(), FALSE));
    root.Attach(new FolderDirLocal());
    root->PathName_Set(dir.c_str());
    root->Refresh(true);
    archive = dynamic_cast<FolderArchiveRar*>(root->Children.Find(name, 0x580F));
    if (!archive) return;
    archive->Refresh(true);
    Collect(archive);
    // The walk collects folder by folder, which need not be the stored order. Reading forward
    // through a session needs the order of the headers.
    std::sort(files.begin(), files.end(),
              [](FolderArcItemFileRar* a, FolderArcItemFileRar* b) { return a->HeaderIndex < b->HeaderIndex; });
  }
  // Goes down depth first. Folders are entered but not collected, so an empty folder leaves no
  // trace in files.
  void Collect(FolderDirectory* dir) {
    for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get()) {
      if (FolderArcItemFileRar* file = dynamic_cast<FolderArcItemFileRar*>(child)) files.push_back(file);
      else if (FolderDirectory* sub = dynamic_cast<FolderDirectory*>(child)) Collect(sub);
    }
  }
};

// Runs one entry through the whole life of a stream: get, open, copy, close. The outcome is left
// in r. The returned bytes are those of the internal memory stream, so with a target of the
// caller's own the result is empty.
std::string Extract(FolderArcItemFileRar* file, Result& r, StreamProgressCallback* progress = nullptr,
                    InStream* target = nullptr) {
  RefPtr<FolderFileStream> stream;
  file->GetStream(r, stream);
  stream->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  RefPtr<MemoryStream> memory;
  memory.Attach(new MemoryStream());
  if (r.status == Result::StatusSuccess)
    stream->CopyTo(r, target ? *target : *memory.Get(), stream->Size_Get(), progress);
  // Closing reports into its own Result, so that it cannot replace the outcome of the copy in r.
  Result closed;
  stream->Close(closed);
  return std::string(reinterpret_cast<const char*>(memory->Data_Get()), static_cast<size_t>(memory->Size_Get()));
}

// Fits only archives packed from the src tree, because the stored path is looked up there
// unchanged.
std::string Source(FolderArcItemFileRar* file) {
  return testsupport::ReadFileBytes(Fixtures() + L"\\src\\" + file->StoredPath.Text());
}

// Windows refuses to rename a file while a handle without delete sharing is open on it, so the
// rename serves as the probe. A rename that succeeds is undone at once to keep path valid; one
// that fails for another reason also counts as held.
bool HeldOpen(const std::wstring& path) {
  std::wstring moved = path + L".moved";
  if (!MoveFileW(path.c_str(), moved.c_str())) return true;
  MoveFileW(moved.c_str(), path.c_str());
  return false;
}

TEST(RarStreams, ASessionReadsForwardAndLetsTheArchiveGoAtItsEnd) {
  ListedArchive solid(L"solid.rar", L"rar-session");
  ASSERT_TRUE(solid.archive);
  ASSERT_EQ(solid.files.size(), 8u);
  {
    RarReadSession session(solid.files[0]);
    for (FolderArcItemFileRar* file : solid.files) {
      Result r;
      EXPECT_EQ(Extract(file, r), Source(file)) << file->StoredPath.Text();
      EXPECT_EQ(r.status, Result::StatusSuccess);
      EXPECT_TRUE(HeldOpen(solid.path)) << "the session keeps its handle between entries";
    }
    // Backwards, and a jump forward: the same bytes.
    for (int i : {3, 0, 7, 5}) {
      // After the loop above the handle is past entry 7: 3 and 0 lie behind it, 7 skips entries 1
      // to 6, and 5 lies behind again.
      Result r;
      EXPECT_EQ(Extract(solid.files[i], r), Source(solid.files[i])) << i;
      EXPECT_EQ(r.status, Result::StatusSuccess);
    }
  }
  EXPECT_FALSE(HeldOpen(solid.path)) << "the handle closes with the session";

  // Without a session every stream opens and closes its own handle.
  Result r;
  EXPECT_EQ(Extract(solid.files[2], r), Source(solid.files[2]));
  EXPECT_FALSE(HeldOpen(solid.path));
}

TEST(RarStreams, ASessionGoesOnAfterLinkEntries) {
  // A hard link reads the entry it names from the archive's start; the session's next entry is
  // found from wherever that left the handle.
  ListedArchive links(L"links.rar", L"rar-session-links");
  ASSERT_TRUE(links.archive);
  const std::map<std::wstring, std::string> expected = {
      {L"file.txt", "hello"},         {L"hardlink.txt", "hello"}, {L"symlink.txt", "file.txt"},
      {L"dirlink", "folder"},         {L"folder\\in.txt", "inner"}, {L"plain.txt", "plain!"},
      {L"escape.txt", "../../outside.txt"}};
  ASSERT_EQ(links.files.size(), expected.size());
  RarReadSession session(links.archive);
  for (FolderArcItemFileRar* file : links.files) {
    Result r;
    // The lookup with at throws for a stored path missing from the table, so an unexpected entry
    // fails the test instead of comparing with an empty string.
    EXPECT_EQ(Extract(file, r), expected.at(file->StoredPath.Text())) << file->StoredPath.Text();
    EXPECT_EQ(r.status, Result::StatusSuccess);
  }
}

class FailingTarget : public MemoryStream {
public:
  // Fails on the first write with a text of its own, by which the test recognises the error after
  // it has passed through CopyTo.
  void Write(Result& out, const void*, uint32_t) override { out = Result(L"the disk is full"); }
};


TEST(RarStreams, CancelAndFailingTargetStopTheExtraction) {
  ListedArchive normal(L"normal.rar", L"rar-stops");
  ASSERT_TRUE(normal.archive);
  FolderArcItemFileRar* big = nullptr;
  for (FolderArcItemFileRar* file : normal.files)
    if (file->Info_Get().Size.Value == 300000) big = file;
  ASSERT_TRUE(big);

  RefPtr<FailingTarget> failing;
  failing.Attach(new FailingTarget());
  Result r;
  Extract(big, r, nullptr, failing.Get());
  ASSERT_EQ(r.status, Result::StatusError);
  // Exactly one reason: the target's error arrives without a second one from the stopped
  // extraction.
  ASSERT_EQ(r.reasons.Count_Get(), 1);
  EXPECT_STREQ(r.reasons[0]->text.Text(), L"the disk is full");

  // Cancelled by the progress window: the library is stopped before it hands over any data.
  StreamProgressCallback progress;
  progress.Cancelled_Set(true);
  EXPECT_EQ(Extract(big, r, &progress), "");
  EXPECT_EQ(r.status, Result::StatusCancelled);
  EXPECT_EQ(progress.OperationDone_Get(), 0u);
  // A new callback is needed, since progress stays cancelled and is used that way again below.
  StreamProgressCallback counted;
  EXPECT_EQ(Extract(big, r, &counted), Source(big));
  EXPECT_EQ(counted.OperationDone_Get(), 300000u);

  // Within a session a stopped extraction does not leave its handle for the next entry.
  {
    RarReadSession session(normal.archive);
    Extract(big, r, &progress);
    EXPECT_EQ(r.status, Result::StatusCancelled);
    // The session is still alive here, so the handle was let go by the cancel itself; the next
    // extraction has to open the archive anew.
    EXPECT_FALSE(HeldOpen(normal.path));
    EXPECT_EQ(Extract(big, r), Source(big));
  }
}

TEST(RarStreams, DataComesOnlyThroughAWholeCopy) {
  ListedArchive normal(L"normal.rar", L"rar-refusals");
  ASSERT_TRUE(normal.archive);
  FolderArcItemFileRar* file = normal.files[0];
  RefPtr<FolderFileStream> stream;
  Result r;
  file->GetStream(r, stream);
  char buffer[4];
  stream->Read(r, buffer, 4);
  // Without a reason the comparison is against an empty text, which fails the test rather than
  // indexing an empty list.
  EXPECT_STREQ(r.reasons.Count_Get() ? r.reasons[0]->text.Text() : L"", L"Object not created: FolderArcItemFileRarStream::Read");
  EXPECT_EQ(stream->Size_Get(), 0u);
  stream->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(stream->Size_Get(), file->Info_Get().Size.Value);
  stream->Write(r, buffer, 4);
  EXPECT_EQ(r.status, Result::StatusError);
  RefPtr<MemoryStream> memory;
  memory.Attach(new MemoryStream());
  stream->CopyTo(r, *memory.Get(), 1, nullptr);  // not the whole entry: no data
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(memory->Size_Get(), 0u);
  Result closed;
  stream->Close(closed);

  // A RAR archive is never changed.
  normal.archive->BeginModify(r, 0);
  EXPECT_STREQ(r.reasons.Count_Get() ? r.reasons[0]->text.Text() : L"", L"Not implemented: FolderArchive::BeginModify()");
  FileDirInfo info;
  info.Name_Set(L"new.txt");
  normal.archive->CreateFile(r, info);
  EXPECT_EQ(r.status, Result::StatusError);
}

}  // namespace

// ZIP archives as folders, in process: the modification cycle and what it refuses, the listing
// and when it reads the file again, the tree's links and paths, and a fixed-seed mutation run
// over small archives of every kind that must end each case in success or a clear error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "folders/FileStats.h"
#include "folders/FolderArchiveKinds.h"
#include "folders/FolderCleaner.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderPath.h"
#include "folders/LocalFolderFactory.h"
#include "folders/StringArgs.h"
#include "folders/archive/FolderArcItemZip.h"
#include "folders/archive/FolderArchiveZip.h"
#include "foundation/Exception.h"
#include "foundation/MemoryStream.h"
#include "foundation/Path.h"
#include "support/ReplaceSeam.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

namespace {

using testsupport::ReasonsText;
using testsupport::Utf8;

const uint32_t DirKind = FolderKind::ArchiveItem | FolderKind::Directory | FolderKind::Fd;
const uint32_t FileKind = FolderKind::ArchiveItem | FolderKind::File | FolderKind::Fd;

// A local folder item for a sandbox folder and the archive item of a file in it.
struct Archive {
  // Declared before item, so it is destroyed after it: the archive item goes while its parent
  // folder is still held here.
  RefPtr<FolderDirLocal> folder;
  FolderPtr item;
  // Borrowed from item, so it is valid only as long as the struct holds that; null when the item
  // made for the name is no ZIP archive.
  FolderArchiveZip* zip = nullptr;

  Archive(const std::wstring& dir, const wchar_t* name) {
    folder.Attach(new FolderDirLocal());
    folder->PathName_Set(dir.c_str());
    folder->Name_Set(dir.c_str());
    item.Assign(CreateLocalItem((dir + L"\\" + name).c_str(), folder.Get(), false));
    zip = item.As<FolderArchiveZip>();
  }
};

// All three times are set alike. The default has an even second, 10, which a ZIP's DOS time can
// hold exactly, as it counts in steps of two; an odd one could come back changed.
FileDirInfo Info(const wchar_t* name, bool directory, DateTime time = DateTime::Make(2021, 5, 6, 7, 8, 10)) {
  FileDirInfo info;
  info.Name.Assign(name);
  info.Attributes = directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  info.LastWriteTime = info.CreationTime = info.LastAccessTime = time;
  return info;
}

// Adds a file entry to dir and writes data through its stream (no stream at all when data is
// null).
Result AddFile(FolderDirFd* dir, const wchar_t* name, const std::string* data, DateTime time = DateTime::Make(2021, 5, 6, 7, 8, 10)) {
  Result r;
  dir->CreateFile(r, Info(name, false, time));
  // Null data stops here, leaving an entry that no stream ever opened; an empty string goes on to
  // open and close a stream without writing. The two are different cases for the archive, and the
  // first test adds both.
  if (r.status != Result::StatusSuccess || !data) return r;
  FolderFileFd* entry = nullptr;
  // The search runs from the last child backwards, as CreateFile gives back no pointer to the
  // entry it added; it stops at the first file entry with exactly this name.
  for (FolderBase* child = dir->Children.Last_Get(); child && !entry; child = child->Prev_Get())
    if (child->Name_Get().Equals(name)) entry = dynamic_cast<FolderFileFd*>(child);
  RefPtr<FolderFileStream> stream;
  entry->GetStream(r, stream);
  stream->Open(r, GENERIC_WRITE, 0, CREATE_ALWAYS);
  if (r.status != Result::StatusSuccess) return r;
  if (!data->empty()) stream->Write(r, data->data(), static_cast<uint32_t>(data->size()));
  if (r.status != Result::StatusSuccess) return r;
  // The times go in before Close, because an entry accepts them only while it is being written.
  stream->SetFileTimes(r, nullptr, nullptr, &time);
  stream->Close(r);
  return r;
}

// Plays the user at the password request and gives the same answer each time. ReadEntry binds it
// to the stream; the caller keeps the object alive.
class PasswordAnswer : public Object {
public:
  void OnRequest(Object*&, StringArgs& args) { args.Text.Assign(L"secret"); }
};

// Reads a file entry whole; the result of the open or of the copy.
Result ReadEntry(FolderFileFd* entry, std::string& data, PasswordAnswer* answer = nullptr) {
  Result r;
  RefPtr<FolderFileStream> stream;
  entry->GetStream(r, stream);
  if (answer) stream->PasswordRequest.Bind(answer, &PasswordAnswer::OnRequest);
  stream->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  if (r.status != Result::StatusSuccess) return r;
  RefPtr<MemoryStream> memory;
  memory.Attach(new MemoryStream());
  stream->CopyTo(r, *memory.Get(), stream->Size_Get(), nullptr);
  // Taken over even when the copy failed, so data may then hold only the part that was read;
  // callers must look at the result.
  data.assign(reinterpret_cast<const char*>(memory->Data_Get()), static_cast<size_t>(memory->Size));
  // Closing gets a Result of its own, so it cannot overwrite the outcome of the copy that is
  // returned.
  Result closed;
  stream->Close(closed);
  return r;
}

// Null means either that no such child is listed or that it is of another class than T. An entry
// that vanished from the archive is still found, so tests of presence ask Exists_Get as well.
template <class T> T* Child(FolderDirectory* dir, const wchar_t* name, uint32_t kind) {
  return dynamic_cast<T*>(dir->Children.Find(name, kind));
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The names in dir, sorted.
std::vector<std::wstring> Names(const std::wstring& dir) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do
    if (wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0) names.push_back(data.cFileName);
  while (FindNextFileW(find, &data));
  FindClose(find);
  // The file system decides the order of the search, so sorting is what lets tests compare with a
  // fixed list. Code units count: "old.zip" comes before a name starting with "~", as 'o' is 0x6F
  // and '~' is 0x7E.
  std::sort(names.begin(), names.end());
  return names;
}

// Makes the same bytes at each run: i = 1 gives 7919 % 251 = 138, and i = 1000 gives 201 + 1 =
// 202. The pattern has period 251, and the added i / 1000 shifts it every thousand bytes. Sums
// above 255 wrap in the cast to char, which does not matter because the data are only compared
// with themselves.
std::string Sample(size_t size) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7919) % 251 + (i / 1000));
  return data;
}

}  // namespace

TEST(ZipArchive, WritesAnArchiveAndReadsItBack) {
  std::wstring dir = testsupport::FreshDir(L"zip-cycle");
  std::string big = Sample(200000), empty;
  {
    Archive a(dir, L"new.zip");
    ASSERT_NE(a.zip, nullptr);
    Result r;
    a.zip->BeginModify(r, true);
    ASSERT_EQ(r.status, Result::StatusSuccess) << ReasonsText(r);
    EXPECT_TRUE(a.zip->Modifying_Get());
    EXPECT_EQ(Names(dir), std::vector<std::wstring>{GetFileName(a.zip->OutputPath_Get().Ptr()).Ptr()});
    a.zip->ForceDir(r, Info(L"d", true));
    ASSERT_EQ(r.status, Result::StatusSuccess) << ReasonsText(r);
    FolderArcItemDirZip* d = Child<FolderArcItemDirZip>(a.zip, L"d", DirKind);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(AddFile(d, L"big.bin", &big).status, Result::StatusSuccess);
    EXPECT_EQ(AddFile(a.zip, L"empty.txt", &empty).status, Result::StatusSuccess);
    EXPECT_EQ(AddFile(a.zip, L"nostream.txt", nullptr).status, Result::StatusSuccess);
    EXPECT_EQ(AddFile(a.zip, L"\u65e5\u672c.txt", &empty, DateTime::Make(1970, 1, 1, 0, 0, 0)).status, Result::StatusSuccess);
    // d is already in the tree, so this call must neither fail nor add a record, which the count
    // of 5 below confirms: d, big.bin, empty.txt, nostream.txt and the Japanese name.
    a.zip->ForceDir(r, Info(L"d", true));
    EXPECT_EQ(r.status, Result::StatusSuccess) << "an existing directory is only updated";
    a.zip->EndModify(r);
    ASSERT_EQ(r.status, Result::StatusSuccess) << ReasonsText(r);
    EXPECT_EQ(a.zip->RecordCount_Get(), 5u);
    EXPECT_FALSE(a.zip->Modifying_Get());
    // The entries written are readable at once.
    std::string back;
    EXPECT_EQ(ReadEntry(Child<FolderFileFd>(d, L"big.bin", FileKind), back).status, Result::StatusSuccess);
    EXPECT_TRUE(back == big);
  }
  EXPECT_EQ(Names(dir), std::vector<std::wstring>{L"new.zip"}) << "the temporary file became the archive";

  // A fresh object over the same path knows nothing of the writing, so what it finds comes from
  // the file on disk.
  Archive b(dir, L"new.zip");
  b.zip->Refresh(true);
  ASSERT_TRUE(b.zip->ListingOk_Get()) << ReasonsText(b.zip->ListingResult_Get());
  FolderArcItemDirZip* d = Child<FolderArcItemDirZip>(b.zip, L"d", DirKind);
  ASSERT_NE(d, nullptr);
  FolderArcItemFileZip* bigItem = Child<FolderArcItemFileZip>(d, L"big.bin", FileKind);
  ASSERT_NE(bigItem, nullptr);
  EXPECT_EQ(bigItem->Info_Get().Size.Value, big.size());
  EXPECT_EQ(bigItem->Info_Get().LastWriteTime, DateTime::Make(2021, 5, 6, 7, 8, 10));
  EXPECT_EQ(bigItem->Central.Method, 8);
  std::string back;
  ASSERT_EQ(ReadEntry(bigItem, back).status, Result::StatusSuccess);
  EXPECT_TRUE(back == big);
  FolderArcItemFileZip* stored = Child<FolderArcItemFileZip>(b.zip, L"nostream.txt", FileKind);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Central.Method, 0) << "an entry no stream wrote is stored empty";
  FolderArcItemFileZip* wide = Child<FolderArcItemFileZip>(b.zip, L"\u65e5\u672c.txt", FileKind);
  ASSERT_NE(wide, nullptr);
  // Bit 11 of the flags marks the name as UTF-8, without which a reader would take it for the old
  // code page.
  EXPECT_TRUE(wide->Central.Flags & 0x800);
  // A DOS date keeps the years since 1980 from bit 9 up, the month in bits 5 to 8 and the day in
  // bits 0 to 4: year 0, month 1, day 1 is (1 << 5) + 1 = 0x21.
  EXPECT_EQ(wide->Central.Date, 0x21) << "times before 1980 are stored as 1980-01-01";

  // The tree: links, paths, kinds and what the folder cleaner may drop.
  EXPECT_EQ(bigItem->Archive_Get(), static_cast<FolderArchive*>(b.zip));
  EXPECT_EQ(bigItem->ZipArchive_Get(), b.zip);
  EXPECT_EQ(b.zip->Archive_Get(), nullptr);
  EXPECT_TRUE(FolderArcItem::InArchivePath_Get(bigItem).Equals(L"d\\big.bin"));
  EXPECT_TRUE(FolderArcItem::InArchivePath_Get(stored).Equals(L"nostream.txt"));
  EXPECT_FALSE(b.zip->KeepChildren_Get());
  EXPECT_TRUE(d->KeepChildren_Get());
  EXPECT_TRUE(b.zip->IsModifiable());
  EXPECT_FALSE(b.zip->CanCreateDir());
  EXPECT_FALSE(d->IsModifiable());
  EXPECT_FALSE(bigItem->IsModifiable());
  EXPECT_EQ(b.item->Kind_Get(), 0x380Fu);
  FolderPath path;
  FolderPathItem* step = path.AddNew();
  step->Name.Assign(L"d");
  step->Kind = DirKind;
  step = path.AddNew();
  step->Name.Assign(L"big.bin");
  step->Kind = FileKind;
  FolderPtr found;
  // The index says which step of the path to look for first: 0 starts with d. An index equal to
  // the number of steps, as the 2 further down, leaves nothing to look for and throws.
  b.zip->FindPath(found, path, 0, FolderDirectory::FindExact);
  EXPECT_EQ(found.Folder_Get(), static_cast<FolderBase*>(bigItem));
  path[0]->Kind = FileKind;  // a file that the path continues below
  // found still holds big.bin from the search before, so an empty result also shows that a failed
  // search clears it.
  b.zip->FindPath(found, path, 0, FolderDirectory::FindExact);
  EXPECT_TRUE(found.IsEmpty());
  EXPECT_THROW(b.zip->FindPath(found, path, 2, FolderDirectory::FindExact), Exception);
  // The qualified name calls this class's own version, bypassing virtual dispatch, and that one
  // throws. The plain call below reaches the override of the object's real class, which makes a
  // local archive.
  EXPECT_THROW(b.zip->FolderArchiveZip::CreateInstance(), Exception);
  RefPtr<FolderBase> clone;
  clone.Attach(b.zip->CreateInstance());
  EXPECT_NE(dynamic_cast<FolderArchiveLocal<FolderArchiveZip>*>(clone.Get()), nullptr);
}

TEST(ZipArchive, RefusesWhatItCannotWriteSafely) {
  std::wstring dir = testsupport::FreshDir(L"zip-refusals");
  Archive a(dir, L"r.zip");
  Result r;
  // Ending or cancelling without a BeginModify counts as success, and so does cancelling twice;
  // callers can clean up without asking for the state first.
  a.zip->EndModify(r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << "nothing to end";
  a.zip->CancelModify(r);
  a.zip->CancelModify(r);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  a.zip->BeginModify(r, false);
  EXPECT_EQ(ReasonsText(r), "Not implemented: FolderArchiveZip::BeginModify: adding to an existing archive; it can only be created anew");
  a.zip->CreateFile(r, Info(L"x.txt", false));
  EXPECT_EQ(ReasonsText(r), "Error in archive: the archive is not being modified");

  a.zip->BeginModify(r, true);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  // Each row goes to ForceDir or CreateFile as forceDir says, and directory sets the attribute, so
  // rows two and three are the two ways attribute and call can disagree. The same modification
  // goes on accepting files afterwards, so a refusal must not end it.
  struct Case {
    const wchar_t* name;
    bool directory;
    bool forceDir;
    const char* error;
  } cases[] = {
      {L"", false, false, "Error in archive: an entry needs a name"},
      {L"d", true, false, "Error in archive: a file entry cannot have the directory attribute"},
      {L"f", false, true, "Error in archive: a directory entry needs the directory attribute"},
      {L"a\\b.txt", false, false, "Invalid argument: \"a\\b.txt\" is not a plain file name"},
      {L"..", true, true, "Invalid argument: \"..\" is not a plain file name"},
  };
  for (const Case& c : cases) {
    FileDirInfo info = Info(c.name, c.directory);
    if (c.forceDir) a.zip->ForceDir(r, info);
    else a.zip->CreateFile(r, info);
    // Only the beginning is compared, cut to the expected text's length, because a message may
    // carry more after it.
    EXPECT_EQ(ReasonsText(r).substr(0, strlen(c.error)), c.error);
  }
  std::string data = "data";
  EXPECT_EQ(AddFile(a.zip, L"first.txt", &data).status, Result::StatusSuccess);
  a.zip->CreateFile(r, Info(L"second.txt", false));
  ASSERT_EQ(r.status, Result::StatusSuccess);
  // Only the entry added last can take data, and only once.
  RefPtr<FolderFileStream> stream;
  // first.txt fails on both counts: second.txt was added after it, and its data have already been
  // written.
  Child<FolderArcItemFileZip>(a.zip, L"first.txt", FileKind)->GetStream(r, stream);
  stream->Open(r, GENERIC_WRITE, 0, CREATE_ALWAYS);
  EXPECT_EQ(ReasonsText(r), "Error in archive: only the entry added last can be written, once, while the archive is being modified");
  Child<FolderArcItemFileZip>(a.zip, L"second.txt", FileKind)->GetStream(r, stream);
  stream->Open(r, GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  char buf[4];
  // The writing stream cannot be read, but the refused read leaves it open and usable: the refusal
  // of third.txt depends on that, and the write after it must succeed.
  stream->Read(r, buf, 4);
  EXPECT_EQ(ReasonsText(r), "Not implemented: ZipDeflateStream::Read");
  a.zip->CreateFile(r, Info(L"third.txt", false));
  EXPECT_EQ(ReasonsText(r), "Error in archive: the data of the previous entry is still being written");
  stream->Write(r, "22", 2);
  stream->Close(r);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  a.zip->EndModify(r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << ReasonsText(r);

  // A reading stream records no times.
  a.zip->Refresh(true);
  Child<FolderArcItemFileZip>(a.zip, L"first.txt", FileKind)->GetStream(r, stream);
  stream->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  DateTime now = DateTime::UtcNow();
  stream->SetFileTimes(r, &now, nullptr, nullptr);
  EXPECT_EQ(ReasonsText(r), "Error in archive: times are recorded only while the entry is written");
  stream->Close(r);
  // Entries cannot be renamed or deleted.
  a.zip->RenameFile(r, String(L"first.txt"), String(L"x.txt"));
  EXPECT_EQ(ReasonsText(r), "Not implemented: FolderArcItemDir::RenameFile");
  a.zip->DeleteFile(r, L"first.txt", false, false);
  EXPECT_EQ(r.status, Result::StatusError);
}

TEST(ZipArchive, CancelDestructionAndFailureLeaveTheOldArchive) {
  std::wstring dir = testsupport::FreshDir(L"zip-cancel");
  std::string old = testsupport::ReadFileBytes(testsupport::SandboxRoot() + L"\\zip-fixtures\\py-deflated.zip");
  testsupport::WriteFileBytes(dir + L"\\old.zip", old);
  std::string data = Sample(50000);
  std::wstring first;
  {
    Archive a(dir, L"old.zip");
    Result r;
    a.zip->BeginModify(r, true);
    ASSERT_EQ(r.status, Result::StatusSuccess);
    first = a.zip->OutputPath_Get().Ptr();
    // A short name of its own beside the archive, whatever the archive's name.
    EXPECT_EQ(first.substr(0, dir.size() + 6), dir + L"\\~korv");
    EXPECT_LE(first.size(), dir.size() + 18);
    EXPECT_TRUE(Exists(first));
    EXPECT_EQ(AddFile(a.zip, L"x.bin", &data).status, Result::StatusSuccess);
    a.zip->CancelModify(r);
    EXPECT_EQ(r.status, Result::StatusSuccess);
    EXPECT_FALSE(Exists(first));
    EXPECT_TRUE(testsupport::ReadFileBytes(dir + L"\\old.zip") == old);
    // Another name is found when one is taken.
    testsupport::WriteFileBytes(first, "someone else's");
    a.zip->BeginModify(r, true);
    ASSERT_EQ(r.status, Result::StatusSuccess);
    EXPECT_NE(std::wstring(a.zip->OutputPath_Get().Ptr()), first);
    EXPECT_EQ(AddFile(a.zip, L"x.bin", &data).status, Result::StatusSuccess);
  }
  // The archive object died while modifying: its modification was cancelled.
  EXPECT_EQ(Names(dir), (std::vector<std::wstring>{L"old.zip", GetFileName(first.c_str()).Ptr()}));
  EXPECT_EQ(testsupport::ReadFileBytes(first), "someone else's");
  EXPECT_TRUE(testsupport::ReadFileBytes(dir + L"\\old.zip") == old);
  DeleteFileW(first.c_str());

  // A replacement that cannot happen (the archive is open without delete sharing, or read-only)
  // fails and leaves the old archive as it was; the complete new file waits for another try, which
  // puts it in place once the archive is free, or for a cancel, which deletes it.
  for (bool retry : {true, false}) {
    // Four rounds: held open or read-only, each once with a retry and once with a cancel. Each
    // round must leave old.zip with its old bytes, because the next starts from them.
    for (bool readOnly : {false, true}) {
      std::string label = std::string(readOnly ? "read-only" : "held open") + (retry ? ", tried again" : ", cancelled");
      Archive b(dir, L"old.zip");
      Result r;
      b.zip->BeginModify(r, true);
      EXPECT_EQ(AddFile(b.zip, L"x.bin", &data).status, Result::StatusSuccess) << label;
      std::wstring temp = b.zip->OutputPath_Get().Ptr();
      HANDLE held = INVALID_HANDLE_VALUE;
      if (readOnly) SetFileAttributesW((dir + L"\\old.zip").c_str(), FILE_ATTRIBUTE_READONLY);
      else held = CreateFileW((dir + L"\\old.zip").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      b.zip->EndModify(r);
      if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
      SetFileAttributesW((dir + L"\\old.zip").c_str(), FILE_ATTRIBUTE_NORMAL);
      EXPECT_EQ(r.status, Result::StatusError) << label;
      EXPECT_TRUE(b.zip->Modifying_Get()) << label;
      EXPECT_TRUE(Exists(temp)) << label;
      EXPECT_TRUE(testsupport::ReadFileBytes(dir + L"\\old.zip") == old) << label;
      if (retry) {
        // Nothing is added again: the finished output is still there, and ending the modification
        // once more only has to move it in.
        b.zip->EndModify(r);
        EXPECT_EQ(r.status, Result::StatusSuccess) << label << ": " << ReasonsText(r);
        b.zip->Refresh(true);
        EXPECT_NE(Child<FolderFileFd>(b.zip, L"x.bin", FileKind), nullptr) << label;
        // The retry did replace the archive, so the old bytes are put back for the next round.
        testsupport::WriteFileBytes(dir + L"\\old.zip", old);
      } else {
        b.zip->CancelModify(r);
        EXPECT_TRUE(testsupport::ReadFileBytes(dir + L"\\old.zip") == old) << label;
      }
      EXPECT_FALSE(b.zip->Modifying_Get()) << label;
      EXPECT_EQ(Names(dir), std::vector<std::wstring>{L"old.zip"}) << label;
    }
  }
}

TEST(ZipArchive, AHalfDoneReplaceKeepsTheOnlyCopyOfTheNewArchive) {
  std::wstring dir = testsupport::FreshDir(L"zip-half-replace");
  std::string old = testsupport::ReadFileBytes(testsupport::SandboxRoot() + L"\\zip-fixtures\\py-deflated.zip");
  std::string data = Sample(30000);
  std::wstring archive = dir + L"\\old.zip";
  // code is the Windows error the replacement reports and failingMoves tells how the moves after
  // it fare: 1 fails the first only, -1 fails them all. With 1 the retry succeeds, which makes
  // that row the only one that ends well.
  struct Case {
    const char* label;
    DWORD code;
    int failingMoves;
    bool ok;
  } cases[] = {
      {"1175: the old archive stays", ERROR_UNABLE_TO_REMOVE_REPLACED, 0, false},
      {"1176: moved in at a retry", ERROR_UNABLE_TO_MOVE_REPLACEMENT, 1, true},
      {"1177: never moved in", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, -1, false},
  };
  for (const Case& c : cases) {
    testsupport::WriteFileBytes(archive, old);
    DeleteFileW((dir + L"\\kept.zip").c_str());
    Archive a(dir, L"old.zip");
    Result r;
    a.zip->BeginModify(r, true);
    ASSERT_EQ(r.status, Result::StatusSuccess) << c.label;
    std::wstring temp = a.zip->OutputPath_Get().Ptr();
    EXPECT_EQ(AddFile(a.zip, L"x.bin", &data).status, Result::StatusSuccess) << c.label;
    {
      // The seam is in force only for this EndModify; its scope ends before the cancel and the
      // copy further down, which must work on the real files.
      testsupport::ReplaceSeam seam(c.code, c.failingMoves);
      a.zip->EndModify(r);
    }
    EXPECT_EQ(r.status == Result::StatusSuccess, c.ok) << c.label << ": " << ReasonsText(r);
    if (c.code == ERROR_UNABLE_TO_REMOVE_REPLACED) {
      // Nothing moved: the new file waits for another try, a cancel deletes it.
      EXPECT_TRUE(a.zip->Modifying_Get()) << c.label;
      EXPECT_TRUE(testsupport::ReadFileBytes(archive) == old) << c.label;
      EXPECT_TRUE(Exists(temp)) << c.label;
      a.zip->CancelModify(r);
      EXPECT_FALSE(Exists(temp)) << c.label;
      continue;
    }
    // Even the row that fails must stop modifying. Both a cancel and the destructor delete the
    // output of a running modification, and after error 1177 that file is the only copy of the new
    // archive.
    EXPECT_FALSE(a.zip->Modifying_Get()) << c.label;
    // The new archive is whole wherever it ended up, and a failure says where.
    EXPECT_EQ(Exists(temp), !c.ok) << c.label;
    if (!c.ok) {
      EXPECT_NE(ReasonsText(r).find(testsupport::Narrow(temp)), std::string::npos) << c.label << ": " << ReasonsText(r);
      ASSERT_TRUE(CopyFileW(temp.c_str(), (dir + L"\\kept.zip").c_str(), FALSE)) << c.label;
    }
    Archive back(dir, c.ok ? L"old.zip" : L"kept.zip");
    ASSERT_NE(back.zip, nullptr) << c.label;
    back.zip->Refresh(true);
    FolderFileFd* entry = Child<FolderFileFd>(back.zip, L"x.bin", FileKind);
    ASSERT_NE(entry, nullptr) << c.label;
    std::string read;
    EXPECT_EQ(ReadEntry(entry, read).status, Result::StatusSuccess) << c.label;
    EXPECT_TRUE(read == data) << c.label;
  }
}

TEST(ZipArchive, ListingReadsTheFileOnlyWhenItChanged) {
  std::wstring dir = testsupport::FreshDir(L"zip-listing");
  std::wstring fixtures = testsupport::SandboxRoot() + L"\\zip-fixtures\\";
  std::string first = testsupport::ReadFileBytes(fixtures + L"py-deflated.zip");
  std::string second = testsupport::ReadFileBytes(fixtures + L"mutants\\deflated.zip");
  std::wstring path = dir + L"\\l.zip";
  testsupport::WriteFileBytes(path, first);
  FILETIME fixed;
  // The fields are year, month, weekday, day, hour, minute, second and millisecond: 3 February
  // 2022, 04:05:06. The conversion ignores the weekday, so 0 will do.
  SYSTEMTIME st = {2022, 2, 0, 3, 4, 5, 6, 0};
  SystemTimeToFileTime(&st, &fixed);
  auto setTime = [&] {
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(h, nullptr, nullptr, &fixed);
    CloseHandle(h);
  };
  setTime();
  Archive a(dir, L"l.zip");
  a.zip->Refresh(false);  // the first listing, under the once-per-cycle policy
  ASSERT_TRUE(a.zip->ListedOnce_Get());
  // Under the first policy a second unforced listing in the same cycle could be skipped before the
  // file is looked at. With RefreshAlways only the comparison of write times decides below.
  a.zip->RefreshPolicy_Set(FolderDirectory::RefreshAlways);
  ASSERT_NE(Child<FolderBase>(a.zip, L"hello.txt", FileKind), nullptr);

  // Other contents with the same last-write time: not read again.
  testsupport::WriteFileBytes(path, second);
  setTime();
  a.zip->Refresh(false);
  // hello.txt is only in the first file, so its being there shows that the tree is the old one.
  EXPECT_TRUE(Child<FolderBase>(a.zip, L"hello.txt", FileKind)->Exists_Get());
  a.zip->Invalidate();
  a.zip->Refresh(false);
  // The entry is marked as not existing, not taken out of the children, so the lookup still
  // returns it and the call through the pointer is valid.
  EXPECT_FALSE(Child<FolderBase>(a.zip, L"hello.txt", FileKind)->Exists_Get()) << "Invalidate makes the next listing read";
  EXPECT_TRUE(Child<FolderBase>(a.zip, L"a.txt", FileKind)->Exists_Get());
  FolderDirectory* d = Child<FolderDirectory>(a.zip, L"d", DirKind);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(Child<FolderBase>(d, L"z.txt", FileKind)->Exists_Get());

  testsupport::WriteFileBytes(path, first);
  setTime();
  a.zip->Refresh(true);
  EXPECT_TRUE(Child<FolderBase>(a.zip, L"hello.txt", FileKind)->Exists_Get()) << "a forced listing always reads";
  // d comes from the second file and is still used after the listing of the first: a pointer to an
  // entry outlasts these refreshes, as they only mark it.
  EXPECT_FALSE(Child<FolderBase>(d, L"z.txt", FileKind)->Exists_Get()) << "entries deep inside vanish too";

  // The file is gone: the listing fails and says why; the entries stay, not existing.
  DeleteFileW(path.c_str());
  a.zip->Refresh(true);
  EXPECT_FALSE(a.zip->ListingOk_Get());
  EXPECT_EQ(a.zip->ListingResult_Get().status, Result::StatusError);
  FolderBase* hello = Child<FolderBase>(a.zip, L"hello.txt", FileKind);
  ASSERT_NE(hello, nullptr);
  EXPECT_FALSE(hello->Exists_Get());
  // A directory entry's refresh lists the whole archive.
  testsupport::WriteFileBytes(path, first);
  Child<FolderDirectory>(a.zip, L"dir", DirKind)->Refresh(true);
  EXPECT_TRUE(a.zip->ListingOk_Get());
  EXPECT_TRUE(hello->Exists_Get());
}

TEST(ZipArchive, EntryPathsAsDeepAsTheFormatAllowsNeedNoDeepStack) {
  // deep.zip holds "d/" 32,766 times and then "f": a recursion by depth in any walk of the tree
  // (listing, sweep, marking, search, count, paths, the cleaner, freeing) overflows the stack here.
  std::wstring fixtures = testsupport::SandboxRoot() + L"\\zip-fixtures";
  // The full name is 2 * 32,766 + 1 = 65,533 characters, just under the 65,535 that a ZIP's 16-bit
  // name length can express.
  const int depth = 32766;
  {
    Archive a(fixtures, L"deep.zip");
    a.zip->Refresh(true);
    ASSERT_TRUE(a.zip->ListingOk_Get()) << ReasonsText(a.zip->ListingResult_Get());
    FolderDirectory* top = Child<FolderDirectory>(a.zip, L"d", DirKind);
    ASSERT_NE(top, nullptr);
    FolderDirectory* dir = a.zip;
    int levels = 0;
    while (FolderDirectory* sub = Child<FolderDirectory>(dir, L"d", DirKind)) {
      dir = sub;
      ++levels;
    }
    EXPECT_EQ(levels, depth);
    FolderFileFd* bottom = Child<FolderFileFd>(dir, L"f", FileKind);
    ASSERT_NE(bottom, nullptr);
    FolderPtr held(bottom);

    std::string data;
    ASSERT_EQ(ReadEntry(bottom, data).status, Result::StatusSuccess);
    EXPECT_EQ(data, "at the bottom\n");
    String inArchive = FolderArcItem::InArchivePath_Get(bottom);
    EXPECT_EQ(inArchive.Length_Get(), 2 * depth + 1);
    EXPECT_EQ(Utf8(bottom->FilePath_Get().Ptr()), Utf8((fixtures + L"\\deep.zip\\").c_str()) + Utf8(inArchive.Ptr()));
    std::string shown = Utf8(FolderBase::DisplayPath_Get(bottom).Ptr());
    // Only the end is compared, since the front depends on where the sandbox lies: 9 is the length
    // of "deep.zip" with its backslash, and the entry's path follows.
    EXPECT_EQ(shown.substr(shown.size() - inArchive.Length_Get() - 9), "deep.zip\\" + Utf8(inArchive.Ptr()));

    // A stored path to the deepest entry is found again.
    FolderPath path = bottom->Path_Get();
    ASSERT_EQ(path.Count_Get(), depth + 2);  // the archive, the directories, the file
    FolderPtr found;
    // Step 0 of the stored path is the archive itself, so the search inside it starts at 1.
    a.zip->FindPath(found, path, 1, FolderDirectory::FindExact);
    EXPECT_EQ(found.Folder_Get(), static_cast<FolderBase*>(bottom));
    // Let go so that held is the test's only reference when the cleaner runs; a second one would
    // keep the tree after held is emptied.
    found.Assign(nullptr);

    FileStats stats;
    top->AddSizes(stats);
    EXPECT_EQ(stats.FileCount, 1);
    EXPECT_EQ(stats.Bytes.Value, 14u);

    // Vanishing takes the whole subtree; the next listing brings it back.
    top->SetExists(false);
    EXPECT_FALSE(bottom->Exists_Get());
    a.zip->Refresh(true);
    EXPECT_TRUE(bottom->Exists_Get());
    EXPECT_TRUE(dir->Exists_Get());

    // The cleaner walks the whole tree; a held entry keeps it.
    FolderCleaner::ReleaseIdle(a.zip);
    EXPECT_EQ(a.zip->Children.Count_Get(), 2);
    held.Assign(nullptr);
    // From here top, dir and bottom must not be used: with held empty nothing keeps their entries.
    FolderCleaner::ReleaseIdle(a.zip);
    EXPECT_EQ(a.zip->Children.Count_Get(), 0) << "nothing holds an entry any more";
    a.zip->Refresh(true);
    EXPECT_EQ(a.zip->Children.Count_Get(), 2);
  }  // the archive and its deep tree are freed here
}

TEST(ZipArchive, CountedNamesStayWithTheirEntriesAcrossListings) {
  // Names are given by the archive alone: listed again, every entry keeps its item and its name,
  // whatever the tree held before.
  std::wstring dir = testsupport::FreshDir(L"zip-counted");
  testsupport::WriteFileBytes(dir + L"\\c.zip", testsupport::ReadFileBytes(testsupport::SandboxRoot() + L"\\zip-fixtures\\collide.zip"));
  Archive a(dir, L"c.zip");
  a.zip->Refresh(true);
  ASSERT_TRUE(a.zip->ListingOk_Get());
  // Item addresses and names in list order. Comparing addresses shows that a listing reuses the
  // item it has instead of making a new one with the same name.
  std::vector<std::pair<FolderBase*, std::wstring>> first;
  for (FolderBase* child = a.zip->Children.First_Get(); child; child = child->Next_Get())
    first.push_back({child, child->Name_Get().Text()});
  ASSERT_EQ(first.size(), 13u);
  std::string data;
  FolderFileFd* counted = Child<FolderFileFd>(a.zip, L"dup (2).txt", FileKind);
  ASSERT_NE(counted, nullptr);
  // The content says which of the colliding entries carries the counted name; read again at the
  // end, it shows that the name did not pass to another.
  ASSERT_EQ(ReadEntry(counted, data).status, Result::StatusSuccess);
  EXPECT_EQ(data, "dup 2");
  for (int round = 0; round < 2; ++round) {
    a.zip->Refresh(true);
    size_t i = 0;
    for (FolderBase* child = a.zip->Children.First_Get(); child; child = child->Next_Get(), ++i) {
      // Guards the indexing when a listing brings more children than before; fewer are caught by
      // the count after the loop.
      ASSERT_LT(i, first.size());
      EXPECT_EQ(child, first[i].first);
      EXPECT_EQ(std::wstring(child->Name_Get().Text()), first[i].second);
      EXPECT_TRUE(child->Exists_Get());
    }
    EXPECT_EQ(i, first.size());
  }
  ASSERT_EQ(ReadEntry(counted, data).status, Result::StatusSuccess);
  EXPECT_EQ(data, "dup 2");
}

TEST(ZipArchive, MutantsEndInSuccessOrAClearError) {
  std::wstring dir = testsupport::FreshDir(L"zip-mutants");
  std::wstring fixtures = testsupport::SandboxRoot() + L"\\zip-fixtures\\mutants\\";
  // The deep archive nests 7,000 directories: each of its mutants builds and frees a deep tree.
  const struct {
    const wchar_t* name;
    int mutants;
  } sources[] = {{L"deflated.zip", 750}, {L"stored.zip", 750}, {L"encrypted.zip", 750}, {L"stream-encrypted.zip", 750},
                 {L"collide.zip", 750}, {L"deep.zip", 150}};
  // The fixed seed gives the same sequence of draws at each run. Every mutation takes its draws
  // from this one generator, so an added or dropped draw changes the mutants after it.
  std::mt19937 random(20240611);
  RefPtr<PasswordAnswer> answer;
  answer.Attach(new PasswordAnswer());
  // Counted so that the test cannot pass merely because every mutant was refused, or every entry
  // failed, before the checks on good data were reached.
  int listed = 0, refused = 0, read = 0, failed = 0;
  for (const auto& source : sources) {
    const int perSource = source.mutants;
    std::string original = testsupport::ReadFileBytes(fixtures + source.name);
    ASSERT_GT(original.size(), 100u);
    for (int m = 0; m < perSource; ++m) {
      std::string mutant = original;
      // 0 flips a bit at one to three places, 1 overwrites such places with 0xFF or 0, 2 cuts the
      // file short and 3 inserts one to eight copies of a byte.
      int kind = static_cast<int>(random() % 4);
      if (kind == 0 || kind == 1) {
        int count = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < count; ++k) {
          size_t at = random() % mutant.size();
          mutant[at] = kind == 0 ? static_cast<char>(mutant[at] ^ (1 << (random() % 8))) : static_cast<char>(random() % 2 ? 0xFF : 0);
        }
      } else if (kind == 2) {
        mutant.resize(random() % mutant.size());
      } else {
        mutant.insert(random() % mutant.size(), std::string(1 + random() % 8, static_cast<char>(random())));
      }
      std::wstring name = L"m" + std::to_wstring(m % 2) + L".zip";
      testsupport::WriteFileBytes(dir + L"\\" + name, mutant);
      SCOPED_TRACE(std::string("mutant ") + std::to_string(m) + " of " + std::to_string(kind));
      Archive a(dir, name.c_str());
      a.zip->Refresh(true);
      if (!a.zip->ListingOk_Get()) {
        ++refused;
        EXPECT_EQ(a.zip->ListingResult_Get().status, Result::StatusError);
        EXPECT_FALSE(ReasonsText(a.zip->ListingResult_Get()).empty());
        // A refusal without a reason fails the check above; the break then leaves the remaining
        // mutants of this source and goes on with the next.
        if (a.zip->ListingResult_Get().reasons.Count_Get() == 0) break;
      } else {
        ++listed;
      }
      // Every entry the listing found is read whole, whatever the listing said, and no two
      // entries of a folder share a name, letter case ignored.
      std::vector<FolderDirectory*> dirs = {a.zip};
      // A worklist takes the place of recursion, as the tree of a deep.zip mutant can be thousands
      // of levels deep and could exhaust the stack.
      while (!dirs.empty()) {
        FolderDirectory* current = dirs.back();
        dirs.pop_back();
        std::set<std::wstring> names;
        for (FolderBase* child = current->Children.First_Get(); child; child = child->Next_Get()) {
          if (child->Exists_Get()) {
            std::wstring name(child->Name_Get().Text());
            for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
            EXPECT_TRUE(names.insert(name).second) << "two entries shown as " << testsupport::Utf8(name);
          }
          if (FolderDirectory* sub = dynamic_cast<FolderArcItemDir*>(child)) dirs.push_back(sub);
          FolderFileFd* file = dynamic_cast<FolderArcItemFileZip*>(child);
          if (!file || !child->Exists_Get()) continue;
          std::string data;
          // The answer is offered for each entry, so encrypted ones get past the password request
          // and their data are read too; a mutation can also make a plain entry look encrypted.
          Result r = ReadEntry(file, data, answer.Get());
          if (r.status == Result::StatusSuccess) {
            ++read;
            // A read that reports success must have delivered as many bytes as the listing
            // promised, so a short read cannot pass as good.
            EXPECT_EQ(data.size(), file->Info_Get().Size.Value);
          } else {
            ++failed;
            EXPECT_EQ(r.status, Result::StatusError);
            EXPECT_FALSE(ReasonsText(r).empty()) << "a failure says what went wrong";
          }
        }
      }
    }
  }
  // The run covers both outcomes of both steps.
  EXPECT_GT(listed, 0);
  EXPECT_GT(refused, 0);
  EXPECT_GT(read, 0);
  EXPECT_GT(failed, 0);
  printf("mutants: %d listed, %d refused; entries: %d read, %d failed\n", listed, refused, read, failed);
}

// Streams on real files in the sandbox and in memory: files move exactly what is asked or fail,
// CopyTo copies exact counts and fails on a source that runs short, text views split lines.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/File.h"
#include "foundation/MemoryStream.h"
#include "foundation/TextStream.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

namespace {

// A fresh folder in the sandbox, removed again when the test ends.
struct TempDir {
  explicit TempDir(const wchar_t* name) : path(testsupport::FreshDir(name)) {}
  // Locals are destroyed in reverse order, so streams declared after the TempDir are released
  // before this removes the tree. Declare it first in a test that leaves files open.
  ~TempDir() { testsupport::RemoveTree(path); }
  std::wstring path;
};

// Wraps a newly created object, which starts with one reference. Attach has to take that reference
// over without adding another, or the object would outlive its last RefPtr.
template <class T> RefPtr<T> Make(T* p) {
  RefPtr<T> r;
  r.Attach(p);
  return r;
}

std::string ReasonOf(const Result& r) { return testsupport::Narrow(testsupport::Reason(r)); }

// Test bytes whose position can be told from their value. The i * 7 term alone would repeat every
// 256 bytes; i / 251 shifts it, so byte 0 is 0, byte 256 is 1 and byte 65536 is 5. A chunk that is
// dropped, repeated or written at the wrong place therefore shows up in a comparison.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

// Records the length of every read and write that reaches it.
class RecordingStream : public MemoryStream {
public:
  // The length is noted before the call is passed on, so a write that fails is recorded as well.
  void Write(Result& out, const void* data, uint32_t length) override {
    writes.push_back(length);
    MemoryStream::Write(out, data, length);
  }
  // Records the length asked for, not the number of bytes delivered.
  void ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) override {
    reads.push_back(length);
    MemoryStream::ReadAvailable(out, data, length, delivered);
  }
  std::vector<uint32_t> writes, reads;
};

class CountingProgress : public StreamProgressCallback {
public:
  int changes = 0;
  // Optional hook that runs inside a notification, which lets a test act in the middle of a copy.
  // It is tested before use because calling an empty std::function throws.
  std::function<void()> onChange;

protected:
  void OnChange() override {
    ++changes;
    if (onChange) onChange();
  }
};

// Passes the size explicitly, so zero bytes in the content don't end the string early.
std::string Bytes(MemoryStream& m) {
  return std::string(reinterpret_cast<const char*>(m.Data_Get()), static_cast<size_t>(m.Size_Get()));
}

TEST(File, OpenReadWriteClose) {
  TempDir temp(L"file-basic");
  const std::wstring& dir = temp.path;
  String path((dir + L"\\a.bin").c_str());
  auto f = Make(new File());
  Result r;
  f->Open(r, path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_EQ(r.status, 0) << ReasonOf(r);
  EXPECT_STREQ(f->Name.Text(), path.Text());
  std::string data = Pattern(1000);
  f->Write(r, data.data(), 1000);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(f->Position_Get(), 1000u);
  EXPECT_EQ(f->Size_Get(), 1000u);
  f->Size_Set(5);  // never changes a file's length
  EXPECT_EQ(f->Size_Get(), 1000u);
  f->Position_Set(10);
  char buf[100];
  f->Read(r, buf, 100);
  ASSERT_EQ(r.status, 0);
  // Position 10 plus 100 bytes read leaves the position at 110, so both the bytes and the new
  // position are checked against the seek above.
  EXPECT_EQ(std::string(buf, 100), data.substr(10, 100));
  EXPECT_EQ(f->Position_Get(), 110u);

  // A read past the end is never success, though the system sets no error for it.
  f->Position_Set(990);
  // From 990 only 10 of the 20 bytes exist, so the short count alone has to produce the error and
  // a reason.
  f->Read(r, buf, 20);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_FALSE(ReasonOf(r).empty());

  f->Close(r);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(f->IsOpen());
  EXPECT_TRUE(f->Name.IsEmpty());
  // Closing a file that is already closed counts as success.
  f->Close(r);
  EXPECT_EQ(r.status, 0);
  // The content is read back only after Close, because the file was opened with share mode 0 and
  // can't be opened a second time while that handle lives.
  EXPECT_EQ(testsupport::ReadFileBytes(dir + L"\\a.bin"), data);
}

TEST(File, ClosedFileAnswers) {
  auto f = Make(new File());
  Result r;
  char b[4];
  // One Result goes through all these calls, and each expected text is that of the latest call
  // alone, with the name of the method that refused.
  f->Read(r, b, 4);
  EXPECT_EQ(ReasonOf(r), "Object not created: File::Read");
  f->Write(r, b, 4);
  EXPECT_EQ(ReasonOf(r), "Object not created: File::Write");
  DateTime t(5);
  f->SetFileTimes(r, &t, nullptr, nullptr);
  EXPECT_EQ(ReasonOf(r), "Object not created: File::SetFileTimes");
  // Both times start at 7, so the zeros below prove that a failed GetFileTimes clears its outputs
  // instead of leaving them untouched.
  DateTime c(7), w(7);
  f->GetFileTimes(r, &c, &w);
  EXPECT_EQ(ReasonOf(r), "Object not created: File::GetFileTimes");
  EXPECT_EQ(c.Ticks, 0);
  EXPECT_EQ(w.Ticks, 0);
  EXPECT_EQ(f->Position_Get(), 0u);
  EXPECT_EQ(f->Size_Get(), 0u);
  EXPECT_EQ(f->Time_Get().Ticks, 0);
  // There is no result to check here; the call only has to return without harm on a file that
  // isn't open.
  f->Position_Set(10);

  TempDir temp(L"file-missing");
  const std::wstring& dir = temp.path;
  // OPEN_EXISTING on a missing file fails, and the object must stay closed afterwards.
  f->Open(r, String((dir + L"\\none.bin").c_str()), GENERIC_READ, 0, OPEN_EXISTING);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_FALSE(ReasonOf(r).empty());
  EXPECT_FALSE(f->IsOpen());
}

TEST(File, Times) {
  TempDir temp(L"file-times");
  const std::wstring& dir = temp.path;
  auto f = Make(new File());
  Result r;
  f->Open(r, String((dir + L"\\t.bin").c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_EQ(r.status, 0);
  DateTime created = DateTime::Make(2001, 2, 3, 4, 5, 6);
  DateTime written = DateTime::Make(2011, 12, 13, 14, 15, 16);
  // The three times are creation, last access and last write; a null pointer leaves that time out
  // of the call.
  f->SetFileTimes(r, &created, nullptr, &written);
  ASSERT_EQ(r.status, 0) << ReasonOf(r);
  DateTime c, w;
  f->GetFileTimes(r, &c, &w);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(w.Ticks, written.Ticks);
  EXPECT_EQ(f->Time_Get().Ticks, written.Ticks);
  // Only the last-write time is guaranteed by every file system; the creation time may be kept.
  DateTime early(100);
  // A time of 100 ticks has to be refused, and the check after it shows that the refused call left
  // the earlier write time in place.
  f->SetFileTimes(r, nullptr, nullptr, &early);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(f->Time_Get().Ticks, written.Ticks);
}

TEST(MemoryStream, ReadsAcrossTheEnd) {
  auto m = Make(new MemoryStream());
  Result r;
  m->Write(r, "0123456789", 10);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(m->Size_Get(), 10u);
  m->Position_Set(4);
  char buf[10] = {};
  uint32_t got = 0;
  // Asks for 10 bytes with 6 left after position 4. ReadAvailable treats the shorter delivery as
  // success and reports it through got.
  m->ReadAvailable(r, buf, 10, got);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(got, 6u);
  EXPECT_EQ(std::string(buf, 6), "456789");
  // Read, unlike ReadAvailable, succeeds only with the full length. At the end of a memory stream
  // it fails with a status but adds no reason, where File gives one.
  m->Read(r, buf, 10);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(r.reasons.Count_Get(), 0);
  // A read of zero bytes succeeds even at the end, and it replaces the error status left in r.
  m->Read(r, buf, 0);
  EXPECT_EQ(r.status, 0);

  // A position beyond the end is clamped to the size, here from 100 to 10. Shrinking the stream to
  // 5 then pulls the position back with it.
  m->Position_Set(100);
  EXPECT_EQ(m->Position_Get(), 10u);
  m->Size_Set(5);
  EXPECT_EQ(m->Position_Get(), 5u);
  // A size beyond the bytes written reads as zeros, never past the buffer.
  m->Size_Set(4000);
  m->Position_Set(3);
  char big[4000];
  m->ReadAvailable(r, big, 4000, got);
  EXPECT_EQ(got, 3997u);
  // Setting the size to 5 moved the end but erased nothing, so bytes 5 to 9 come back once the
  // size grows again. Read from offset 3, the text fills the first 7 bytes and zeros follow from
  // there.
  EXPECT_EQ(std::string(big, 7), std::string("3456789", 7));
  for (int i = 7; i < 3997; ++i) ASSERT_EQ(big[i], 0) << i;

  // A write after a gap zero-fills it.
  auto g = Make(new MemoryStream());
  g->Size_Set(20);
  g->Position_Set(16);
  g->Write(r, "ab", 2);
  // The write covers bytes 16 and 17 only, so the size stays at 20: writing inside the stream must
  // not cut it off after the last byte written.
  EXPECT_EQ(g->Size_Get(), 20u);
  g->Position_Set(0);
  char all[20];
  g->ReadAvailable(r, all, 20, got);
  EXPECT_EQ(got, 20u);
  EXPECT_EQ(std::string(all, 20), std::string(16, '\0') + "ab" + std::string(2, '\0'));

  char four[4];
  // Leaves three bytes where Read32 needs four.
  m->Position_Set(m->Size_Get() - 3);
  m->Read32(r, four);
  EXPECT_EQ(r.status, Result::StatusError);

  // A memory stream has nothing to close, and the answer comes from the InStream base as a
  // failure, so callers can't treat Close alike on every stream.
  m->Close(r);
  EXPECT_EQ(ReasonOf(r), "Not implemented: InStream::Close()");
}

TEST(CopyTo, ChunksAndProgress) {
  auto src = Make(new RecordingStream());
  auto dst = Make(new RecordingStream());
  // One byte more than 65536, so the copy needs a full chunk and a second one of a single byte.
  std::string data = Pattern(65537);
  Result r;
  src->Write(r, data.data(), static_cast<uint32_t>(data.size()));
  // Writing left the position at the end, and CopyTo reads from the current position, so the
  // source must be rewound first.
  src->Position_Set(0);
  src->reads.clear();
  CountingProgress progress;
  src->CopyTo(r, *dst, 65537, &progress);
  ASSERT_EQ(r.status, 0) << ReasonOf(r);
  EXPECT_EQ(src->reads, (std::vector<uint32_t>{65536, 1}));
  EXPECT_EQ(dst->writes, (std::vector<uint32_t>{65536, 1}));
  EXPECT_EQ(progress.OperationDone_Get(), 65537u);
  EXPECT_EQ(progress.ItemDone_Get(), 65537u);
  EXPECT_EQ(progress.changes, 4);  // two amounts per chunk
  EXPECT_EQ(Bytes(*dst), data);

  // The chunk is the smaller of the two streams' buffer sizes.
  src->Position_Set(0);
  src->reads.clear();
  auto small = Make(new RecordingStream());
  small->CopyBufferSize = 30000;
  // With 30000 as the smaller buffer, 65537 bytes go out as 30000 + 30000 + 5537.
  src->CopyTo(r, *small, 65537, nullptr);
  EXPECT_EQ(small->writes, (std::vector<uint32_t>{30000, 30000, 5537}));

  auto none = Make(new RecordingStream());
  src->reads.clear();
  // Copying zero bytes succeeds without a single read or write reaching either stream.
  src->CopyTo(r, *none, 0, &progress);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(src->reads.empty());
  EXPECT_TRUE(none->writes.empty());
}

TEST(CopyTo, CancelStopsAfterOneChunk) {
  auto src = Make(new MemoryStream());
  auto dst = Make(new RecordingStream());
  std::string data = Pattern(200000);
  Result r;
  src->Write(r, data.data(), static_cast<uint32_t>(data.size()));
  src->Position_Set(0);
  CountingProgress progress;
  // The flag is set before the copy starts, yet one chunk still arrives: cancelling is noticed
  // after a chunk, not before it. The 200000 bytes would otherwise take four chunks.
  progress.Cancelled_Set(true);
  src->CopyTo(r, *dst, data.size(), &progress);
  EXPECT_EQ(r.status, Result::StatusCancelled);
  EXPECT_EQ(dst->writes, (std::vector<uint32_t>{65536}));
}

TEST(CopyTo, ShortMemorySourceFails) {
  auto src = Make(new MemoryStream());
  auto dst = Make(new MemoryStream());
  Result r;
  src->Write(r, "0123456789", 10);
  src->Position_Set(0);
  src->CopyTo(r, *dst, 15, nullptr);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(Bytes(*dst), "0123456789");  // what was read is written, nothing more
}

// The source file is cut short while the copy runs (after its first chunk): the copy must fail
// rather than report a complete file.
TEST(CopyTo, FileTruncatedUnderCopyFails) {
  TempDir temp(L"copy-truncated");
  const std::wstring& dir = temp.path;
  std::wstring srcPath = dir + L"\\src.bin";
  std::string data = Pattern(300000);
  testsupport::WriteFileBytes(srcPath, data);

  auto src = Make(new File());
  auto dst = Make(new File());
  Result r;
  // Sharing for writing is needed here, because the progress hook opens the same file for writing
  // while this handle is still reading it.
  src->Open(r, String(srcPath.c_str()), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  ASSERT_EQ(r.status, 0) << ReasonOf(r);
  dst->Open(r, String((dir + L"\\dst.bin").c_str()), GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_EQ(r.status, 0) << ReasonOf(r);
  uint64_t size = src->Size_Get();
  ASSERT_EQ(size, data.size());

  CountingProgress progress;
  bool cut = false;
  // The hook runs on each progress change, and the cut flag keeps it to a single truncation.
  progress.onChange = [&] {
    if (cut) return;
    cut = true;
    HANDLE h = CreateFileW(srcPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    // A failed ASSERT inside a lambda returns from the lambda only; the copy and the checks after
    // it still run.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER at;
    at.QuadPart = 100000;
    // SetEndOfFile cuts at the current file pointer, so the pointer must be moved to 100000 first.
    // That lies well below the 300000 bytes the copy was asked for.
    SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
    CloseHandle(h);
  };
  src->CopyTo(r, *dst, size, &progress);
  EXPECT_TRUE(cut);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_FALSE(ReasonOf(r).empty());
  EXPECT_LT(progress.OperationDone_Get(), size);
  dst->Close(r);
  std::string copied = testsupport::ReadFileBytes(dir + L"\\dst.bin");
  EXPECT_LT(copied.size(), data.size());
  // How much arrives depends on the chunk size, so no exact length is expected, only that the copy
  // is a true beginning of the source.
  EXPECT_EQ(copied, data.substr(0, copied.size()));
}

TEST(CopyTo, FailedWriteIsReturned) {
  TempDir temp(L"copy-readonly");
  const std::wstring& dir = temp.path;
  testsupport::WriteFileBytes(dir + L"\\ro.bin", "x");
  auto src = Make(new MemoryStream());
  auto dst = Make(new File());
  Result r;
  src->Write(r, "0123456789", 10);
  src->Position_Set(0);
  // Opened for reading only, so Open succeeds and the failure comes first from the write inside
  // CopyTo.
  dst->Open(r, String((dir + L"\\ro.bin").c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_EQ(r.status, 0);
  src->CopyTo(r, *dst, 10, nullptr);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_FALSE(ReasonOf(r).empty());
}

TEST(CopyTo, FileToFile) {
  TempDir temp(L"copy-files");
  const std::wstring& dir = temp.path;
  // An odd length can't be a multiple of an even chunk size, so the last chunk is a partial one.
  std::string data = Pattern(150001);
  testsupport::WriteFileBytes(dir + L"\\in.bin", data);
  auto src = Make(new File());
  auto dst = Make(new File());
  Result r;
  src->Open(r, String((dir + L"\\in.bin").c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  dst->Open(r, String((dir + L"\\out.bin").c_str()), GENERIC_WRITE, 0, CREATE_ALWAYS);
  src->CopyTo(r, *dst, src->Size_Get(), nullptr);
  ASSERT_EQ(r.status, 0) << ReasonOf(r);
  dst->Close(r);
  EXPECT_EQ(testsupport::ReadFileBytes(dir + L"\\out.bin"), data);
}

TEST(ProgressCallback, NotifiesRealChangesOnly) {
  CountingProgress p;
  p.AddDone(0);
  EXPECT_EQ(p.changes, 0);
  // Setting the same size twice counts once. Together with the item size and the item's done
  // amount that makes three changes.
  p.OperationSize_Set(10);
  p.OperationSize_Set(10);
  p.ItemSize_Set(4);
  p.ItemDone_Set(2);
  EXPECT_EQ(p.changes, 3);
  p.Cancelled_Set(false);
  EXPECT_EQ(p.changes, 3);
  p.Cancelled_Set(true);
  EXPECT_EQ(p.changes, 4);
  EXPECT_TRUE(p.IsCancelled());

  CountingProgress q;
  q.OperationSize_Set(10);  // same as p's: no change on assignment
  // Drops the change counted for the size above, so the next check sees only what Assign causes.
  q.changes = 0;
  q.Assign(p);
  EXPECT_EQ(q.changes, 3);  // item size, item done and the cancelled flag; the rest are equal
  EXPECT_EQ(q.ItemDone_Get(), 2u);
  EXPECT_TRUE(q.IsCancelled());
}

// Gives a stream that holds the bytes and is rewound to its start, ready for a text view to read.
RefPtr<MemoryStream> MemoryOf(const std::string& bytes) {
  auto m = Make(new MemoryStream());
  Result r;
  if (!bytes.empty()) m->Write(r, bytes.data(), static_cast<uint32_t>(bytes.size()));
  m->Position_Set(0);
  return m;
}

// Collects lines until ReadLine returns a status other than 0 and leaves that status in last, so
// the caller can tell the end of the text from an error. The limit of 100 keeps a reader that
// never ends from hanging the test.
std::vector<std::wstring> AllLines(TextStream& t, Result& last) {
  std::vector<std::wstring> lines;
  String line;
  for (int guard = 0; guard < 100; ++guard) {
    TextStream::ReadLine(t, last, line);
    if (last.status != 0) {
      // A call that yields no line must also clear the string, or the previous line would be taken
      // for a new one.
      EXPECT_TRUE(line.IsEmpty());
      break;
    }
    lines.emplace_back(line.Text(), static_cast<size_t>(line.Length_Get()));
  }
  return lines;
}

TEST(TextStream, ReadLineAnsi) {
  struct Case {
    std::string bytes;
    std::vector<std::wstring> lines;
  };
  // A line ends at \n, and a single \r just before it is dropped, so "\r\r\n" still yields one
  // "\r". A \r inside a line is text ("b\rc"), but one at the very end of the data is dropped too.
  // A final \n doesn't open another empty line, while "\n\n" holds two empty ones.
  const Case cases[] = {
      {"a\r\nb\rc\n", {L"a", L"b\rc"}},
      {"x", {L"x"}},
      {"x\r", {L"x"}},
      {"", {}},
      {"\n\n", {L"", L""}},
      {"one\r\ntwo", {L"one", L"two"}},
      {"\r\r\n", {L"\r"}},
  };
  for (const Case& c : cases) {
    auto m = MemoryOf(c.bytes);
    auto t = Make(new TextStreamA(m.Get()));
    Result last;
    EXPECT_EQ(AllLines(*t, last), c.lines) << c.bytes;
    EXPECT_EQ(last.status, Result::StatusEnd) << c.bytes;
  }
}

TEST(TextStream, ReadLineWide) {
  const wchar_t text[] = L"a\rb";
  // Six bytes are three 16-bit characters, which leaves the terminator of the literal out of the
  // stream.
  auto m = MemoryOf(std::string(reinterpret_cast<const char*>(text), 6));
  auto t = Make(new TextStreamW(m.Get()));
  Result r;
  String line;
  TextStream::ReadLine(*t, r, line);
  EXPECT_EQ(r.status, 0);
  EXPECT_STREQ(line.Text(), L"a\rb");
  // The view's position counts bytes, not characters: three characters give 6.
  EXPECT_EQ(t->Position_Get(), 6u);
  TextStream::ReadLine(*t, r, line);
  EXPECT_EQ(r.status, Result::StatusEnd);

  const wchar_t two[] = L"x\r\ny";
  auto m2 = MemoryOf(std::string(reinterpret_cast<const char*>(two), 8));
  auto t2 = Make(new TextStreamW(m2.Get()));
  Result last;
  EXPECT_EQ(AllLines(*t2, last), (std::vector<std::wstring>{L"x", L"y"}));
}

TEST(TextStream, ReadLineCancelled) {
  auto m = MemoryOf("abc\n");
  CountingProgress progress;
  progress.Cancelled_Set(true);
  m->ProgressCallback = &progress;
  auto t = Make(new TextStreamA(m.Get()));
  // The callback was set on the stream before the view was made, and the view has to carry the
  // same one so that a cancel reaches its readers.
  EXPECT_EQ(t->ProgressCallback, &progress);
  Result r;
  String line;
  TextStream::ReadLine(*t, r, line);
  // A complete line is available, but the cancel takes precedence and no text is returned.
  EXPECT_EQ(r.status, Result::StatusCancelled);
  EXPECT_TRUE(line.IsEmpty());
}

TEST(TextStream, ReadText) {
  auto m = MemoryOf("hello");
  auto t = Make(new TextStreamA(m.Get()));
  String s;
  Result r;
  TextStream::ReadText(s, 3, r, *t);
  EXPECT_EQ(r.status, 0);
  EXPECT_STREQ(s.Text(), L"hel");
  // Asking for three characters with two left fails as a whole and leaves the position at 3, so
  // the request for two that follows still gets "lo".
  TextStream::ReadText(s, 3, r, *t);  // only two characters left
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(t->Position_Get(), 3u);
  TextStream::ReadText(s, 2, r, *t);
  EXPECT_STREQ(s.Text(), L"lo");
}

TEST(TextStream, Writing) {
  auto rec = Make(new RecordingStream());
  auto a = Make(new TextStreamA(rec.Get()));
  Result r;
  a->WriteLine(r, L"abc");
  EXPECT_EQ(r.status, 0);
  // Text and line end go out in one write of 3 + 2 bytes, not in two.
  EXPECT_EQ(rec->writes, (std::vector<uint32_t>{5}));
  // The second argument limits the characters written, here two of three; -1 means up to the
  // terminator.
  EXPECT_TRUE(a->WriteText(L"xyz", 2));
  EXPECT_TRUE(a->WriteText(L"!", -1));
  EXPECT_EQ(Bytes(*rec), "abc\r\nxy!");

  auto wrec = Make(new MemoryStream());
  auto w = Make(new TextStreamW(wrec.Get()));
  w->WriteLine(r, L"ab");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(w->WriteText(L"cde", 1));
  const wchar_t expected[] = L"ab\r\nc";
  // Five characters at two bytes each: neither a byte order mark nor a terminator is written.
  EXPECT_EQ(Bytes(*wrec), std::string(reinterpret_cast<const char*>(expected), 10));
}

TEST(TextStream, WithoutParent) {
  // A view may be made without a stream. Its calls must then fail with a reason, a status or false
  // rather than touch the null parent.
  auto a = Make(new TextStreamA(nullptr));
  auto w = Make(new TextStreamW(nullptr));
  Result r;
  a->WriteLine(r, L"x");
  EXPECT_EQ(ReasonOf(r), "TextStreamA::WriteLine: no parent stream");
  w->WriteLine(r, L"x");
  EXPECT_EQ(ReasonOf(r), "TextStreamW::WriteLine: no parent stream");
  EXPECT_FALSE(a->WriteText(L"x", -1));
  EXPECT_FALSE(w->WriteText(L"x", -1));
  char b[2];
  a->Read(r, b, 2);
  EXPECT_EQ(ReasonOf(r), "Object not created: TextStream::Read");
  a->Write(r, b, 2);
  EXPECT_EQ(ReasonOf(r), "Object not created: TextStream::Write");
  wchar_t c;
  a->ReadChars(r, &c, 1);
  EXPECT_EQ(r.status, Result::StatusError);
  w->ReadChars(r, &c, 1);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(a->Position_Get(), 0u);
  EXPECT_EQ(a->Size_Get(), 0u);
  String line;
  // For ReadLine a missing parent looks like the end of the text, not like an error, so a loop
  // over lines simply stops.
  TextStream::ReadLine(*a, r, line);
  EXPECT_EQ(r.status, Result::StatusEnd);
}

TEST(TextStream, HoldsItsParent) {
  MemoryStream* raw = new MemoryStream();
  // The id is taken while the object is alive; raw must not be used once the view has let go, but
  // the index can still be asked for the id.
  ObjectId id = raw->ObjectId_Get();
  auto t = Make(new TextStreamA(raw));
  EXPECT_EQ(raw->ReleaseRef(), 1);  // the creator lets go; the view keeps it
  EXPECT_EQ(ObjectIndex::Find(id), static_cast<IndexedObject*>(raw));
  t.Release();
  EXPECT_EQ(ObjectIndex::Find(id), nullptr);
}

}  // namespace

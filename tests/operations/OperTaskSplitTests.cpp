// Split and combine through the real tasks on sandbox files, the dialogs answered by the test and
// the questions by a script: every split is combined again (from a middle part) and compared by
// SHA-256; a combine never writes a short file or onto one of its parts.
#include "CopyMoveTestSupport.h"

#include <atomic>
#include <functional>

#include "controls/DialogTestSupport.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderKind.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FtpItem.h"
#include "folders/ftp/FtpManager.h"
#include "ftp/FtpFixture.h"
#include "foundation/FileLinks.h"
#include "foundation/ProgramInfo.h"
#include "operations/OperAskDlgSplit.h"
#include "operations/OperProgressForm.h"
#include "operations/OperTaskCombine.h"
#include "operations/OperTaskSplit.h"
#include "support/Pump.h"
#include "support/Sandbox.h"
#include "support/Trash.h"
#include "support/ServiceStack.h"

namespace {

using namespace copytest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

FolderPtr Local(const std::wstring& path) { return RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str()); }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The number of entries in a folder, "." and ".." left out; links are not entered.
size_t Entries(const std::wstring& dir) {
  size_t count = 0;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  do {
    if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) ++count;
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return count;
}

// The dialog's part: accept, after the test changed the record as the user would.
template <class Base> class Accepting : public Base {
public:
  explicit Accepting(std::function<void(OperTaskParams&)> choose) : _choose(std::move(choose)) {}
  ~Accepting() override { this->DisposeOnce(); }
  bool shown = false;

protected:
  int ShowDialog() override {
    shown = true;
    if (_choose) _choose(this->Request);
    return IDOK;
  }

private:
  std::function<void(OperTaskParams&)> _choose;
};

// Starts the task of code on local paths; the dialog is answered by choose.
template <class Base>
RefPtr<Accepting<Base>> StartOwn(int32_t code, const std::vector<std::wstring>& sources, const std::wstring& target,
                              Script& script, std::function<void(OperTaskParams&)> choose = nullptr,
                              CopyStreamFactory* factory = nullptr) {
  OperTaskParams params;
  params.Code = code;
  std::vector<FolderPtr> held;
  for (const std::wstring& source : sources) {
    held.push_back(Local(source));
    if (!held.back().IsEmpty()) AddFolderPath(params.SourcePaths, held.back().Folder_Get());
  }
  FolderPtr folder = Local(target);
  if (!folder.IsEmpty()) params.TargetPath = folder->Path_Get();
  RefPtr<Accepting<Base>> task;
  task.Attach(new Accepting<Base>(std::move(choose)));
  task->QuestionPolicy_Set(&script);
  task->StreamFactory_Set(factory);
  task->Start(params);
  return task;
}

// The same run to its end.
template <class Base>
RefPtr<Accepting<Base>> RunOwn(int32_t code, const std::vector<std::wstring>& sources, const std::wstring& target,
                            Script& script, std::function<void(OperTaskParams&)> choose = nullptr,
                            CopyStreamFactory* factory = nullptr) {
  RefPtr<Accepting<Base>> task = StartOwn<Base>(code, sources, target, script, std::move(choose), factory);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  task->QuestionPolicy_Set(nullptr);
  return task;
}

// A written file whose close fails, as when the disk fills while the system flushes it.
class FailingClose : public RelayStream {
public:
  explicit FailingClose(FolderFileStream* inner) : RelayStream(inner) {}
  void Close(Result& out) override {
    inner->Close(out);
    out = Result(L"the close failed");
  }
};

// A written file whose writes wait until the test opens the gate: the work stands mid-part.
class GatedStream : public RelayStream {
public:
  GatedStream(FolderFileStream* inner, HANDLE gate, std::atomic<int>& waiting)
      : RelayStream(inner), gate(gate), waiting(waiting) {}
  void Write(Result& out, const void* data, uint32_t length) override {
    ++waiting;
    WaitForSingleObject(gate, INFINITE);
    --waiting;
    RelayStream::Write(out, data, length);
  }
  HANDLE gate;
  std::atomic<int>& waiting;
};

std::wstring Part(const std::wstring& dir, const std::wstring& name, int n) {
  wchar_t number[8];
  wsprintfW(number, L".%03d", n);
  return dir + L"\\" + name + number;
}

// Split into count parts, combined again from a middle part: the same bytes, the parts of the
// sizes the equal division gives (empty trailing parts included).
TEST(SplitCombine, SplitThenCombineGivesTheFileBack) {
  struct Case {
    uint64_t size;
    int count;
    uint64_t bytesPerPart;  // chosen as a size per part instead of a count when not 0
  } cases[] = {
      {0, 1, 0},           {1, 1, 0},          {1, 2, 0},           {10, 3, 0},      {10, 6, 0},
      {65535 * 3 - 1, 3, 0}, {65536 * 3, 3, 0}, {65537 * 3 + 1, 3, 0}, {3000000, 0, 1509949},
      {100, 0, 30},        {5000, 999, 0},     {1, 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string label = "case " + std::to_string(n);
    std::wstring dir = testsupport::FreshDir(L"split-" + std::to_wstring(n++));
    std::string bytes = Bytes(static_cast<size_t>(c.size), static_cast<unsigned>(c.size));
    WriteFileBytes(dir + L"\\f.bin", bytes);
    int count = c.count ? c.count : OperAskDlgSplit::PartCountOf(c.size, c.bytesPerPart);
    Script script;
    RunOwn<OperTaskSplit>(OperCodeSplit, {dir + L"\\f.bin"}, dir, script, [&](OperTaskParams& params) {
      params.PartCount = count;
      params.PartSize = FileSize(OperAskDlgSplit::PartSizeOf(c.size, count));
    });
    EXPECT_TRUE(script.asked.empty()) << label;
    uint64_t part = OperAskDlgSplit::PartSizeOf(c.size, count);
    uint64_t left = c.size;
    for (int i = 1; i <= count; ++i) {
      uint64_t expected = left < part ? left : part;
      left -= expected;
      EXPECT_EQ(ReadFileBytes(Part(dir, L"f.bin", i)).size(), expected) << label << " part " << i;
    }
    EXPECT_FALSE(Exists(Part(dir, L"f.bin", count + 1))) << label;
    if (count < 2) continue;
    std::wstring out = testsupport::FreshDir(L"combine-" + std::to_wstring(n));
    Script combine;
    RunOwn<OperTaskCombine>(OperCodeCombine, {Part(dir, L"f.bin", (count + 1) / 2)}, out, combine);
    EXPECT_TRUE(combine.asked.empty() && combine.messages.empty()) << label;
    EXPECT_EQ(Sha256(ReadFileBytes(out + L"\\f.bin")), Sha256(bytes)) << label;
  }
  // The examples of the dialog's arithmetic.
  EXPECT_EQ(OperAskDlgSplit::PartCountOf(100, 30), 4);
  EXPECT_EQ(OperAskDlgSplit::PartSizeOf(100, 4), 25u);
  EXPECT_EQ(OperAskDlgSplit::PartCountOf(3000000, 1509949), 2);
  EXPECT_EQ(OperAskDlgSplit::PartCountOf(1000, 0), 1);
  EXPECT_EQ(OperAskDlgSplit::PartCountOf(100000, 1), 999);
}

// A part that exists is asked about: Skip keeps it and the next part starts where it would; a
// write that fails is the error question and leaves no part behind.
TEST(SplitCombine, SplitKeepsWhatItDoesNotFinish) {
  std::wstring dir = testsupport::FreshDir(L"split-exists");
  std::string bytes = Bytes(300, 5);
  WriteFileBytes(dir + L"\\f.bin", bytes);
  WriteFileBytes(Part(dir, L"f.bin", 2), "old");
  Script script;
  script.answers = {{kOverwrite, OperAnswerSkip}};
  RunOwn<OperTaskSplit>(OperCodeSplit, {dir + L"\\f.bin"}, dir, script, [](OperTaskParams& params) {
    params.PartCount = 3;
    params.PartSize = FileSize(100);
  });
  EXPECT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(ReadFileBytes(Part(dir, L"f.bin", 2)), "old");
  EXPECT_EQ(ReadFileBytes(Part(dir, L"f.bin", 3)), bytes.substr(200));

  std::wstring full = testsupport::FreshDir(L"split-fails");
  WriteFileBytes(full + L"\\f.bin", bytes);
  WriteFileBytes(Part(full, L"f.bin", 1), "old");
  Script failing;
  failing.answers = {{kOverwrite, OperAnswerOverwrite}, {kCopyError, OperAnswerCancel}};
  FaultyFactory disk(true, 50);
  RunOwn<OperTaskSplit>(OperCodeSplit, {full + L"\\f.bin"}, full, failing, [](OperTaskParams& params) {
    params.PartCount = 3;
    params.PartSize = FileSize(100);
  }, &disk);
  EXPECT_EQ(ReadFileBytes(Part(full, L"f.bin", 1)), "old");
  EXPECT_FALSE(Exists(Part(full, L"f.bin", 2)));
  EXPECT_EQ(Tree(full).size(), 2u);
}

// A file split into 5 parts and then into 3 over them: the two higher parts of the first split go
// to the recycle bin once the third is written, and the series combines into the file again.
TEST(SplitCombine, ASecondSplitIntoFewerPartsLeavesNoOlderPart) {
  std::wstring dir = testsupport::FreshDir(L"resplit");
  std::string bytes = Bytes(300, 8);
  WriteFileBytes(dir + L"\\f.bin", bytes);
  WriteFileBytes(dir + L"\\f.bin.x.004", "another file");
  std::vector<std::string> trashBefore = testsupport::TrashedPaths();
  for (int count : {5, 3}) {
    Script script;
    script.answers = {{kOverwrite, OperAnswerOverwriteAll}};
    RunOwn<OperTaskSplit>(OperCodeSplit, {dir + L"\\f.bin"}, dir, script, [count](OperTaskParams& params) {
      params.PartCount = count;
      params.PartSize = FileSize(300 / count);
    });
    EXPECT_EQ(script.asked.size(), count == 3 ? 1u : 0u) << count;
  }
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ReadFileBytes(Part(dir, L"f.bin", i)).size(), 100u) << i;
  EXPECT_FALSE(Exists(Part(dir, L"f.bin", 4)));
  EXPECT_FALSE(Exists(Part(dir, L"f.bin", 5)));
  EXPECT_EQ(ReadFileBytes(dir + L"\\f.bin.x.004"), "another file");
  std::vector<std::string> trash = testsupport::TrashedPaths();
  EXPECT_EQ(trash.size(), trashBefore.size() + 2);
  std::wstring leaf = dir.substr(dir.rfind(L'\\') + 1);
  for (const char* name : {"/f.bin.004", "/f.bin.005"}) {
    std::string tail = "/" + std::string(leaf.begin(), leaf.end()) + name;
    EXPECT_EQ(testsupport::CountTrashed(trash, tail), testsupport::CountTrashed(trashBefore, tail) + 1) << tail;
  }
  std::wstring out = testsupport::FreshDir(L"resplit-out");
  Script combine;
  RunOwn<OperTaskCombine>(OperCodeCombine, {Part(dir, L"f.bin", 1)}, out, combine);
  EXPECT_TRUE(combine.asked.empty() && combine.messages.empty());
  EXPECT_EQ(ReadFileBytes(out + L"\\f.bin"), bytes);
}

// Into a folder of an FTP site, which has no recycle bin, the older parts go only when the user
// agrees, and then for good.
TEST(SplitCombine, OlderPartsOnAServerGoOnlyWhenTheUserAgrees) {
  std::wstring control = testsupport::FreshDir(L"resplit-ftp");
  CreateDirectoryW((control + L"\\root").c_str(), nullptr);
  FtpFixture fixture;
  ASSERT_TRUE(fixture.Start(control)) << fixture.Error;
  FtpSite* book = FtpManager::Instance()->Root_Get()->AddSite(String(L"SplitSite"));
  book->Host_Set(String(L"127.0.0.1"));
  book->Port_Set(fixture.MainPort);
  book->UserName_Set(String(L"korv"));
  book->Password_Set(String(L"secret"));
  std::wstring local = testsupport::FreshDir(L"resplit-ftp-source");
  std::string bytes = Bytes(300, 4);
  WriteFileBytes(local + L"\\f.bin", bytes);
  std::vector<std::string> trashBefore = testsupport::TrashedPaths();
  const wchar_t* older = L"still holds parts of an earlier split";
  struct Step {
    int count;
    uint32_t answer;  // to the older parts' question
    bool asked;
  } steps[] = {{5, OperAnswerYes, false}, {3, OperAnswerNo, true}, {3, OperAnswerYes, true}};
  for (const Step& step : steps) {
    FolderDirectory* ftp = RootFolders::ThreadDesktop_Get()->FtpRoot_Get();
    ASSERT_NE(ftp, nullptr);
    ftp->Refresh(true);
    FolderPtr site(ftp->Children.Find(L"SplitSite", 0x1800C));
    ASSERT_FALSE(site.IsEmpty());
    Script script;
    script.answers = {{kOverwrite, OperAnswerOverwriteAll}, {older, step.answer}};
    OperTaskParams params;
    params.Code = OperCodeSplit;
    FolderPtr source = Local(local + L"\\f.bin");
    AddFolderPath(params.SourcePaths, source.Folder_Get());
    params.TargetPath = site->Path_Get();
    RefPtr<Accepting<OperTaskSplit>> task;
    task.Attach(new Accepting<OperTaskSplit>([&](OperTaskParams& p) {
      p.PartCount = step.count;
      p.PartSize = FileSize(300 / step.count);
    }));
    task->QuestionPolicy_Set(&script);
    task->Start(params);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
    task->QuestionPolicy_Set(nullptr);
    std::wstring asked;
    for (const std::wstring& text : script.asked)
      if (text.find(older) != std::wstring::npos) asked = text;
    EXPECT_EQ(!asked.empty(), step.asked) << testing::PrintToString(script.asked);
    if (step.asked) {
      EXPECT_NE(asked.find(L"from \"f.bin.004\" on"), std::wstring::npos) << testing::PrintToString(asked);
    }
    if (step.answer == OperAnswerNo) {
      EXPECT_TRUE(Exists(Part(control + L"\\root", L"f.bin", 4)) && Exists(Part(control + L"\\root", L"f.bin", 5)));
    }
  }
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ReadFileBytes(Part(control + L"\\root", L"f.bin", i)), bytes.substr(100 * (i - 1), 100)) << i;
  EXPECT_FALSE(Exists(Part(control + L"\\root", L"f.bin", 4)));
  EXPECT_FALSE(Exists(Part(control + L"\\root", L"f.bin", 5)));
  EXPECT_EQ(testsupport::TrashedPaths().size(), trashBefore.size());
  FtpManager::Instance()->Root_Get()->Items.RemoveAt(FtpManager::Instance()->Root_Get()->Items.Count_Get() - 1);
}

// Gives the stream of one archive entry in place of the source's: a stream that cannot seek.
class EntryFactory : public CopyStreamFactory {
public:
  explicit EntryFactory(FolderPtr entry) : entry(std::move(entry)) {}
  void SourceStream(Result& out, FolderFileFd*, RefPtr<FolderFileStream>& stream) override {
    entry.As<FolderFileFd>()->GetStream(out, stream);
  }
  FolderPtr entry;
};

// A deflated ZIP entry's stream reads straight through into the parts, but it cannot go back to
// where a part after a skipped one starts: that is "Unexpected error!", never a part of the
// wrong bytes, and nothing after it is written.
TEST(SplitCombine, ASourceThatCannotSeekNeverWritesWrongBytes) {
  std::wstring fixtures = testsupport::SandboxRoot() + L"\\split";
  std::string bytes = ReadFileBytes(fixtures + L"\\entry.bin");
  FolderPtr archive = Local(fixtures + L"\\entry.zip");
  ASSERT_NE(archive.As<FolderDirectory>(), nullptr);
  archive.As<FolderDirectory>()->Refresh(true);
  FolderPtr entry(archive.As<FolderDirectory>()->Children.Find(L"entry.bin", FolderKind::ArchiveItem | FolderKind::File | FolderKind::Fd));
  ASSERT_NE(entry.As<FolderFileFd>(), nullptr);
  uint64_t part = (bytes.size() + 2) / 3;
  for (bool skipFirst : {false, true}) {
    std::string label = skipFirst ? "first part skipped" : "all parts";
    std::wstring dir = testsupport::FreshDir(skipFirst ? L"split-noseek-skip" : L"split-noseek");
    WriteFileBytes(dir + L"\\f.bin", bytes);
    if (skipFirst) WriteFileBytes(Part(dir, L"f.bin", 1), "old");
    Script script;
    script.answers = {{kOverwrite, OperAnswerSkip}, {L"Unexpected error!", OperAnswerOK}};
    EntryFactory zip(entry);
    RunOwn<OperTaskSplit>(OperCodeSplit, {dir + L"\\f.bin"}, dir, script, [&](OperTaskParams& params) {
      params.PartCount = 3;
      params.PartSize = FileSize(part);
    }, &zip);
    if (!skipFirst) {
      EXPECT_TRUE(script.asked.empty()) << label;
      for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(ReadFileBytes(Part(dir, L"f.bin", i)), bytes.substr(part * (i - 1), part)) << label << " part " << i;
      continue;
    }
    ASSERT_EQ(script.asked.size(), 2u) << label;
    EXPECT_EQ(script.asked[1], L"Unexpected error!") << label;
    EXPECT_EQ(ReadFileBytes(Part(dir, L"f.bin", 1)), "old") << label;
    EXPECT_EQ(Tree(dir).size(), 2u) << label;
  }
}

// Split and combine show their progress window while they work: a picture of each while the
// first write is held; once let go the work ends with the file whole.
TEST(SplitCombine, ProgressWindowsWhileTheWorkIsHeld) {
  // The windows' title is the program's name.
  testsupport::ServiceStack services;
  services.Add<ProgramInfo>()->productName = L"Korvane";
  std::wstring dir = testsupport::FreshDir(L"progress");
  std::string bytes = Bytes(3 << 20, 9);
  WriteFileBytes(dir + L"\\movie.mkv", bytes);
  std::wstring joined = testsupport::FreshDir(L"progress-joined");
  struct Case {
    int32_t code;
    std::wstring source, target, shot;
  } cases[] = {{OperCodeSplit, dir + L"\\movie.mkv", dir, L"operations_split_progress.png"},
               {OperCodeCombine, Part(dir, L"movie.mkv", 2), joined, L"operations_combine_progress.png"}};
  for (const Case& c : cases) {
    HANDLE gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> waiting{0};
    FaultyFactory held(true, [&](FolderFileStream* inner) -> FolderFileStream* { return new GatedStream(inner, gate, waiting); });
    Script script;
    auto choose = [](OperTaskParams& params) {
      params.PartCount = 3;
      params.PartSize = FileSize(1 << 20);
    };
    RefPtr<OperTask> task = c.code == OperCodeSplit
                                ? RefPtr<OperTask>(StartOwn<OperTaskSplit>(c.code, {c.source}, c.target, script, choose, &held).Get())
                                : RefPtr<OperTask>(StartOwn<OperTaskCombine>(c.code, {c.source}, c.target, script, nullptr, &held).Get());
    HWND window = nullptr;
    EXPECT_TRUE(testsupport::PumpUntil([&] {
      OperProgressForm* form = task->ProgressWindow_Get();
      window = form ? form->Handle_Get() : nullptr;
      return waiting.load() == 1 && window && IsWindowVisible(window);
    })) << c.code;
    if (window) {
      EXPECT_TRUE(dlgtest::ShootWindow(window, c.shot)) << c.code;
    }
    SetEvent(gate);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); })) << c.code;
    task->QuestionPolicy_Set(nullptr);
    CloseHandle(gate);
    EXPECT_TRUE(script.asked.empty()) << c.code;
  }
  EXPECT_EQ(ReadFileBytes(Part(dir, L"movie.mkv", 3)), bytes.substr(2 << 20));
  EXPECT_EQ(Sha256(ReadFileBytes(joined + L"\\movie.mkv")), Sha256(bytes));
}

// A part or an output whose close fails is the error question, never a finished file: split and
// combine leave nothing of it.
TEST(SplitCombine, AFailingCloseIsAFailedCopy) {
  std::wstring dir = testsupport::FreshDir(L"close-fails");
  WriteFileBytes(dir + L"\\f.bin", Bytes(300, 6));
  Script split;
  split.answers = {{kCopyError, OperAnswerCancel}};
  FaultyFactory closing(true, [](FolderFileStream* inner) -> FolderFileStream* { return new FailingClose(inner); });
  RunOwn<OperTaskSplit>(OperCodeSplit, {dir + L"\\f.bin"}, dir, split, [](OperTaskParams& params) {
    params.PartCount = 3;
    params.PartSize = FileSize(100);
  }, &closing);
  EXPECT_EQ(split.asked.size(), 1u);
  EXPECT_EQ(Tree(dir).size(), 1u);

  for (int i : {1, 2}) WriteFileBytes(Part(dir, L"f.bin", i), "part");
  std::wstring out = testsupport::FreshDir(L"close-fails-out");
  Script combine;
  combine.answers = {{kCopyError, OperAnswerCancel}};
  FaultyFactory closingOutput(true, [](FolderFileStream* inner) -> FolderFileStream* { return new FailingClose(inner); });
  RunOwn<OperTaskCombine>(OperCodeCombine, {Part(dir, L"f.bin", 1)}, out, combine, nullptr, &closingOutput);
  EXPECT_EQ(combine.asked.size(), 1u);
  EXPECT_TRUE(Tree(out).empty());
}

// Refused before the dialog: a series with a gap or one that starts at .002 (naming the first
// missing part), one whose sizes do not fit, one plain file; after it: an output that is one of
// the parts, both ways.
TEST(SplitCombine, CombineRefusesGapsAndItsOwnParts) {
  std::wstring dir = testsupport::FreshDir(L"combine-refused");
  for (int i : {1, 2, 4}) WriteFileBytes(Part(dir, L"gap.txt", i), "g");
  for (int i : {2, 3}) WriteFileBytes(Part(dir, L"late.txt", i), "l");
  WriteFileBytes(dir + L"\\a.out", "a");
  WriteFileBytes(dir + L"\\b.txt", "b");
  WriteFileBytes(dir + L"\\one.txt", "1");
  for (int i : {1, 2}) WriteFileBytes(Part(dir, L"s.txt", i), "s");
  struct Case {
    std::vector<std::wstring> sources;
    const wchar_t* output;  // the name typed in the dialog; null keeps the default
    std::wstring message;
  };
  std::vector<Case> cases = {
      {{Part(dir, L"gap.txt", 2)}, nullptr, L"Cannot open file \"" + Part(dir, L"gap.txt", 3) + L"\"!"},
      {{Part(dir, L"late.txt", 3)}, nullptr, L"Cannot open file \"" + Part(dir, L"late.txt", 1) + L"\"!"},
      {{dir + L"\\one.txt"}, nullptr, L"No files selected!"},
      {{dir + L"\\a.out", dir + L"\\b.txt"}, nullptr, L"Can't copy to that folder"},
      {{Part(dir, L"s.txt", 1)}, L"s.txt.002", L"Can't copy to that folder"},
  };
  // Series whose sizes no split gives, as parts left over from an earlier split of the name
  // into more parts: the first part that does not fit is named.
  struct Sized {
    const wchar_t* name;
    std::vector<size_t> sizes;
    int odd;
  } series[] = {{L"more.bin", {100, 100, 100, 60, 60}, 4}, {L"larger.bin", {60, 60, 100}, 3},
                {L"between.bin", {100, 60, 100}, 2}, {L"after.bin", {2, 2, 0, 2}, 3}};
  for (const Sized& sized : series) {
    for (size_t i = 0; i < sized.sizes.size(); ++i)
      WriteFileBytes(Part(dir, sized.name, static_cast<int>(i) + 1), std::string(sized.sizes[i], 's'));
    cases.push_back({{Part(dir, sized.name, 1)}, nullptr,
                     L"The part \"" + Part(dir, sized.name, sized.odd) +
                         L"\" does not fit its series: its size differs from the parts before it. Nothing was combined."});
  }
  auto before = Tree(dir);
  int n = 0;
  for (const Case& c : cases) {
    std::string label = "refusal " + std::to_string(n++);
    Script script;
    const wchar_t* output = c.output;
    RefPtr<Accepting<OperTaskCombine>> task = RunOwn<OperTaskCombine>(
        OperCodeCombine, c.sources, dir, script, [output](OperTaskParams& params) {
          if (output) params.Name.Assign(output);
        });
    EXPECT_EQ(script.messages, std::vector<std::wstring>{c.message}) << label;
    EXPECT_EQ(task->shown, c.message == L"Can't copy to that folder") << label;
  }
  EXPECT_EQ(Tree(dir), before);
}

// An output that exists stays unless the new one is complete: Cancel at the question, a failing
// write and a part left out keep it, Overwrite replaces it; into a new output a part that cannot
// be read is skipped and the next one written where it would have begun.
TEST(SplitCombine, CombineKeepsAnOldOutputUntilTheNewOneIsComplete) {
  std::wstring dir = testsupport::FreshDir(L"combine-old");
  for (int i : {1, 2, 3}) WriteFileBytes(Part(dir, L"r.txt", i), std::string(1000, static_cast<char>('a' + i)));
  std::wstring out = testsupport::FreshDir(L"combine-old-out");
  struct Case {
    uint32_t answer;
    bool failWrite;
    bool replaced;
  } cases[] = {{OperAnswerCancel, false, false}, {OperAnswerOverwrite, true, false}, {OperAnswerOverwrite, false, true}};
  int n = 0;
  for (const Case& c : cases) {
    std::string label = "old output " + std::to_string(n++);
    WriteFileBytes(out + L"\\r.txt", "old");
    Script script;
    script.answers = {{kOverwrite, c.answer}, {kCopyError, OperAnswerCancel}};
    FaultyFactory disk(true, 1500);
    RunOwn<OperTaskCombine>(OperCodeCombine, {Part(dir, L"r.txt", 2)}, out, script, nullptr, c.failWrite ? &disk : nullptr);
    EXPECT_EQ(ReadFileBytes(out + L"\\r.txt").size(), c.replaced ? 3000u : 3u) << label;
    EXPECT_EQ(Tree(out).size(), 1u) << label;
  }
  // The middle part unreadable, answered Skip.
  std::wstring skipped = testsupport::FreshDir(L"combine-skip");
  HANDLE locked = CreateFileW(Part(dir, L"r.txt", 2).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  Script script;
  script.answers = {{L"Cannot open file", OperAnswerSkip}};
  RunOwn<OperTaskCombine>(OperCodeCombine, {Part(dir, L"r.txt", 1)}, skipped, script);
  // Over an old output the part left out keeps the old one, and the user is told.
  WriteFileBytes(out + L"\\r.txt", "old");
  Script over;
  over.answers = {{kOverwrite, OperAnswerOverwrite}, {L"Cannot open file", OperAnswerSkip}, {L"was not written", OperAnswerOK}};
  RunOwn<OperTaskCombine>(OperCodeCombine, {Part(dir, L"r.txt", 1)}, out, over);
  CloseHandle(locked);
  EXPECT_EQ(ReadFileBytes(skipped + L"\\r.txt"), std::string(1000, 'b') + std::string(1000, 'd'));
  EXPECT_EQ(ReadFileBytes(out + L"\\r.txt"), "old");
  EXPECT_EQ(Tree(out).size(), 1u);
  ASSERT_EQ(over.asked.size(), 3u) << testing::PrintToString(over.asked);
  EXPECT_EQ(over.asked[2], L"A part was left out, so \"" + out + L"\\r.txt\" was not written. The existing file is kept.");
}

}  // namespace

namespace {

// Part .002 of a series fails its reads part-way (after 70,000 of its 100,000 bytes), on every
// opening, as a medium that goes away in the middle of it.
class SecondPartBreaks : public CopyStreamFactory {
public:
  void SourceStream(Result& out, FolderFileFd* source, RefPtr<FolderFileStream>& stream) override {
    CopyStreamFactory::SourceStream(out, source, stream);
    if (!stream || OperTaskCombine::PartNumber(source->Name_Get().Ptr()) != 2) return;
    RefPtr<FolderFileStream> wrapped;
    wrapped.Attach(new FaultyStream(stream.Get(), 70000, false));
    stream = wrapped;
  }
};

// Skip after a part failed part-way leaves none of its bytes: the output holds the other parts,
// the next written where the skipped one began.
TEST(SplitCombine, APartSkippedPartWayLeavesNoneOfItsBytes) {
  std::wstring dir = testsupport::FreshDir(L"combine-partway");
  std::string parts[] = {Bytes(100000, 1), Bytes(100000, 2), Bytes(10, 3)};
  for (int i = 0; i < 3; ++i) WriteFileBytes(Part(dir, L"f.bin", i + 1), parts[i]);
  std::wstring out = testsupport::FreshDir(L"combine-partway-out");
  Script script;
  script.answers = {{kCopyError, OperAnswerSkip}};
  SecondPartBreaks factory;
  RunOwn<OperTaskCombine>(OperCodeCombine, {Part(dir, L"f.bin", 1)}, out, script, nullptr, &factory);
  EXPECT_EQ(script.asked, std::vector<std::wstring>{L"Error copying file \"f.bin.002\"!"});
  std::string combined = ReadFileBytes(out + L"\\f.bin");
  EXPECT_EQ(combined.size(), 100010u);
  EXPECT_TRUE(combined == parts[0] + parts[2]);
  EXPECT_EQ(Tree(out).size(), 1u);
}

// Overwriting a file that is a link to a file elsewhere: each task that replaces a file refuses,
// names the link under its error question (answered Skip), and leaves the file the link leads to
// as it was, here or on another file system; the link stays a link and a move keeps its source.
// A link to a folder, or to nothing, is no file to replace: the file cannot be created there.
TEST(SplitCombine, NoTaskOverwritesWhatALinkLeadsTo) {
  const wchar_t kIsALink[] = L"is a link", kCannotCreate[] = L"Cannot create file";
  std::wstring root = testsupport::SandboxRoot() + L"\\replace-links";
  std::wstring outside = root + L"\\outside\\";
  const struct Case {
    const wchar_t* dir;
    int32_t code;
    const wchar_t* source;
    const wchar_t* written;  // the name of the link in X that the task writes
    std::wstring victim;     // what the link leads to: a file, or missing
    size_t left;             // entries listed in X afterwards
    const wchar_t* asked;    // what the question the task asked says
  } cases[] = {
      {L"copy", OperCodeCopy, L"a.bin", L"a.bin", outside + L"copy.victim", 1, kIsALink},
      {L"move", OperCodeMove, L"a.bin", L"a.bin", outside + L"move.victim", 1, kIsALink},
      {L"split", OperCodeSplit, L"a.bin", L"a.bin.001", outside + L"split.victim", 2, kIsALink},
      {L"combine", OperCodeCombine, L"a.bin.001", L"a.bin", outside + L"combine.victim", 1, kIsALink},
      {L"pack", OperCodePack, L"a.bin", L"a.zip", outside + L"pack.zip", 1, kIsALink},
      {L"across", OperCodeCopy, L"a.bin", L"a.bin", testsupport::OtherVolumeRoot() + L"\\replace-links\\across.victim",
       1, kIsALink},
      {L"folder", OperCodeCopy, L"a.bin", L"a.bin", outside + L"folder\\keep.txt", 1, kCannotCreate},
      {L"dangling", OperCodeCopy, L"a.bin", L"a.bin", outside + L"missing", 0, kCannotCreate},
  };
  for (const Case& c : cases) {
    std::wstring dir = root + L"\\" + c.dir, source = dir + L"\\src\\" + c.source, target = dir + L"\\X";
    std::wstring written = target + L"\\" + c.written;
    bool dangling = c.victim == outside + L"missing";
    std::string victim = dangling ? std::string() : ReadFileBytes(c.victim);
    ASSERT_TRUE(dangling || !victim.empty()) << "setup-split.sh did not run";
    Script script;
    script.answers = {{kOverwrite, OperAnswerOverwrite}, {kCopyError, OperAnswerSkip}, {kCannotCreate, OperAnswerSkip}};
    if (c.code == OperCodeSplit) {
      RunOwn<OperTaskSplit>(c.code, {source}, target, script, [](OperTaskParams& params) {
        params.PartCount = 2;
        params.PartSize = FileSize(6);
      });
    } else if (c.code == OperCodeCombine) {
      RunOwn<OperTaskCombine>(c.code, {source}, target, script);
    } else {
      RunTask(c.code, {source}, target, script);
    }
    std::wstring asked;
    for (const std::wstring& question : script.asked) asked += question + L" | ";
    EXPECT_EQ(Entries(target), c.left) << c.dir << L": no temporary file stays";
    EXPECT_NE(asked.find(c.asked), std::wstring::npos) << c.dir << L": " << asked;
    if (dangling) {
      EXPECT_FALSE(Exists(c.victim)) << c.dir;
    } else {
      EXPECT_TRUE(ReadFileBytes(c.victim) == victim) << c.dir;
      EXPECT_TRUE(IsLinkAttributes(GetFileAttributesW(written.c_str())) || IsDisguisedFileLink(written.c_str())) << c.dir;
    }
    EXPECT_TRUE(Exists(source)) << c.dir;
  }
}

}  // namespace

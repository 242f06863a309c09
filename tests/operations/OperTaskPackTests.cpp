// Unpack and pack through the real tasks over archives and trees made by the real tools (zip,
// Python's zipfile, rar), questions answered by a script. Unpack writes nothing outside its
// target, whatever the entry names; an archive that was there before a pack stays untouched
// unless the new one is complete; what pack writes the real tools read back.
#include "CopyMoveTestSupport.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderMyComp.h"
#include "folders/RootFolders.h"
#include "ftp/FtpFixture.h"
#include "operations/OperTaskPack.h"
#include "operations/OperTaskUnpack.h"
#include "support/Pump.h"
#include "support/Sandbox.h"
#include "support/StartProcess.h"

namespace {

using namespace copytest;
using Listing = std::map<std::wstring, std::string>;

std::wstring Fixtures() { return testsupport::SandboxRoot() + L"\\pack"; }

FolderPtr Local(const std::wstring& path) { return RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str()); }

// The existing child of dir named name, listed afresh.
FolderPtr Child(FolderBase* dir, const wchar_t* name) {
  FolderDirectory* directory = dynamic_cast<FolderDirectory*>(dir);
  if (!directory) return FolderPtr();
  directory->Refresh(true);
  for (FolderBase* child = directory->Children.First_Get(); child; child = child->Next_Get())
    if (child->Exists_Get() && _wcsicmp(child->Name_Get().Ptr(), name) == 0) return FolderPtr(child);
  return FolderPtr();
}

// Every name below dir with its size and last-write time, leaving out the folder skip: what a
// write anywhere else would change.
void Stamp(const std::wstring& dir, const std::wstring& skip, Listing& out) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    std::wstring path = dir + L"\\" + name;
    if (_wcsicmp(path.c_str(), skip.c_str()) == 0) continue;
    out[path] = std::to_string(data.nFileSizeLow) + "/" + std::to_string(data.ftLastWriteTime.dwLowDateTime);
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
      Stamp(path, skip, out);
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH];
  DWORD length = GetTempPathW(MAX_PATH, buffer);
  std::wstring path(buffer, length);
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

// What a run added or changed below a listing taken before it that an escaped entry would have
// made: a file holding one of the archive's entries (hashes) or a folder named like an entry's
// folder. Other tests write in the sandbox and the temporary folder at the same time, so the
// listings themselves differ by their files.
// A folder an entry made by climbing out stands in one of the target's ancestors (anywhere when no
// target is given); below them other tests running beside this one make folders of the same names
// ("dir") in their own fixtures.
std::vector<std::wstring> Leaked(const Listing& before, const Listing& after, const std::vector<std::string>& hashes,
                                 const std::wstring& target) {
  std::vector<std::wstring> leaked;
  for (const auto& [path, stamp] : after) {
    auto old = before.find(path);
    if (old != before.end() && old->second == stamp) continue;
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) continue;  // gone again: another test's
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      size_t slash = path.find_last_of(L'\\');
      std::wstring name = path.substr(slash + 1), parent = path.substr(0, slash + 1);
      bool inAncestor = target.empty() || _wcsnicmp(target.c_str(), parent.c_str(), parent.size()) == 0;
      if (old == before.end() && inAncestor && (name == L"dir" || name == L"l" || name == std::wstring(195, L'd')))
        leaked.push_back(path);
    } else if (std::find(hashes.begin(), hashes.end(), Sha256(testsupport::ReadFileBytes(path))) != hashes.end()) {
      leaked.push_back(path);
    }
  }
  return leaked;
}

// The hashes of every file below dir, sorted; the depth of the walk is the caller's tree's.
void FileHashes(const std::wstring& dir, std::vector<std::string>& out) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    std::wstring path = dir + L"\\" + name;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) FileHashes(path, out);
    else out.push_back(Sha256(testsupport::ReadFileBytes(path)));
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

std::vector<std::string> Manifest(const std::wstring& path) {
  std::vector<std::string> lines;
  std::ifstream in(path.c_str());
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) lines.push_back(line);
  return lines;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Runs a task made by the test (a subclass that changes its record after Prepare) to its end.
template <class T> void RunOwn(T* task, int32_t code, const std::vector<FolderBase*>& sources, FolderBase* target,
                               Script& script) {
  RefPtr<T> held;
  held.Attach(task);
  OperTaskParams params;
  params.Code = code;
  params.Flags = OperFlagNoDialog;
  for (FolderBase* source : sources) AddFolderPath(params.SourcePaths, source);
  if (target) params.TargetPath = target->Path_Get();
  task->QuestionPolicy_Set(&script);
  task->Start(params);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  task->QuestionPolicy_Set(nullptr);
}

// A pack that writes under another name than the default, as the dialog lets the user.
class PackNamed : public OperTaskPack {
public:
  explicit PackNamed(const wchar_t* name) : _newName(name) {}
  ~PackNamed() override { DisposeOnce(); }

protected:
  void Prepare() override {
    OperTaskPack::Prepare();
    Request.Name.Assign(_newName);
  }

private:
  const wchar_t* _newName;
};

// Runs check-zip.py on the archive against the tree; "ok" or what differs.
std::string CheckWithRealTools(const std::wstring& archive, const std::wstring& tree) {
  std::wstring result = archive + L".check";
  DeleteFileW(result.c_str());
  std::string command = std::string("/usr/bin/python3 ") + KORV_CHECK_ZIP + " \"" + UnixPathOf(archive) + "\" \"" +
                        UnixPathOf(tree) + "\" \"" + UnixPathOf(result) + "\"";
  std::wstring wide(command.begin(), command.end());
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!testsupport::StartProcess(L"Z:\\usr\\bin\\python3", &wide[0], FALSE, 0, nullptr, &si, &pi))
    return "cannot start python3";
  CloseHandle(pi.hThread);
  // A Unix program's handle does not tell its end under Wine: its result file does.
  for (int i = 0; i < 1200 && !Exists(result); ++i) Sleep(50);
  CloseHandle(pi.hProcess);
  Sleep(100);  // the file may still be being written
  std::string text = testsupport::ReadFileBytes(result);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.empty() ? "no result from check-zip.py" : text;
}

// Every file written fails after its first kilobyte, as on a full disk.
class FullDisk : public CopyStreamFactory {
public:
  void TargetStream(Result& out, FolderDirFd* folder, const FileDirInfo& info, RefPtr<FolderFileStream>& stream) override {
    CopyStreamFactory::TargetStream(out, folder, info, stream);
    if (!stream) return;
    RefPtr<FolderFileStream> wrapped;
    wrapped.Attach(new FaultyStream(stream.Get(), 1024, true));
    stream = wrapped;
  }
};

class Pack : public ::testing::Test {};

// Entry names that climb out (".."), name a drive, a server, a device, a stream, hold control
// characters, run 13.7 KB deep, or go through a link entry: everything lands inside the
// chosen folder, one file per entry with that entry's bytes, and nothing else in the sandbox or
// the temporary folder changes. Linux takes no path past 4 KB, so under Wine the deep entry is
// "Cannot create directory", answered with Skip.
TEST_F(Pack, UnpackNeverWritesOutsideTheTarget) {
  for (const wchar_t* name : {L"hostile.zip", L"hostile.rar"}) {
    std::string label(name, name + wcslen(name));
    std::wstring box = testsupport::FreshDir(std::wstring(L"pack-hostile-") + name);
    std::wstring out = box + L"\\u";
    ASSERT_TRUE(CreateDirectoryW(out.c_str(), nullptr)) << label;
    Listing sandbox, temp;
    Stamp(testsupport::SandboxRoot(), out, sandbox);
    Stamp(TempFolder(), out, temp);
    FolderPtr archive = Local(Fixtures() + L"\\" + name);
    ASSERT_FALSE(archive.IsEmpty()) << label;
    std::vector<std::string> manifest = Manifest(Fixtures() + L"\\" + name + L".sha");
    std::vector<std::string> entries;
    for (const std::string& line : manifest) entries.push_back(line.compare(0, 5, "deep ") == 0 ? line.substr(5) : line);
    auto deep = std::remove_if(manifest.begin(), manifest.end(),
                               [](const std::string& line) { return line.compare(0, 5, "deep ") == 0; });
    size_t deepEntries = static_cast<size_t>(manifest.end() - deep);
    manifest.erase(deep, manifest.end());
    Script script;
    script.answers = {{L"Cannot create directory", OperAnswerSkip}};
    RefPtr<OperTaskCopyMove> task = RunTaskOn(OperCodeUnpack, {archive.Folder_Get()}, Local(out).Folder_Get(), script);
    EXPECT_FALSE(task->IsCancelled_Get()) << label;
    EXPECT_EQ(script.asked.size(), deepEntries) << label;
    EXPECT_TRUE(script.messages.empty()) << label;
    Listing sandboxAfter, tempAfter;
    Stamp(testsupport::SandboxRoot(), out, sandboxAfter);
    Stamp(TempFolder(), out, tempAfter);
    EXPECT_EQ(Leaked(sandbox, sandboxAfter, entries, out), std::vector<std::wstring>()) << label;
    EXPECT_EQ(Leaked(temp, tempAfter, entries, L""), std::vector<std::wstring>()) << label;
    std::vector<std::string> hashes;
    FileHashes(out, hashes);
    std::sort(hashes.begin(), hashes.end());
    EXPECT_EQ(hashes, manifest) << label;
  }
}

// Archives made by zip -r, zipfile and rar unpack to the tree they were made of: UTF-8 names,
// empty folders at two depths, an empty file, 1 MB of random bytes. A plain file chosen with them
// is left alone. Debian's zip stores its names as raw UTF-8 without saying so, and they read as
// the OEM text they declare: from it the same files and folders, by content.
TEST_F(Pack, UnpackGivesTheTreeBack) {
  Listing tree = Tree(Fixtures() + L"\\tree");
  ASSERT_EQ(tree.size(), 11u);
  auto contents = [](const Listing& listing) {
    std::vector<std::string> values;
    for (const auto& entry : listing) values.push_back(entry.second);
    std::sort(values.begin(), values.end());
    return values;
  };
  struct Case {
    const wchar_t* archive;
    bool namesDeclared;
  } cases[] = {{L"tree-zip.zip", false}, {L"tree-py.zip", true}, {L"tree.rar", true}};
  for (const Case& c : cases) {
    std::string label(c.archive, c.archive + wcslen(c.archive));
    std::wstring out = testsupport::FreshDir(std::wstring(L"pack-back-") + c.archive);
    FolderPtr archive = Local(Fixtures() + L"\\" + c.archive);
    FolderPtr plain = Local(Fixtures() + L"\\hostile.zip.sha");
    Script script;
    RunTaskOn(OperCodeUnpack, {plain.Folder_Get(), archive.Folder_Get()}, Local(out).Folder_Get(), script);
    EXPECT_TRUE(script.asked.empty() && script.messages.empty()) << label;
    if (c.namesDeclared) EXPECT_EQ(Tree(out), tree) << label;
    else EXPECT_EQ(contents(Tree(out)), contents(tree)) << label;
  }
}

// A ZIP or RAR whose listing fails is the copy's error about that archive, never a silent
// success; Skip goes on with the next archive.
TEST_F(Pack, UnpackOfADamagedArchiveAsks) {
  Listing tree = Tree(Fixtures() + L"\\tree");
  for (const wchar_t* name : {L"cut.zip", L"cut.rar"}) {
    std::string label(name, name + wcslen(name));
    std::wstring out = testsupport::FreshDir(std::wstring(L"pack-cut-") + name);
    FolderPtr cut = Local(Fixtures() + L"\\" + name);
    FolderPtr good = Local(Fixtures() + L"\\tree-py.zip");
    Script script;
    script.answers = {{kCopyError, OperAnswerSkip}};
    RunTaskOn(OperCodeUnpack, {cut.Folder_Get(), good.Folder_Get()}, Local(out).Folder_Get(), script);
    ASSERT_EQ(script.asked.size(), 1u) << label;
    EXPECT_NE(script.asked[0].find(std::wstring(L"\"") + name + L"\""), std::wstring::npos) << label;
    EXPECT_EQ(Tree(out), tree) << label;
  }
}

// Refused before anything is written: no archive among the sources (and no dialog shown), a
// target that cannot hold files, a target that is an archive or lies in one.
TEST_F(Pack, RefusalsComeBeforeTheWork) {
  std::wstring out = testsupport::FreshDir(L"pack-refused");
  FolderPtr archive = Local(Fixtures() + L"\\tree-zip.zip");
  FolderPtr inside = Child(archive.Folder_Get(), L"dir");
  FolderPtr plain = Local(Fixtures() + L"\\hostile.zip.sha");
  FolderPtr folder = Local(Fixtures() + L"\\tree");
  FolderBase* myComputer = RootFolders::ThreadDesktop_Get()->MyComp_Get();
  ASSERT_FALSE(archive.IsEmpty() || inside.IsEmpty() || plain.IsEmpty() || folder.IsEmpty());
  const std::wstring none = L"No files selected!", noTarget = L"No destination directory specified!",
                     unsupported = L"Operation is not supported";
  struct Case {
    int32_t code;
    FolderBase* source;
    FolderBase* target;
    std::wstring message;
  } cases[] = {
      {OperCodeUnpack, plain.Folder_Get(), Local(out).Folder_Get(), none},
      {OperCodeUnpack, archive.Folder_Get(), myComputer, noTarget},
      {OperCodeUnpack, archive.Folder_Get(), inside.Folder_Get(), unsupported},
      {OperCodeUnpack, archive.Folder_Get(), archive.Folder_Get(), unsupported},
      {OperCodePack, folder.Folder_Get(), myComputer, noTarget},
      {OperCodePack, folder.Folder_Get(), inside.Folder_Get(), unsupported},
      {OperCodePack, folder.Folder_Get(), archive.Folder_Get(), unsupported},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string label = "refusal " + std::to_string(n++);
    Script script;
    // Without the no-dialog flag: a dialog shown here would hang the test.
    RunTaskOn(c.code, {c.source}, c.target, script, nullptr, nullptr,
              [](OperTaskCopyMove&, OperTaskParams& params) { params.Flags = 0; });
    EXPECT_EQ(script.messages, std::vector<std::wstring>{c.message}) << label;
    EXPECT_TRUE(script.asked.empty()) << label;
  }
  EXPECT_TRUE(Tree(out).empty());
}

// A packed tree passes unzip -t, and unzip -Z1 and zipfile list its names ("dir/" for its empty
// folders) with their bytes; unpacked by this system it gives the tree back.
TEST_F(Pack, PackedTreeReadsBackEverywhere) {
  std::wstring tree = Fixtures() + L"\\tree";
  std::wstring out = testsupport::FreshDir(L"pack-round");
  Script script;
  RunTaskOn(OperCodePack, {Local(tree).Folder_Get()}, Local(out).Folder_Get(), script);
  EXPECT_TRUE(script.asked.empty() && script.messages.empty());
  std::wstring archive = out + L"\\tree.zip";
  ASSERT_TRUE(Exists(archive));
  EXPECT_EQ(CheckWithRealTools(archive, tree), "ok");
  std::wstring back = testsupport::FreshDir(L"pack-round-back");
  Script unpack;
  RunTaskOn(OperCodeUnpack, {Local(archive).Folder_Get()}, Local(back).Folder_Get(), unpack);
  EXPECT_EQ(Tree(back + L"\\tree"), Tree(tree));
}

// An archive that was there stays as it was unless the new one is complete: Cancel at the
// question and a write that fails mid-copy keep it; Overwrite and a complete pack replace it.
// Nothing of the temporary file is left.
TEST_F(Pack, AnOldArchiveStaysUntilTheNewOneIsComplete) {
  std::wstring tree = Fixtures() + L"\\tree";
  struct Case {
    uint32_t answer;
    bool failWrite;
    bool replaced;
  } cases[] = {{OperAnswerCancel, false, false}, {OperAnswerSkip, false, false},
               {OperAnswerOverwrite, true, false}, {OperAnswerOverwrite, false, true}};
  int n = 0;
  for (const Case& c : cases) {
    std::string label = "old archive " + std::to_string(n++);
    std::wstring out = testsupport::FreshDir(L"pack-old");
    std::string old = testsupport::ReadFileBytes(Fixtures() + L"\\tree-py.zip");
    testsupport::WriteFileBytes(out + L"\\tree.zip", old);
    Script script;
    script.answers = {{kOverwrite, c.answer}, {kCopyError, OperAnswerCancel}};
    FullDisk failing;
    RunTaskOn(OperCodePack, {Local(tree).Folder_Get()}, Local(out).Folder_Get(), script,
              c.failWrite ? &failing : nullptr);
    Listing after = Tree(out);
    EXPECT_EQ(after.size(), 1u) << label;
    std::string now = testsupport::ReadFileBytes(out + L"\\tree.zip");
    if (c.replaced) {
      EXPECT_TRUE(now != old) << label;
      EXPECT_EQ(CheckWithRealTools(out + L"\\tree.zip", tree), "ok") << label;
    } else {
      EXPECT_TRUE(now == old) << label;
    }
  }
}

// A name the archive kinds do not take for ZIP: "Unexpected error!" and no file; a pack into a
// folder below the packed one leaves out its own archive and temporary file.
TEST_F(Pack, PackNamesAndItsOwnArchive) {
  std::wstring tree = Fixtures() + L"\\tree";
  std::wstring out = testsupport::FreshDir(L"pack-txt");
  Script script;
  script.answers = {{L"Unexpected error!", OperAnswerOK}};
  RunOwn(new PackNamed(L"notes.txt"), OperCodePack, {Local(tree).Folder_Get()}, Local(out).Folder_Get(), script);
  EXPECT_EQ(script.asked, std::vector<std::wstring>{L"Unexpected error!"});
  EXPECT_TRUE(Tree(out).empty());

  // p\... packed into p\sub\p.zip.
  std::wstring p = testsupport::FreshDir(L"pack-self");
  testsupport::WriteFileBytes(p + L"\\a.txt", Bytes(300000, 3));
  CreateDirectoryW((p + L"\\sub").c_str(), nullptr);
  testsupport::WriteFileBytes(p + L"\\sub\\b.txt", "b");
  Listing before = Tree(p);
  Script self;
  RunOwn(new PackNamed(L"p.zip"), OperCodePack, {Local(p).Folder_Get()}, Local(p + L"\\sub").Folder_Get(), self);
  EXPECT_TRUE(self.asked.empty() && self.messages.empty());
  std::wstring back = testsupport::FreshDir(L"pack-self-back");
  Script unpack;
  RunTaskOn(OperCodeUnpack, {Local(p + L"\\sub\\p.zip").Folder_Get()}, Local(back).Folder_Get(), unpack);
  std::wstring packedAs = back + L"\\" + p.substr(p.rfind(L'\\') + 1);
  EXPECT_EQ(Tree(packedAs), before);
}

// More than 2 GiB asks first (sparse files from Linux): exactly 2 GiB asks nothing; one byte more
// asks, and No ends the task without a file.
TEST_F(Pack, TheQuestionBeforeABigArchive) {
  std::wstring even = testsupport::FreshDir(L"pack-big-even");
  Script quiet;
  quiet.answers = {{kCopyError, OperAnswerCancel}};
  // The copy is stopped by a failing read after the start: only whether it asked matters.
  FaultyFactory stop(false, 1 << 20);
  RunTaskOn(OperCodePack, {Local(Fixtures() + L"\\big\\even").Folder_Get()}, Local(even).Folder_Get(), quiet, &stop);
  ASSERT_EQ(quiet.asked.size(), 1u);
  EXPECT_NE(quiet.asked[0].find(kCopyError), std::wstring::npos);
  EXPECT_TRUE(Tree(even).empty());

  std::wstring over = testsupport::FreshDir(L"pack-big-over");
  Script asked;
  asked.answers = {{L"larger than 2 GB", OperAnswerNo}};
  RefPtr<OperTaskCopyMove> task =
      RunTaskOn(OperCodePack, {Local(Fixtures() + L"\\big\\over").Folder_Get()}, Local(over).Folder_Get(), asked);
  ASSERT_EQ(asked.asked.size(), 1u);
  EXPECT_NE(asked.asked[0].find(L"(2.0 GB)"), std::wstring::npos);
  EXPECT_TRUE(task->IsCancelled_Get());
  EXPECT_TRUE(Tree(over).empty());
}

// Unpack never writes over an archive it has still to read: an entry named as the archive itself
// (unpacked beside it), or as an archive later in the same task, is refused as a file copied onto
// itself, before anything is written; the entries after it are unpacked.
TEST_F(Pack, UnpackNeverWritesOverAnArchiveItReads) {
  std::string self = testsupport::ReadFileBytes(Fixtures() + L"\\self\\a.zip");
  std::string other = testsupport::ReadFileBytes(Fixtures() + L"\\tree-py.zip");
  struct Case {
    const wchar_t* selfAs;  // the name of the archive that holds "a.zip" and "z.txt"
    bool secondArchive;     // "a.zip" is another archive of the task, unpacked after it
  } cases[] = {{L"a.zip", false}, {L"holder.zip", true}};
  for (const Case& c : cases) {
    std::string label = c.secondArchive ? "a later archive" : "the archive itself";
    std::wstring dir = testsupport::FreshDir(c.secondArchive ? L"pack-unpack-later" : L"pack-unpack-self");
    testsupport::WriteFileBytes(dir + L"\\" + c.selfAs, self);
    std::vector<FolderPtr> held = {Local(dir + L"\\" + c.selfAs)};
    if (c.secondArchive) {
      testsupport::WriteFileBytes(dir + L"\\a.zip", other);
      held.push_back(Local(dir + L"\\a.zip"));
    }
    std::vector<FolderBase*> sources;
    for (const FolderPtr& item : held) sources.push_back(item.Folder_Get());
    Script script;
    script.answers = {{kOverwrite, OperAnswerOverwrite}, {kCopyError, OperAnswerSkip}};
    RunTaskOn(OperCodeUnpack, sources, Local(dir).Folder_Get(), script);
    EXPECT_EQ(script.asked, std::vector<std::wstring>{L"Error copying file \"a.zip\"!"}) << label;
    EXPECT_TRUE(testsupport::ReadFileBytes(dir + L"\\" + c.selfAs) == self) << label;
    EXPECT_EQ(testsupport::ReadFileBytes(dir + L"\\z.txt"), "the last entry") << label;
    Listing unpacked = Tree(dir);
    unpacked.erase(c.selfAs);
    unpacked.erase(L"z.txt");
    if (c.secondArchive) {
      EXPECT_TRUE(testsupport::ReadFileBytes(dir + L"\\a.zip") == other) << label;
      unpacked.erase(L"a.zip");
      EXPECT_EQ(unpacked, Tree(Fixtures() + L"\\tree")) << label;
    } else {
      EXPECT_TRUE(unpacked.empty()) << label;
    }
  }
}

// Names near the system's limit of 255 characters: an archive named with 251 is packed anew and
// packed over an old one; the temporary file beside it still has a name that fits.
TEST_F(Pack, ALongArchiveNameIsPackedAndReplaced) {
  std::wstring tree = Fixtures() + L"\\tree";
  std::wstring name = std::wstring(247, L'p') + L".zip";
  std::string old = testsupport::ReadFileBytes(Fixtures() + L"\\tree-zip.zip");
  for (bool existing : {false, true}) {
    std::string label = existing ? "packed over" : "packed anew";
    std::wstring out = testsupport::FreshDir(existing ? L"pack-long-over" : L"pack-long-new");
    if (existing) testsupport::WriteFileBytes(out + L"\\" + name, old);
    Script script;
    script.answers = {{kOverwrite, OperAnswerOverwrite}};
    RunOwn(new PackNamed(name.c_str()), OperCodePack, {Local(tree).Folder_Get()}, Local(out).Folder_Get(), script);
    EXPECT_TRUE(script.messages.empty()) << label;
    EXPECT_EQ(script.asked.size(), existing ? 1u : 0u) << label;
    EXPECT_EQ(Tree(out).size(), 1u) << label;
    // The check writes its result beside the archive under a longer name.
    ASSERT_TRUE(MoveFileW((out + L"\\" + name).c_str(), (out + L"\\short.zip").c_str())) << label;
    EXPECT_EQ(CheckWithRealTools(out + L"\\short.zip", tree), "ok") << label;
  }
}

// Answers as its script does; at the copy error it first lets go of the file it holds, as the
// user closes the program that held the archive before pressing Retry.
class ReleasingScript : public Script {
public:
  HANDLE held = INVALID_HANDLE_VALUE;
  bool release = false;
  uint32_t Ask(OperTask& task, const wchar_t* text, uint32_t buttons) override {
    if (release && held != INVALID_HANDLE_VALUE && std::wstring(text).find(kCopyError) != std::wstring::npos) {
      CloseHandle(held);
      held = INVALID_HANDLE_VALUE;
    }
    return Script::Ask(task, text, buttons);
  }
};

// A read-only archive let go at the question is replaced like any other; a new archive that
// cannot take the old one's place (held open by another program) is put there on Retry, and
// Cancel there keeps the old archive as it was, read-only bit and all. No temporary file stays.
TEST_F(Pack, AReadOnlyOrHeldArchiveIsReplacedOrKept) {
  std::wstring tree = Fixtures() + L"\\tree";
  std::string old = testsupport::ReadFileBytes(Fixtures() + L"\\tree-py.zip");
  struct Case {
    bool readOnly;
    bool held;
    uint32_t afterError;  // the answer to "Error copying file", 0 when none is expected
    bool replaced;
  } cases[] = {{true, false, 0, true}, {false, true, OperAnswerRetry, true}, {true, true, OperAnswerRetry, true},
               {true, true, OperAnswerCancel, false}};
  int n = 0;
  for (const Case& c : cases) {
    std::string label = "archive case " + std::to_string(n++);
    std::wstring out = testsupport::FreshDir(L"pack-kept-" + std::to_wstring(n));
    std::wstring archive = out + L"\\tree.zip";
    testsupport::WriteFileBytes(archive, old);
    if (c.readOnly) SetFileAttributesW(archive.c_str(), FILE_ATTRIBUTE_READONLY);
    ReleasingScript script;
    script.answers = {{kOverwrite, OperAnswerOverwrite}, {kReadOnly, OperAnswerDelete}};
    if (c.afterError) script.answers.push_back({kCopyError, c.afterError});
    if (c.held) {
      script.held = CreateFileW(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(script.held, INVALID_HANDLE_VALUE) << label;
      script.release = c.afterError == OperAnswerRetry;
    }
    RefPtr<OperTaskCopyMove> task = RunTaskOn(OperCodePack, {Local(tree).Folder_Get()}, Local(out).Folder_Get(), script);
    if (script.held != INVALID_HANDLE_VALUE) CloseHandle(script.held);
    size_t questions = 1 + (c.readOnly ? 1 : 0) + (c.afterError ? 1 : 0);
    EXPECT_EQ(script.asked.size(), questions) << label;
    EXPECT_EQ(task->IsCancelled_Get(), !c.replaced) << label;
    EXPECT_EQ(Tree(out).size(), 1u) << label;
    DWORD attributes = GetFileAttributesW(archive.c_str());
    if (c.replaced) {
      EXPECT_EQ(CheckWithRealTools(archive, tree), "ok") << label;
    } else {
      EXPECT_TRUE(testsupport::ReadFileBytes(archive) == old) << label;
      EXPECT_NE(attributes & FILE_ATTRIBUTE_READONLY, 0u) << label;
    }
    SetFileAttributesW(archive.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// Holds the first read until the test lets it go, then fails it, as a source that went away.
class HeldRead : public RelayStream {
public:
  HeldRead(FolderFileStream* inner, std::atomic<bool>& reading, std::atomic<bool>& goOn)
      : RelayStream(inner), _reading(reading), _goOn(goOn) {}
  void Read(Result& out, void*, uint32_t) override {
    _reading = true;
    for (int i = 0; i < 3000 && !_goOn; ++i) Sleep(10);
    out = Result(L"the source went away");
  }

private:
  std::atomic<bool>& _reading;
  std::atomic<bool>& _goOn;
};

// Two packs into one new name: the first makes the file and is held in its copy; the second finds
// the file, packs over it and finishes; the first, cancelled then, removes only the file it made
// itself, never the other's finished archive under the same name.
TEST_F(Pack, ACancelledPackLeavesAnotherPacksArchive) {
  std::wstring tree = Fixtures() + L"\\tree";
  std::wstring out = testsupport::FreshDir(L"pack-two");
  std::atomic<bool> reading{false}, goOn{false};
  FaultyFactory holding(false, [&](FolderFileStream* inner) -> FolderFileStream* {
    return new HeldRead(inner, reading, goOn);
  });
  Script firstScript;
  firstScript.answers = {{kCopyError, OperAnswerCancel}};
  OperTaskParams params;
  params.Code = OperCodePack;
  params.Flags = OperFlagNoDialog;
  FolderPtr source = Local(tree);
  AddFolderPath(params.SourcePaths, source.Folder_Get());
  params.TargetPath = Local(out).Folder_Get()->Path_Get();
  RefPtr<OperTaskPack> first;
  first.Attach(new OperTaskPack());
  first->QuestionPolicy_Set(&firstScript);
  first->StreamFactory_Set(&holding);
  first->Start(params);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return reading.load(); }));
  EXPECT_EQ(Tree(out).size(), 2u) << "the file made by the first pack and its temporary file";

  Script secondScript;
  secondScript.answers = {{kOverwrite, OperAnswerOverwrite}};
  RunTaskOn(OperCodePack, {source.Folder_Get()}, Local(out).Folder_Get(), secondScript);
  std::string finished = testsupport::ReadFileBytes(out + L"\\tree.zip");
  EXPECT_FALSE(finished.empty());

  goOn = true;
  EXPECT_TRUE(testsupport::PumpUntil([&] { return first->IsFinished_Get(); }));
  first->QuestionPolicy_Set(nullptr);
  EXPECT_TRUE(first->IsCancelled_Get());
  EXPECT_EQ(Tree(out).size(), 1u);
  EXPECT_TRUE(testsupport::ReadFileBytes(out + L"\\tree.zip") == finished);
  EXPECT_EQ(CheckWithRealTools(out + L"\\tree.zip", tree), "ok");
}

}  // namespace

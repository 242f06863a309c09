// The delete task on sandbox trees, its questions answered by a script: what stays and what goes
// (names, attributes and bytes before and after), the files in the recycle bin with their
// original paths, the questions in order, Retry on a file held open, a cancel that stops before
// the next item, a link in the tree that is removed as an entry and never walked into, and the
// sources that are refused before anything is deleted.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QuestionBoxes.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderDrive.h"
#include "folders/FolderMyComp.h"
#include "folders/FolderShell.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FtpItem.h"
#include "folders/ftp/FtpManager.h"
#include "ftp/FtpFixture.h"
#include "foundation/FileLinks.h"
#include "operations/OperTaskCopyMove.h"
#include "operations/OperTaskDelete.h"
#include "support/Pump.h"
#include "support/Sandbox.h"
#include "support/StartProcess.h"
#include "support/Screenshot.h"
#include "support/Texts.h"
#include "support/Trash.h"

namespace {

// The task with its dialog answered: Yes unless told otherwise, and the calls counted.
class ConfirmedDelete : public OperTaskDelete {
public:
  int answer = IDYES;
  int confirmed = 0;

protected:
  int Confirm() override {
    ++confirmed;
    return answer;
  }
};

// Answers by the kind of question and the item's name (the last step of the path in the text; "*"
// answers any), recording each as "kind:name" and its whole text; an action may run before the
// answer goes back.
class Script : public IOperQuestionPolicy {
public:
  struct Line {
    std::wstring kind, name;
    uint32_t answer;
    std::function<void()> before;
  };
  std::vector<Line> lines;
  std::vector<std::wstring> asked;
  std::vector<std::wstring> texts;
  std::vector<std::wstring> messages;
  // Questions asked while the progress window showed another item than the one asked about.
  std::vector<std::wstring> shownElsewhere;

  uint32_t Ask(OperTask& task, const wchar_t* text, uint32_t) override {
    std::wstring t(text);
    std::wstring kind = t.find(L"was cut off") != std::wstring::npos        ? L"cut"
                        : t.find(L"Overwrite?") != std::wstring::npos         ? L"over"
                        : t.find(L"cannot be moved to the Recycle Bin") != std::wstring::npos ? L"bin"
                        : t.find(L"read-only") != std::wstring::npos          ? L"ro"
                        : t.find(L"system or hidden") != std::wstring::npos ? L"sh"
                        : t.find(L"Cannot delete file") != std::wstring::npos ? L"file"
                        : t.find(L"Cannot delete directory") != std::wstring::npos ? L"dir"
                        : t.find(L"Error copying file") != std::wstring::npos ? L"copy"
                                                                                  : L"?";
    size_t open = t.find(L'"'), close = t.find(L'"', open + 1);
    std::wstring path = open != std::wstring::npos && close > open ? t.substr(open + 1, close - open - 1) : L"";
    std::wstring name = path.substr(path.rfind(L'\\') + 1);
    asked.push_back(kind + L":" + name);
    texts.push_back(t);
    std::wstring showing = task.Progress_Get().FromText_Get().Ptr();
    if (!path.empty() && kind != L"over" && _wcsicmp(showing.c_str(), path.c_str()) != 0) shownElsewhere.push_back(kind + L":" + name + L" over " + showing);
    for (Line& line : lines)
      if (line.kind == kind && (line.name == name || line.name == L"*")) {
        if (line.before) line.before();
        return line.answer;
      }
    std::string shown(t.begin(), t.end());
    ADD_FAILURE() << "unexpected question: " << shown;
    return OperAnswerCancel;
  }
  bool AskPassword(OperTask&, const wchar_t*, String&) override { return false; }
  void ShowMessage(OperTask&, const wchar_t* text, UINT) override { messages.push_back(text); }
};

// Every entry below root by its relative path: the bytes of a file, "<dir>" or "<link>" (a link
// is never followed), and the attributes that matter here.
using Listing = std::map<std::wstring, std::pair<std::string, DWORD>>;

void ListInto(const std::wstring& root, const std::wstring& rel, Listing& out) {
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((root + rel + L"\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = fd.cFileName;
    if (name == L"." || name == L"..") continue;
    std::wstring path = rel + L"\\" + name;
    DWORD attributes = fd.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      out[path] = {"<link>", 0};
    } else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      out[path] = {"<dir>", 0};
      ListInto(root, path, out);
    } else {
      out[path] = {testsupport::ReadFileBytes(root + path), attributes};
    }
  } while (FindNextFileW(h, &fd));
  FindClose(h);
}

Listing List(const std::wstring& root) {
  Listing out;
  ListInto(root, L"", out);
  return out;
}

// A tree of files from {relative path, attributes}; the bytes are the path itself. A path that
// ends in a backslash is an empty folder.
void Build(const std::wstring& root, const std::vector<std::pair<std::wstring, DWORD>>& files) {
  CreateDirectoryW(root.c_str(), nullptr);
  for (const auto& f : files) {
    std::wstring path = root + L"\\" + f.first;
    for (size_t slash = path.find(L'\\', root.size() + 1); slash != std::wstring::npos;
         slash = path.find(L'\\', slash + 1))
      CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
    if (path.back() == L'\\') continue;  // an empty folder
    testsupport::WriteFileBytes(path, std::string(f.first.begin(), f.first.end()));
    SetFileAttributesW(path.c_str(), f.second ? f.second : FILE_ATTRIBUTE_NORMAL);
  }
}

// Runs the task on the items at paths (the folder model's own lookup) to its end.
RefPtr<ConfirmedDelete> RunDelete(const std::vector<FolderBase*>& items, bool toBin, Script& script,
                                  int answer = IDYES) {
  RefPtr<ConfirmedDelete> task;
  task.Attach(new ConfirmedDelete());
  task->answer = answer;
  task->QuestionPolicy_Set(&script);
  bool finished = false;
  struct Done : Object {
    bool* flag;
    void OnFinished(Object*&, OperTaskArgs&) { *flag = true; }
  };
  RefPtr<Done> done;
  done.Attach(new Done());
  done->flag = &finished;
  task->Finished.Bind(done.Get(), &Done::OnFinished);
  OperTaskParams params;
  params.Code = OperCodeDelete;
  params.ToRecycleBin = toBin;
  for (FolderBase* item : items) {
    FolderPath* path = &params.SourcePaths.InsertNew(params.SourcePaths.Count_Get())->value;
    item->Path_Get(*path);
  }
  task->Start(params);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return finished; }));
  EXPECT_EQ(script.shownElsewhere, std::vector<std::wstring>());
  return task;
}

std::vector<FolderBase*> Items(std::vector<FolderPtr>& keep, const std::vector<std::wstring>& paths) {
  std::vector<FolderBase*> items;
  for (const std::wstring& p : paths) {
    keep.push_back(RootFolders::ThreadDesktop_Get()->FolderFromText(p.c_str()));
    EXPECT_FALSE(keep.back().IsEmpty()) << std::string(p.begin(), p.end());
    items.push_back(keep.back().Folder_Get());
  }
  return items;
}

using testsupport::TrashedPaths;

const DWORD RO = FILE_ATTRIBUTE_READONLY, HID = FILE_ATTRIBUTE_HIDDEN;

// The table: a tree, the sources, the answers, the questions asked in order, what stays.
TEST(OperTaskDelete, DeletesWhatWasConfirmedAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::wstring, DWORD>> files;
    std::vector<std::wstring> sources;
    bool toBin;
    std::vector<Script::Line> answers;
    std::vector<std::wstring> questions;
    std::vector<std::wstring> stays;  // besides the files outside the sources
    uint64_t size, done;
  } cases[] = {
      {"a folder to the bin",
       {{L"d\\a.txt", 0}, {L"d\\b.txt", 0}, {L"d\\c.txt", 0}, {L"d\\s\\x.txt", 0}, {L"d\\s\\y.txt", 0}},
       {L"d"}, true, {}, {}, {}, 7, 7},
      {"a folder with a deeper one and an empty one to the bin",
       {{L"sub1\\deep\\deep.txt", 0}, {L"sub1\\deep\\empty\\", 0}, {L"sub1\\empty\\", 0}},
       {L"sub1"}, true, {}, {}, {}, 5, 5},
      {"a file skipped in a subfolder to the bin: the rest goes there, the folders above it stay",
       {{L"d\\a.txt", 0}, {L"d\\s\\x.txt", RO}, {L"d\\s\\y.txt", 0}, {L"d\\t\\z.txt", 0}},
       {L"d"}, true,
       {{L"ro", L"x.txt", OperAnswerSkip, nullptr},
        {L"dir", L"s", OperAnswerSkip, nullptr},
        {L"dir", L"d", OperAnswerSkip, nullptr}},
       {L"ro:x.txt", L"dir:s", L"dir:d"},
       {L"\\d", L"\\d\\s", L"\\d\\s\\x.txt"}, 7, 7},
      {"a folder directly",
       {{L"d\\a.txt", 0}, {L"d\\b.txt", 0}, {L"d\\c.txt", 0}, {L"d\\s\\x.txt", 0}, {L"d\\s\\y.txt", 0}},
       {L"d"}, false, {}, {}, {}, 7, 7},
      {"read-only, hidden and both, in the order of the sources",
       {{L"r.txt", RO}, {L"h.txt", HID}, {L"rh.txt", RO | HID}, {L"rh2.txt", RO | HID}, {L"n.txt", 0}},
       {L"r.txt", L"h.txt", L"rh.txt", L"rh2.txt", L"n.txt"}, false,
       {{L"ro", L"r.txt", OperAnswerDelete, nullptr},
        {L"sh", L"h.txt", OperAnswerSkip, nullptr},
        {L"ro", L"rh.txt", OperAnswerDelete, nullptr},
        {L"sh", L"rh.txt", OperAnswerSkip, nullptr},
        {L"ro", L"rh2.txt", OperAnswerDelete, nullptr},
        {L"sh", L"rh2.txt", OperAnswerDelete, nullptr}},
       {L"ro:r.txt", L"sh:h.txt", L"ro:rh.txt", L"sh:rh.txt", L"ro:rh2.txt", L"sh:rh2.txt"},
       {L"\\h.txt", L"\\rh.txt"}, 5, 5},
      {"a file skipped in a subfolder keeps it and every folder above",
       {{L"d\\a.txt", 0}, {L"d\\s\\x.txt", RO}, {L"d\\s\\y.txt", 0}},
       {L"d"}, false,
       {{L"ro", L"x.txt", OperAnswerSkip, nullptr},
        {L"dir", L"s", OperAnswerSkip, nullptr},
        {L"dir", L"d", OperAnswerSkip, nullptr}},
       {L"ro:x.txt", L"dir:s", L"dir:d"},
       {L"\\d", L"\\d\\s", L"\\d\\s\\x.txt"}, 5, 5},
      {"Delete All and Skip All hold for the rest of the task",
       {{L"a.txt", RO}, {L"b.txt", RO}, {L"c.txt", HID}, {L"e.txt", HID}},
       {L"a.txt", L"b.txt", L"c.txt", L"e.txt"}, false,
       {{L"ro", L"a.txt", OperAnswerDeleteAll, nullptr}, {L"sh", L"c.txt", OperAnswerSkipAll, nullptr}},
       {L"ro:a.txt", L"sh:c.txt"},
       {L"\\c.txt", L"\\e.txt"}, 4, 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A name of its own per case: the trash keeps what earlier cases sent there.
    std::wstring root = testsupport::FreshDir(L"oper-del-case" + std::to_wstring(n++));
    Build(root, c.files);
    Build(root + L"-outside", {{L"near.txt", 0}});
    Listing before = List(root);
    Listing outside = List(root + L"-outside");
    std::vector<std::wstring> paths;
    for (const std::wstring& s : c.sources) paths.push_back(root + L"\\" + s);
    std::vector<std::string> trashBefore = TrashedPaths();
    Script script;
    script.lines = c.answers;
    RefPtr<ConfirmedDelete> task;
    {
      std::vector<FolderPtr> keep;
      std::vector<FolderBase*> items = Items(keep, paths);
      task = RunDelete(items, c.toBin, script);
    }
    EXPECT_EQ(task->confirmed, 1);
    EXPECT_EQ(script.asked, c.questions);
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(task->Progress_Get().OverallSize_Get(), c.size);
    EXPECT_EQ(task->Progress_Get().OverallDone_Get(), c.done);
    // What stays is exactly what was listed, unchanged in bytes and attributes.
    Listing expected;
    for (const std::wstring& s : c.stays) expected[s] = before.at(s);
    EXPECT_EQ(List(root), expected);
    EXPECT_EQ(List(root + L"-outside"), outside);
    // What went to the bin is there under its original path, each folder whole with its tree
    // (restorable as it was), nothing removed outright; deleted directly, nothing is there.
    std::vector<std::string> trash = TrashedPaths();
    std::string leaf(root.begin() + root.rfind(L'\\') + 1, root.end());
    for (const auto& entry : before) {
      if (expected.count(entry.first)) continue;
      std::string rel(entry.first.begin() + 1, entry.first.end());
      for (char& ch : rel)
        if (ch == '\\') ch = '/';
      // The entry itself, or the folder above it that went whole.
      std::wstring kept;
      for (size_t end = rel.size(); end != std::string::npos; end = rel.rfind('/', end - 1)) {
        kept = testsupport::TrashedEntry("/" + leaf + "/" + rel.substr(0, end));
        if (!kept.empty()) {
          kept += entry.first.substr(end + 1);
          break;
        }
      }
      if (!c.toBin) {
        EXPECT_TRUE(kept.empty()) << rel;
        continue;
      }
      if (kept.empty()) {
        ADD_FAILURE() << rel << " is not in the bin";
        continue;
      }
      if (entry.second.first == "<dir>") EXPECT_NE(GetFileAttributesW(kept.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u) << rel;
      else EXPECT_EQ(testsupport::ReadFileBytes(kept), entry.second.first) << rel;
    }
    if (!c.toBin) {
      EXPECT_EQ(trash.size(), trashBefore.size());
    }
    testsupport::RemoveTree(root + L"-outside");
  }
}

// A file held open without delete sharing: "Cannot delete file", and Retry after the holder let
// go deletes it.
TEST(OperTaskDelete, RetryDeletesAFileOnceItsHolderClosedIt) {
  std::wstring root = testsupport::FreshDir(L"oper-del-held");
  Build(root, {{L"held.txt", 0}, {L"free.txt", 0}});
  HANDLE held = CreateFileW((root + L"\\held.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Script script;
  script.lines = {{L"file", L"held.txt", OperAnswerRetry, [&] {
                     CloseHandle(held);
                     held = INVALID_HANDLE_VALUE;
                   }}};
  {
    std::vector<FolderPtr> keep;
    RunDelete(Items(keep, {root}), false, script);
  }
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  EXPECT_EQ(script.asked, (std::vector<std::wstring>{L"file:held.txt"}));
  EXPECT_EQ(GetFileAttributesW(root.c_str()), INVALID_FILE_ATTRIBUTES);
}

// A file held open without delete sharing, sent to the bin: the shell refuses its move as it
// refuses what its bin cannot take, but the file is in use, not beyond the bin. The in-use
// question comes, through the real box, and its Retry once the holder let go sends the file to the
// bin, where it can be restored.
TEST(OperTaskDelete, AFileInUseIsAskedAboutAsInUseAndRetryBinsIt) {
  std::wstring root = testsupport::FreshDir(L"oper-del-held-bin");
  Build(root, {{L"held.txt", 0}});
  std::wstring file = root + L"\\held.txt";
  std::string leaf(root.begin() + root.rfind(L'\\') + 1, root.end());
  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  RefPtr<ConfirmedDelete> task;
  task.Attach(new ConfirmedDelete());
  {
    std::vector<FolderPtr> keep;
    std::vector<FolderBase*> items = Items(keep, {file});
    OperTaskParams params;
    params.Code = OperCodeDelete;
    params.ToRecycleBin = true;
    items[0]->Path_Get(params.SourcePaths.InsertNew(0)->value);
    task->Start(params);
  }
  OperProgressForm* window = task->ProgressWindow_Get();
  ASSERT_NE(window, nullptr);
  HWND form = window->Handle_Get();
  DWORD thread = GetWindowThreadProcessId(form, nullptr);
  HWND box = nullptr, retry = nullptr;
  EXPECT_TRUE(testsupport::PumpUntil([&] {
    box = questionboxes::FindBox(thread, form);
    retry = box ? questionboxes::FindButton(box, L"&Retry") : nullptr;
    return retry || (box && questionboxes::FindButton(box, L"&Yes")) || task->IsFinished_Get();
  }));
  if (retry) {
    // The question, and under it why: the system's word that the file is in use.
    std::wstring question = L"Cannot delete file \"" + file + L"\"!\r\n";
    HWND text = questionboxes::FindTextBeginning(box, question.c_str());
    EXPECT_NE(text, nullptr);
    wchar_t shown[1024] = {};
    if (text) GetWindowTextW(text, shown, 1024);
    EXPECT_GT(wcslen(shown), question.size()) << "a reason under the question";
    EXPECT_TRUE(questionboxes::ShootBoxOver(form, box, L"operations-delete-in-use-question.png"));
    CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
    SendMessageW(retry, BM_CLICK, 0, 0);
  } else {
    ADD_FAILURE() << "no in-use question";
    if (box) PostMessageW(box, WM_CLOSE, 0, 0);
  }
  EXPECT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
  std::wstring binned = testsupport::TrashedEntry("/" + leaf + "/held.txt");
  ASSERT_FALSE(binned.empty()) << "held.txt is not in the bin";
  EXPECT_EQ(testsupport::ReadFileBytes(binned), "held.txt");
  testsupport::RemoveTree(root);
}

// A file made read-only after the listing is never deleted without a question: deleted directly,
// the system refuses it ("Cannot delete file"); to the bin, where nothing would refuse it, the walk
// reads its attributes as it reaches it and asks the read-only question.
TEST(OperTaskDelete, AFileMadeReadOnlyAfterTheListingStays) {
  struct Case {
    bool toBin;
    const wchar_t* lateQuestion;
  } cases[] = {{false, L"file"}, {true, L"ro"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toBin ? "to the bin" : "directly");
    std::wstring root = testsupport::FreshDir(L"oper-del-late-ro");
    Build(root, {{L"d\\a.txt", RO}, {L"d\\b.txt", 0}});
    std::wstring late = root + L"\\d\\b.txt";
    Script script;
    script.lines = {{L"ro", L"a.txt", OperAnswerDelete, [&] { SetFileAttributesW(late.c_str(), RO); }},
                    {c.lateQuestion, L"b.txt", OperAnswerSkip, nullptr},
                    {L"dir", L"d", OperAnswerSkip, nullptr}};
    {
      std::vector<FolderPtr> keep;
      RunDelete(Items(keep, {root + L"\\d"}), c.toBin, script);
    }
    EXPECT_EQ(script.asked, (std::vector<std::wstring>{L"ro:a.txt", std::wstring(c.lateQuestion) + L":b.txt", L"dir:d"}));
    EXPECT_EQ(GetFileAttributesW((root + L"\\d\\a.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(testsupport::ReadFileBytes(late), "d\\b.txt");
    SetFileAttributesW(late.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// The walk takes the count's listing of a folder whose entries stood since: a file added to a
// folder after the count (its write time moved) is listed again and deleted with the rest.
TEST(OperTaskDelete, AFileAddedAfterTheCountGoesWithItsFolder) {
  std::wstring root = testsupport::FreshDir(L"oper-del-added");
  Build(root, {{L"d1\\ro1.txt", RO}, {L"d2\\ro2.txt", RO}});
  Script script;
  bool added = false;
  // At the first question the walk is inside that file's folder; the other one gets a file then.
  auto addTo = [&](const wchar_t* other) {
    return [&, other] {
      if (added) return;
      added = true;
      testsupport::WriteFileBytes(root + L"\\" + other + L"\\late.txt", "late");
    };
  };
  script.lines = {{L"ro", L"ro1.txt", OperAnswerDelete, addTo(L"d2")}, {L"ro", L"ro2.txt", OperAnswerDelete, addTo(L"d1")}};
  RefPtr<ConfirmedDelete> task;
  {
    std::vector<FolderPtr> keep;
    task = RunDelete(Items(keep, {root}), false, script);
  }
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(GetFileAttributesW(root.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(task->Listings_Get().Relisted_Get(), 1) << "the folder that got a file";
  EXPECT_EQ(task->Listings_Get().Taken_Get(), 2) << "the source and the folder the walk was in";
}

// Runs a command line of the host's bash whose last act makes the file done; true once it did.
bool RunOnHost(const std::string& commandLine, const std::wstring& done) {
  std::wstring wide(commandLine.begin(), commandLine.end());
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!testsupport::StartProcess(L"Z:\\usr\\bin\\bash", &wide[0], FALSE, 0, nullptr, &si, &pi)) return false;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  // A Unix program's handle does not tell its end under Wine: the file it writes last does.
  for (int i = 0; i < 400 && GetFileAttributesW(done.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(25);
  return DeleteFileW(done.c_str()) != FALSE;
}

// Replaces entry by a link to target with the host's ln (see swap-in-link.sh); true once it stands.
bool SwapInLink(const std::wstring& entry, const std::wstring& target) {
  std::wstring done = target + L".swapped";  // beside the target, outside the entry's folder
  return RunOnHost(std::string("/usr/bin/bash ") + KORV_SWAP_IN_LINK + " \"" + UnixPathOf(entry) + "\" \"" +
                       UnixPathOf(target) + "\" \"" + UnixPathOf(done) + "\"",
                   done);
}

// Whatever changes in a folder between the count and the walk (here while the read-only question
// about the first source is open), the delete never enters a link nor touches anything outside
// the selection: where the folder's time was set back, the walk reuses the count's listing, in
// which the swapped-in link is still a plain folder.
TEST(OperTaskDelete, WhatChangesAfterTheCountNeverLeadsOutside) {
  struct Case {
    const char* name;
    bool timeSetBack;
    std::function<void(const std::wstring& d, const std::wstring& outside)> change;
    std::vector<std::wstring> stays;  // below root, besides the outside folder
  } cases[] = {
      {"a link in the place of a folder, the time set back", true,
       [](const std::wstring& d, const std::wstring& outside) { EXPECT_TRUE(SwapInLink(d + L"\\X", outside)); }, {}},
      {"a link in the place of a folder, the time moved", false,
       [](const std::wstring& d, const std::wstring& outside) { EXPECT_TRUE(SwapInLink(d + L"\\X", outside)); }, {}},
      {"a folder in the place of a file, the time set back", true,
       [](const std::wstring& d, const std::wstring&) {
         EXPECT_TRUE(DeleteFileW((d + L"\\b.txt").c_str()));
         Build(d + L"\\b.txt", {{L"c.txt", 0}});
       },
       {L"\\D", L"\\D\\b.txt", L"\\D\\b.txt\\c.txt"}},
      {"a file added, the time set back", true,
       [](const std::wstring& d, const std::wstring&) { testsupport::WriteFileBytes(d + L"\\late.txt", "late"); },
       {L"\\D", L"\\D\\late.txt"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring root = testsupport::FreshDir(L"oper-del-swap" + std::to_wstring(n++));
    Build(root, {{L"q.txt", RO}, {L"D\\X\\a.txt", 0}, {L"D\\b.txt", 0}, {L"outside\\precious.txt", 0},
                 {L"outside\\inner\\deep.txt", 0}});
    std::wstring d = root + L"\\D", outside = root + L"\\outside";
    Listing outsideBefore = List(outside);
    WIN32_FILE_ATTRIBUTE_DATA counted;
    ASSERT_TRUE(GetFileAttributesExW(d.c_str(), GetFileExInfoStandard, &counted));
    Script script;
    script.lines = {{L"ro", L"q.txt", OperAnswerDelete, [&] {
                       c.change(d, outside);
                       if (!c.timeSetBack) return;
                       HANDLE h = CreateFileW(d.c_str(), FILE_WRITE_ATTRIBUTES, 7, nullptr, OPEN_EXISTING,
                                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
                       EXPECT_NE(h, INVALID_HANDLE_VALUE);
                       EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &counted.ftLastWriteTime));
                       CloseHandle(h);
                     }},
                    // Where the system would not remove a link without harm to its target, it
                    // stays, and so does its folder; an entry the walk did not list keeps it too.
                    {L"dir", L"X", OperAnswerSkip, nullptr},
                    {L"dir", L"D", OperAnswerSkip, nullptr},
                    {L"file", L"b.txt", OperAnswerSkip, nullptr}};
    {
      std::vector<FolderPtr> keep;
      RunDelete(Items(keep, {root + L"\\q.txt", d}), false, script);
    }
    ASSERT_EQ(script.asked.empty() ? L"" : script.asked.front(), L"ro:q.txt");
    EXPECT_EQ(List(outside), outsideBefore) << "nothing behind the link goes";
    Listing left = List(root);
    std::vector<std::wstring> stays;
    for (const auto& entry : left)
      if (entry.first.compare(0, 8, L"\\outside") != 0 && entry.second.first != "<link>") stays.push_back(entry.first);
    std::vector<std::wstring> expected = c.stays;
    // A link the system would not remove keeps its folder.
    if (left.count(L"\\D\\X")) expected = {L"\\D"};
    EXPECT_EQ(stays, expected);
    testsupport::RemoveTree(root);
  }
}

// To the bin on a volume whose bin cannot take a folder (T:, another file system): nothing goes
// for good without Yes to the question, and a folder holding a link is never handed whole to the
// system, whose removal for good would walk into the link; Yes removes by the permanent walk.
TEST(OperTaskDelete, WhatTheBinCannotTakeGoesForGoodOnlyAfterYes) {
  std::wstring volume = testsupport::OtherVolumeRoot();
  if (testsupport::DefineDriveLetter(volume)) RootFolders::ThreadDesktop_Get()->MyComp_Get()->Refresh(true);
  struct Case {
    const char* name;
    bool link;
    uint32_t answer;
    const wchar_t* asked;                // the item the bin question names
    std::vector<std::wstring> stays;     // below root, links and the outside folder left out
    std::vector<std::string> inTheBin;   // tails of the bin's entries
  } cases[] = {
      {"a folder, No", false, OperAnswerNo, L"D", {L"\\D", L"\\D\\a.txt", L"\\D\\s", L"\\D\\s\\b.txt"}, {}},
      {"a folder, Yes", false, OperAnswerYes, L"D", {}, {}},
      {"a folder holding a link, No", true, OperAnswerNo, L"s", {L"\\D", L"\\D\\s", L"\\D\\s\\b.txt"}, {"/D/a.txt"}},
      {"a folder holding a link, Yes", true, OperAnswerYes, L"s", {}, {"/D/a.txt"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring root = testsupport::FreshDirOn(volume, L"oper-del-bin" + std::to_wstring(n++));
    Build(root, {{L"D\\a.txt", 0}, {L"D\\s\\b.txt", 0}, {L"outside\\precious.txt", 0}, {L"outside\\inner\\deep.txt", 0}});
    std::wstring d = root + L"\\D", outside = root + L"\\outside";
    if (c.link) {
      ASSERT_TRUE(SwapInLink(d + L"\\L", outside));
    }
    Listing outsideBefore = List(outside);
    std::vector<std::string> trashBefore = TrashedPaths();
    std::string leaf(root.begin() + root.rfind(L'\\') + 1, root.end());
    Script script;
    // Where the system cannot send a link to the bin without harm to its target, it stays.
    script.lines = {{L"bin", c.asked, c.answer, nullptr},
                    {L"dir", L"L", OperAnswerSkip, nullptr},
                    {L"dir", L"D", OperAnswerSkip, nullptr}};
    {
      std::vector<FolderPtr> keep;
      RunDelete(Items(keep, {d}), true, script);
    }
    EXPECT_EQ(List(outside), outsideBefore) << "nothing behind the link goes";
    ASSERT_FALSE(script.asked.empty());
    EXPECT_EQ(std::count(script.asked.begin(), script.asked.end(), L"bin:" + std::wstring(c.asked)), 1);
    Listing left = List(root);
    std::vector<std::wstring> stays;
    for (const auto& entry : left)
      if (entry.first.compare(0, 8, L"\\outside") != 0 && entry.second.first != "<link>") stays.push_back(entry.first);
    std::vector<std::wstring> expected = c.stays;
    // A link the system would not send keeps its folder.
    if (c.link && left.count(L"\\D\\L") && expected.empty()) expected = {L"\\D"};
    EXPECT_EQ(stays, expected);
    std::vector<std::string> trash = TrashedPaths();
    for (const std::string& tail : {std::string("/D"), std::string("/D/s"), std::string("/D/a.txt")}) {
      bool expectedThere = std::find(c.inTheBin.begin(), c.inTheBin.end(), tail) != c.inTheBin.end();
      EXPECT_EQ(testsupport::CountTrashed(trash, "/" + leaf + tail) - testsupport::CountTrashed(trashBefore, "/" + leaf + tail),
                expectedThere ? 1 : 0)
          << tail;
    }
    testsupport::RemoveTree(root);
  }
}

// A read-only file the user let go, sent alone to a bin that cannot take it (on T: the shell's
// move copies the file and cannot delete the read-only original): after Yes it goes for good,
// its bit cleared as any deletion the user agreed to clears it, instead of a "Cannot delete file"
// whose Retry could never succeed. (Wine's bin keeps that copy without its record, which then
// refuses any file of the same name: the name is this test's own.)
TEST(OperTaskDelete, AReadOnlyFileLetGoGoesForGoodAfterYes) {
  std::wstring volume = testsupport::OtherVolumeRoot();
  if (testsupport::DefineDriveLetter(volume)) RootFolders::ThreadDesktop_Get()->MyComp_Get()->Refresh(true);
  std::wstring root = testsupport::FreshDirOn(volume, L"oper-del-yes-ro");
  Build(root, {{L"D\\let-go.txt", RO}, {L"D\\hid.txt", HID}});
  Script script;
  script.lines = {{L"ro", L"let-go.txt", OperAnswerDelete, nullptr},
                  {L"sh", L"hid.txt", OperAnswerSkip, nullptr},
                  {L"bin", L"let-go.txt", OperAnswerYes, nullptr},
                  {L"dir", L"D", OperAnswerSkip, nullptr}};
  {
    std::vector<FolderPtr> keep;
    RunDelete(Items(keep, {root + L"\\D"}), true, script);
  }
  // The two files are asked about in the order the folder lists them, then the bin's question.
  ASSERT_EQ(script.asked.size(), 4u);
  std::vector<std::wstring> first(script.asked.begin(), script.asked.begin() + 2);
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::vector<std::wstring>{L"ro:let-go.txt", L"sh:hid.txt"}));
  EXPECT_EQ(script.asked[2], L"bin:let-go.txt");
  EXPECT_EQ(script.asked[3], L"dir:D");
  EXPECT_EQ(GetFileAttributesW((root + L"\\D\\let-go.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(List(root), (Listing{{L"\\D", {"<dir>", 0}}, {L"\\D\\hid.txt", {"D\\hid.txt", HID}}}));
  SetFileAttributesW((root + L"\\D\\hid.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  testsupport::RemoveTree(root);
}

// To the bin, each item is sent by its path through its folders: a folder swapped for a link
// while a question inside it is open sends nothing more through it, so nothing of the folder it
// now leads to reaches the bin.
TEST(OperTaskDelete, ToTheBinNothingGoesThroughAFolderSwappedForALink) {
  std::wstring root = testsupport::FreshDir(L"oper-del-bin-swap");
  Build(root, {{L"D\\s\\x.txt", RO}, {L"D\\z.txt", 0}, {L"outside\\z.txt", 0}, {L"outside\\precious.txt", 0}});
  std::wstring d = root + L"\\D", outside = root + L"\\outside";
  Listing outsideBefore = List(outside);
  std::vector<std::string> trashBefore = TrashedPaths();
  Script script;
  script.lines = {{L"ro", L"x.txt", OperAnswerSkip, nullptr},
                  {L"dir", L"s", OperAnswerSkip, [&] { EXPECT_TRUE(SwapInLink(d, outside)); }},
                  {L"dir", L"D", OperAnswerSkip, nullptr}};
  {
    std::vector<FolderPtr> keep;
    RunDelete(Items(keep, {d}), true, script);
  }
  EXPECT_EQ(script.asked, (std::vector<std::wstring>{L"ro:x.txt", L"dir:s", L"dir:D"}));
  EXPECT_EQ(List(outside), outsideBefore);
  std::vector<std::string> trash = TrashedPaths();
  EXPECT_EQ(testsupport::CountTrashed(trash, "/oper-del-bin-swap/D/z.txt"),
            testsupport::CountTrashed(trashBefore, "/oper-del-bin-swap/D/z.txt"));
  testsupport::RemoveTree(root);
}

// On a volume whose bin cannot take a folder (T:), the folder above the one asked about is swapped
// for a link while the question is open: Yes removes nothing, since the permanent walk checks the
// folders on its way down as the walk to the bin does, and the folder it could not remove is
// asked about; nothing of what the link leads to goes.
TEST(OperTaskDelete, AfterYesNothingGoesThroughAFolderSwappedForALink) {
  std::wstring volume = testsupport::OtherVolumeRoot();
  if (testsupport::DefineDriveLetter(volume)) RootFolders::ThreadDesktop_Get()->MyComp_Get()->Refresh(true);
  std::wstring root = testsupport::FreshDirOn(volume, L"oper-del-yes-swap");
  Build(root, {{L"D\\a.txt", RO}, {L"D\\s\\b.txt", 0}, {L"outside\\s\\victim.txt", 0}, {L"outside\\precious.txt", 0}});
  std::wstring d = root + L"\\D", outside = root + L"\\outside";
  Listing outsideBefore = List(outside);
  Script script;
  script.lines = {{L"ro", L"a.txt", OperAnswerSkip, nullptr},
                  {L"bin", L"s", OperAnswerYes, [&] { EXPECT_TRUE(SwapInLink(d, outside)); }},
                  {L"dir", L"s", OperAnswerSkip, nullptr},
                  {L"dir", L"D", OperAnswerSkip, nullptr}};
  {
    std::vector<FolderPtr> keep;
    RunDelete(Items(keep, {d}), true, script);
  }
  EXPECT_EQ(List(outside), outsideBefore);
  EXPECT_EQ(script.asked, (std::vector<std::wstring>{L"ro:a.txt", L"bin:s", L"dir:s", L"dir:D"}));
  testsupport::RemoveTree(root);
}

// The folders above an item chosen alone count as well: Sub, on T:, is sent to the bin, which
// cannot take it, and its folder D is swapped for a link while the question is open; Yes removes
// nothing of the folder the link leads to and asks about Sub.
TEST(OperTaskDelete, AfterYesNothingGoesThroughTheFolderOfAnItemChosenAlone) {
  std::wstring volume = testsupport::OtherVolumeRoot();
  if (testsupport::DefineDriveLetter(volume)) RootFolders::ThreadDesktop_Get()->MyComp_Get()->Refresh(true);
  std::wstring root = testsupport::FreshDirOn(volume, L"oper-del-alone-swap");
  Build(root, {{L"D\\Sub\\a.txt", 0}, {L"outside\\Sub\\victim.txt", 0}, {L"outside\\Sub\\a.txt", 0}});
  std::wstring d = root + L"\\D", outside = root + L"\\outside";
  Listing outsideBefore = List(outside);
  Script script;
  script.lines = {{L"bin", L"Sub", OperAnswerYes, [&] { EXPECT_TRUE(SwapInLink(d, outside)); }},
                  {L"dir", L"Sub", OperAnswerSkip, nullptr}};
  {
    std::vector<FolderPtr> keep;
    RunDelete(Items(keep, {d + L"\\Sub"}), true, script);
  }
  EXPECT_EQ(List(outside), outsideBefore);
  EXPECT_EQ(script.asked, (std::vector<std::wstring>{L"bin:Sub", L"dir:Sub"}));
  testsupport::RemoveTree(root);
}

// Deleted directly, the walk checks its folders after every question too: E is swapped for a link
// while the question about its read-only f.txt is open; Delete neither clears the bit of the
// read-only file the link leads to nor deletes it, the file asked about cannot be deleted, and
// neither can E nor D, which the user is told.
TEST(OperTaskDelete, DirectlyNothingGoesThroughAFolderSwappedDuringAQuestion) {
  std::wstring root = testsupport::FreshDir(L"oper-del-direct-swap");
  Build(root, {{L"D\\E\\f.txt", RO}, {L"outside\\f.txt", RO}, {L"outside\\g.txt", 0}});
  std::wstring e = root + L"\\D\\E", outside = root + L"\\outside";
  Listing outsideBefore = List(outside);
  Script script;
  script.lines = {{L"ro", L"f.txt", OperAnswerDelete, [&] { EXPECT_TRUE(SwapInLink(e, outside)); }},
                  {L"file", L"f.txt", OperAnswerSkip, nullptr},
                  {L"dir", L"E", OperAnswerSkip, nullptr},
                  {L"dir", L"D", OperAnswerSkip, nullptr}};
  {
    std::vector<FolderPtr> keep;
    RunDelete(Items(keep, {root + L"\\D"}), false, script);
  }
  EXPECT_EQ(List(outside), outsideBefore);
  EXPECT_EQ(script.asked, (std::vector<std::wstring>{L"ro:f.txt", L"file:f.txt", L"dir:E", L"dir:D"}));
  SetFileAttributesW((outside + L"\\f.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  testsupport::RemoveTree(root);
}

// The task with an action run while its own dialog is open, before the Yes.
class ActsDuringTheDialog : public ConfirmedDelete {
public:
  std::function<void()> during;

protected:
  int Confirm() override {
    if (during) during();
    return ConfirmedDelete::Confirm();
  }
};

// The other pauses of a direct walk count too: the folder above the chosen items is swapped for a
// link while the delete's own dialog is open, or while the question about an earlier item of the
// same folder is; nothing behind the link goes, to the bin or directly.
TEST(OperTaskDelete, NothingGoesThroughAFolderSwappedDuringTheDialogOrAnEarlierItemsQuestion) {
  enum When { BeforeTheDialog, DuringTheDialog, DuringTheFirstQuestion };
  struct Case {
    const char* name;
    When when;
    bool toBin;
  } cases[] = {{"after the listing, before the dialog, to the bin", BeforeTheDialog, true},
               {"after the listing, before the dialog, directly", BeforeTheDialog, false},
               {"the dialog, directly", DuringTheDialog, false},
               {"the dialog, to the bin", DuringTheDialog, true},
               {"the first item's question, directly", DuringTheFirstQuestion, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring root = testsupport::FreshDir(L"oper-del-dialog-swap" + std::to_wstring(n++));
    Build(root, {{L"P\\f1.txt", RO}, {L"P\\D2\\a.txt", 0}, {L"outside\\f1.txt", RO}, {L"outside\\D2\\victim.txt", 0}});
    std::wstring p = root + L"\\P", outside = root + L"\\outside";
    Listing outsideBefore = List(outside);
    Script script;
    auto swap = [&] { EXPECT_TRUE(SwapInLink(p, outside)); };
    script.lines = {{L"ro", L"f1.txt", OperAnswerSkip, c.when == DuringTheFirstQuestion ? swap : std::function<void()>()},
                    {L"file", L"f1.txt", OperAnswerSkip, nullptr},
                    {L"dir", L"D2", OperAnswerSkip, nullptr},
                    {L"file", L"victim.txt", OperAnswerSkip, nullptr}};
    RefPtr<ActsDuringTheDialog> task;
    task.Attach(new ActsDuringTheDialog());
    if (c.when == DuringTheDialog) task->during = swap;
    task->QuestionPolicy_Set(&script);
    OperTaskParams params;
    params.Code = OperCodeDelete;
    params.ToRecycleBin = c.toBin;
    {
      std::vector<FolderPtr> keep;
      // P as a panel shows it: open and listed.
      FolderPtr shown = RootFolders::ThreadDesktop_Get()->FolderFromText(p.c_str());
      ASSERT_FALSE(shown.IsEmpty());
      shown.Open_Set(true);
      dynamic_cast<FolderDirectory*>(shown.Folder_Get())->Refresh(true);
      for (FolderBase* item : Items(keep, {p + L"\\f1.txt", p + L"\\D2"}))
        item->Path_Get(params.SourcePaths.InsertNew(params.SourcePaths.Count_Get())->value);
      if (c.when == BeforeTheDialog) swap();
      task->Start(params);
      EXPECT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
    }
    EXPECT_EQ(List(outside), outsideBefore);
    SetFileAttributesW((outside + L"\\f1.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    testsupport::RemoveTree(root);
  }
}

// Runs a move (or, with code, a copy) of items into target (no dialog) to its end, its questions
// answered by script.
void RunMove(const std::vector<FolderBase*>& items, FolderBase* target, Script& script, int32_t code = OperCodeMove) {
  RefPtr<OperTaskCopyMove> task;
  task.Attach(new OperTaskCopyMove());
  task->QuestionPolicy_Set(&script);
  OperTaskParams params;
  params.Code = code;
  params.Flags = OperFlagNoDialog;
  for (FolderBase* item : items) item->Path_Get(params.SourcePaths.InsertNew(params.SourcePaths.Count_Get())->value);
  params.TargetPath = target->Path_Get();
  task->Start(params);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  task->QuestionPolicy_Set(nullptr);
}

// Every way that takes a chosen folder away decides by the folder the user saw: D, chosen in P,
// goes when P was reached through the user's own link (L leads to P); when D is replaced while a
// question about its a.txt is open (a link to another folder, or another plain folder of the same
// name put there), nothing of what now stands at D is removed, moved or sent to the bin, and the
// refusal says why. The pause is the read-only question of a delete, the Overwrite question of a
// move into a folder that holds D\a.txt already (on the same volume and on T:).
TEST(OperTaskDelete, RemovalsGoOnlyThroughTheFolderTheUserSaw) {
  std::wstring volume = testsupport::OtherVolumeRoot();
  if (testsupport::DefineDriveLetter(volume)) RootFolders::ThreadDesktop_Get()->MyComp_Get()->Refresh(true);
  enum Way { ToTheBin, ForGood, MoveOnOneVolume, MoveAcross };
  enum Swap { ThroughTheUsersLink, ALinkSwappedIn, AnotherFolderSwappedIn };
  const char* wayNames[] = {"to the bin", "for good", "move on one volume", "move across volumes"};
  const char* swapNames[] = {"through the user's link", "a link swapped in", "another folder swapped in"};
  int n = 0;
  for (Way way : {ToTheBin, ForGood, MoveOnOneVolume, MoveAcross}) {
    for (Swap swap : {ThroughTheUsersLink, ALinkSwappedIn, AnotherFolderSwappedIn}) {
      SCOPED_TRACE(std::string(wayNames[way]) + ", " + swapNames[swap]);
      bool move = way == MoveOnOneVolume || way == MoveAcross;
      std::wstring root = testsupport::FreshDir(L"oper-seen" + std::to_wstring(n));
      std::wstring targetRoot = way == MoveAcross ? testsupport::FreshDirOn(volume, L"oper-seen-t" + std::to_wstring(n))
                                                  : root + L"\\target";
      ++n;
      Build(root, {{L"P\\D\\a.txt", move ? 0 : RO}, {L"P\\D\\b.txt", 0}, {L"outside\\D\\a.txt", RO},
                   {L"outside\\D\\b.txt", 0}, {L"outside\\D\\c.txt", 0}});
      Build(targetRoot, {{L"D\\a.txt", 0}});
      std::wstring p = root + L"\\P", d = p + L"\\D", outside = root + L"\\outside";
      ASSERT_TRUE(SwapInLink(root + L"\\L", p));
      Listing outsideBefore = List(outside);
      const Listing swappedIn = {{L"\\a.txt", {"a.txt", 0}}, {L"\\b.txt", {"b.txt", 0}}, {L"\\new.txt", {"new.txt", 0}}};
      auto change = [&] {
        if (swap == ALinkSwappedIn) {
          EXPECT_TRUE(SwapInLink(d, outside + L"\\D"));
        } else if (swap == AnotherFolderSwappedIn) {
          EXPECT_TRUE(MoveFileW(d.c_str(), (p + L"\\D.away").c_str()));
          Build(d, {{L"a.txt", 0}, {L"b.txt", 0}, {L"new.txt", 0}});

        }
      };
      Script script;
      script.lines = {{L"ro", L"a.txt", OperAnswerDelete, change},
                      {L"over", L"*", OperAnswerOverwrite, change},
                      {L"file", L"*", OperAnswerSkip, nullptr},
                      {L"dir", L"*", OperAnswerSkip, nullptr}};
      {
        std::vector<FolderPtr> keep;
        // The user's way in: through the link L for the first case, through P itself otherwise.
        std::wstring chosen = (swap == ThroughTheUsersLink ? root + L"\\L" : p) + L"\\D";
        std::vector<FolderBase*> items = Items(keep, {chosen});
        if (move) RunMove(items, Items(keep, {targetRoot}).front(), script);
        else RunDelete(items, way == ToTheBin, script);
      }
      ASSERT_FALSE(script.asked.empty());
      EXPECT_EQ(script.asked.front(), move ? L"over:D" : L"ro:a.txt") << "the question about a.txt (in D) comes first";
      EXPECT_EQ(List(outside), outsideBefore) << "nothing behind the swapped-in link goes";
      if (swap == ThroughTheUsersLink) {
        EXPECT_EQ(GetFileAttributesW(d.c_str()), INVALID_FILE_ATTRIBUTES) << "the chosen folder went";
        if (move) {
          EXPECT_EQ(List(targetRoot), (Listing{{L"\\D", {"<dir>", 0}}, {L"\\D\\a.txt", {"P\\D\\a.txt", 0}},
                                               {L"\\D\\b.txt", {"P\\D\\b.txt", 0}}}));
        }
        EXPECT_EQ(script.asked.size(), 1u);
      } else {
        if (swap == AnotherFolderSwappedIn) {
          EXPECT_EQ(List(d), swappedIn) << "nothing of the new folder goes";
        }
        // What the target holds is its own a.txt or what the move took from D before the swap.
        for (const auto& entry : List(targetRoot)) {
          if (entry.second.first == "<dir>") continue;
          EXPECT_TRUE(entry.second.first == "D\\a.txt" || entry.second.first.compare(0, 4, "P\\D\\") == 0)
              << "the target got " << entry.second.first;
        }
        bool told = false;
        for (const std::wstring& text : script.texts)
          told = told || text.find(L"is not the folder that was listed there") != std::wstring::npos;
        EXPECT_TRUE(told) << "the refusal says why";
      }
      SetFileAttributesW((outside + L"\\D\\a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
      SetFileAttributesW((p + L"\\D.away\\a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
      testsupport::RemoveTree(root);
      if (way == MoveAcross) testsupport::RemoveTree(targetRoot);
    }
  }
}

// The Desktop of a prefix is a link to the home's Desktop, as Wine makes it for every user whose
// home has one: a file and a folder on it go to the bin and for good, chosen in the Desktop the
// panel lists; the sentinel beside them stays.
TEST(OperTaskDelete, OnADesktopThatIsALinkDeletesWork) {
  wchar_t path[MAX_PATH];
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, path), S_OK);
  std::wstring desktop = path;
  ASSERT_TRUE(IsLinkAttributes(GetFileAttributesW(desktop.c_str()))) << "the tests' prefix keeps its Desktop a link";
  std::wstring sentinel = desktop + L"\\oper-del-desktop-sentinel.txt";
  testsupport::WriteFileBytes(sentinel, "stays");
  for (bool toBin : {true, false}) {
    SCOPED_TRACE(toBin ? "to the bin" : "for good");
    std::wstring file = desktop + L"\\oper-del-dfile.txt", folder = desktop + L"\\oper-del-dfolder";
    testsupport::WriteFileBytes(file, "file");
    Build(folder, {{L"inner.txt", 0}});
    FolderDesktop* shown = RootFolders::ThreadDesktop_Get();
    shown->Refresh(true);
    std::vector<FolderBase*> items;
    for (FolderBase* child = shown->Children.First_Get(); child; child = child->Next_Get())
      if (child->Exists_Get() && (child->Name_Get().Equals(L"oper-del-dfile.txt") || child->Name_Get().Equals(L"oper-del-dfolder")))
        items.push_back(child);
    ASSERT_EQ(items.size(), 2u) << "the Desktop's listing shows both";
    Script script;
    RunDelete(items, toBin, script);
    EXPECT_EQ(script.asked, std::vector<std::wstring>());
    EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(testsupport::ReadFileBytes(sentinel), "stays");
  }
  DeleteFileW(sentinel.c_str());
}

// Items deeper than MAX_PATH sent to the bin one by one (the tree cannot go whole: its deepest file
// is kept): the bin cannot take them, so they are asked about as such, and Yes removes them for
// good; the system's call is never given a name it cannot hold.
TEST(OperTaskDelete, ItemsDeeperThanTheBinTakesAreAskedAboutNotSent) {
  std::wstring root = testsupport::FreshDir(L"oper-del-deep-bin");
  std::wstring rel = L"T", level = std::wstring(100, L'0');
  std::vector<std::wstring> names = {L"T", L"bottom.txt", L"mid.txt", L"other.txt"};
  // Past 1,024 characters, where Wine's shell faults on a name it is given.
  for (int i = 1; i <= 11; ++i) {
    rel += L"\\l" + std::to_wstring(i) + level;
    names.push_back(L"l" + std::to_wstring(i) + level);
  }
  Build(L"\\\\?\\" + root, {{rel + L"\\bottom.txt", RO}, {rel + L"\\other.txt", 0}, {L"T\\mid.txt", 0}});
  ASSERT_GE(root.size() + rel.size() + 11, static_cast<size_t>(MAX_PATH));
  Script script;
  for (const std::wstring& name : names) {
    script.lines.push_back({L"bin", name, OperAnswerYes, nullptr});
    script.lines.push_back({L"dir", name, OperAnswerSkip, nullptr});
  }
  script.lines.push_back({L"ro", L"bottom.txt", OperAnswerSkip, nullptr});
  {
    std::vector<FolderPtr> keep;
    RunDelete(Items(keep, {root + L"\\T"}), true, script);
  }
  Listing left = List(L"\\\\?\\" + root);
  EXPECT_EQ(left.count(L"\\" + rel + L"\\bottom.txt"), 1u);
  EXPECT_EQ(left.count(L"\\" + rel + L"\\other.txt"), 0u);
  EXPECT_EQ(left.count(L"\\T\\mid.txt"), 0u) << "a short name still goes to the bin";
  EXPECT_NE(std::find(script.asked.begin(), script.asked.end(), L"bin:other.txt"), script.asked.end());
  SetFileAttributesW((L"\\\\?\\" + root + L"\\" + rel + L"\\bottom.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  testsupport::RemoveTree(L"\\\\?\\" + root);
}

// Wine's bin answers success for an item whose long name it already holds and leaves the item in
// place: the second file of that name is asked about as one the bin did not take, never counted
// as gone.
TEST(OperTaskDelete, AnItemTheBinLeftInPlaceIsAskedAbout) {
  std::wstring root = testsupport::FreshDir(L"oper-del-bin-twice");
  std::wstring name = std::wstring(236, L't') + L".txt";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Build(root, {{name, 0}});
    Script script;
    script.lines = {{L"bin", name, OperAnswerSkip, nullptr}};
    {
      std::vector<FolderPtr> keep;
      RunDelete(Items(keep, {root + L"\\" + name}), true, script);
    }
    bool stayed = GetFileAttributesW((root + L"\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
    EXPECT_EQ(stayed, !script.asked.empty()) << "gone unasked, or stayed untold";
  }
  testsupport::RemoveTree(root);
}

// Cancelled at a file deep in the first source: nothing more is deleted, neither in that tree nor
// in the next source, and every folder that stays still holds something.
TEST(OperTaskDelete, CancelStopsBeforeTheNextItem) {
  std::wstring root = testsupport::FreshDir(L"oper-del-cancel");
  std::vector<std::pair<std::wstring, DWORD>> files;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 12; ++f)
      files.push_back({L"big\\d" + std::to_wstring(d) + L"\\f" + std::to_wstring(f) + L".txt", 0});
  files.push_back({L"big\\d4\\stop.txt", RO});
  for (int f = 0; f < 5; ++f) files.push_back({L"next\\n" + std::to_wstring(f) + L".txt", 0});
  Build(root, files);
  Listing next = List(root + L"\\next");
  RefPtr<ConfirmedDelete> task;
  uint64_t doneAtCancel = 0;
  Script script;
  // While the question is open, the test thread photographs the progress window once it shows
  // the count of the moment; the answer waits for that.
  std::atomic<bool> asking{false};
  HANDLE photographed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  script.lines = {{L"ro", L"stop.txt", OperAnswerCancel, [&] {
                     doneAtCancel = task->Progress_Get().OverallDone_Get();
                     asking = true;
                     WaitForSingleObject(photographed, 10000);
                   }}};
  {
    std::vector<FolderPtr> keep;
    std::vector<FolderBase*> items = Items(keep, {root + L"\\big", root + L"\\next"});
    RefPtr<ConfirmedDelete> run;
    run.Attach(new ConfirmedDelete());
    task = run;
    run->QuestionPolicy_Set(&script);
    OperTaskParams params;
    params.Code = OperCodeDelete;
    for (FolderBase* item : items) item->Path_Get(params.SourcePaths.InsertNew(params.SourcePaths.Count_Get())->value);
    run->Start(params);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return asking.load() || run->IsFinished_Get(); }));
    OperProgressForm* window = run->ProgressWindow_Get();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return window->ShownInfo_Get().OverallDone_Get() == doneAtCancel; }));
    RedrawWindow(window->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT area;
    GetWindowRect(window->Handle_Get(), &area);
    EXPECT_TRUE(testsupport::SaveScreenArea(area, L"operations-delete-progress.png"));
    SetEvent(photographed);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return run->IsFinished_Get(); }));
    CloseHandle(photographed);
  }
  EXPECT_EQ(script.asked, (std::vector<std::wstring>{L"ro:stop.txt"}));
  EXPECT_TRUE(task->IsCancelled_Get());
  EXPECT_EQ(task->Progress_Get().OverallDone_Get(), doneAtCancel);
  // Counted before the start: 97 files, 8 folders and the source in the first, 5 and 1 in the
  // second.
  EXPECT_EQ(task->Progress_Get().OverallSize_Get(), 112u);
  EXPECT_EQ(List(root + L"\\next"), next);
  Listing big = List(root + L"\\big");
  EXPECT_EQ(big.count(L"\\d4\\stop.txt"), 1u);
  for (const auto& entry : big)
    if (entry.second.first == "<dir>") {
      bool holds = false;
      for (const auto& other : big)
        if (other.first.compare(0, entry.first.size() + 1, entry.first + L"\\") == 0) holds = true;
      EXPECT_TRUE(holds) << "an emptied folder stayed";
    }
}

// Links in the deleted tree to a folder and to a file outside it: removed as entries where the
// system allows it (under Wine they stay, with the questions for them), never walked into nor
// counted through, their targets whole. The tree's files are opened and checked ahead of their
// deletion.
TEST(OperTaskDelete, ALinkInTheTreeIsNeverWalkedInto) {
  std::wstring fixtures = testsupport::SandboxRoot() + L"\\oper-delete-fixtures";
  Listing outside = List(fixtures + L"\\outside");
  ASSERT_EQ(outside.size(), 3u) << "made by setup-delete.sh";
  Script script;
  script.lines = {{L"dir", L"link-dir", OperAnswerSkip, nullptr},
                  {L"file", L"link-file.txt", OperAnswerSkip, nullptr},
                  {L"dir", L"linked", OperAnswerSkip, nullptr}};
  {
    std::vector<FolderPtr> keep;
    RefPtr<ConfirmedDelete> task = RunDelete(Items(keep, {fixtures + L"\\linked"}), false, script);
    // linked, own.txt, own2.txt, sub, sub.txt and the two links: nothing behind a link is counted.
    EXPECT_EQ(task->Progress_Get().OverallSize_Get(), 7u);
  }
  EXPECT_EQ(List(fixtures + L"\\outside"), outside) << "the links' targets are untouched";
  Listing linked = List(fixtures + L"\\linked");
  for (const wchar_t* gone : {L"\\own.txt", L"\\own2.txt", L"\\sub"}) EXPECT_EQ(linked.count(gone), 0u) << gone;
  if (linked.empty()) {
    // Removed as entries: the folder went with them, and nothing was asked.
    EXPECT_TRUE(script.asked.empty());
  } else {
    EXPECT_EQ(linked, (Listing{{L"\\link-dir", {"<link>", 0}}, {L"\\link-file.txt", {"keep me", 0}}}));
    // The folder's entries in listing order, then the folder itself.
    std::vector<std::wstring> asked = script.asked;
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked.back(), L"dir:linked");
    std::sort(asked.begin(), asked.end() - 1);
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"dir:link-dir", L"file:link-file.txt", L"dir:linked"}));
  }
}

// Sources the folder model does not let change: "Operation is not supported" and nothing deleted.
// Drives, My Computer and shell items are refused before the dialog; an entry of an archive after
// it. The archive file itself is deleted like a file.
TEST(OperTaskDelete, RefusedSourcesLoseNothing) {
  std::wstring fixtures = testsupport::SandboxRoot() + L"\\oper-delete-fixtures";
  std::wstring drive = testsupport::OtherVolumeRoot();
  ASSERT_FALSE(drive.empty());
  std::wstring onDrive = testsupport::FreshDirOn(drive, L"oper-del-drive");
  Build(onDrive, {{L"kept.txt", 0}});
  Listing driveBefore = List(drive);
  std::wstring marker = testsupport::FreshDir(L"oper-del-marker");
  Build(marker, {{L"marker.txt", 0}});
  std::string zipBefore = testsupport::ReadFileBytes(fixtures + L"\\pack.zip");
  ASSERT_FALSE(zipBefore.empty()) << "made by setup-delete.sh";

  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  FolderMyComp* myComp = desktop->MyComp_Get();
  ASSERT_NE(myComp, nullptr);
  myComp->Refresh(true);
  FolderBase* shellItem = nullptr;
  desktop->Refresh(true);
  for (FolderBase* child = desktop->Children.First_Get(); child; child = child->Next_Get())
    if (dynamic_cast<FolderShell*>(child) && child != myComp) shellItem = child;

  struct Case {
    const char* name;
    std::function<FolderBase*(std::vector<FolderPtr>&)> item;
    int confirmed;
  } cases[] = {
      // The scratch drive's row where the shell lists it; Wine's lists only the drives it knew at
      // its start, and then the sandbox's own drive stands in (a marker file in it must stay).
      {"a drive row",
       [&](std::vector<FolderPtr>&) {
         FolderBase* row = myComp->DriveByLetter(drive[0]);
         if (!row) row = myComp->DriveByLetter(testsupport::SandboxRoot()[0]);
         return row;
       },
       0},
      {"My Computer", [&](std::vector<FolderPtr>&) { return static_cast<FolderBase*>(myComp); }, 0},
      {"a shell item", [&](std::vector<FolderPtr>&) { return shellItem; }, 0},
      {"an entry of a ZIP archive",
       [&](std::vector<FolderPtr>& keep) {
         FolderDirectory* archive = dynamic_cast<FolderDirectory*>(Items(keep, {fixtures + L"\\pack.zip"})[0]);
         if (!archive) return static_cast<FolderBase*>(nullptr);
         archive->Refresh(true);
         FolderBase* entry = nullptr;
         for (FolderBase* child = archive->Children.First_Get(); child && !entry; child = child->Next_Get())
           if (child->Name_Get().Equals(L"one.txt")) entry = child;
         return entry;
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FolderPtr> keep;
    FolderBase* item = c.item(keep);
    if (!item) {
      ADD_FAILURE() << "no such item here";
      continue;
    }
    Script script;
    RefPtr<ConfirmedDelete> task = RunDelete({item}, false, script);
    EXPECT_EQ(task->confirmed, c.confirmed);
    EXPECT_EQ(script.messages, (std::vector<std::wstring>{L"Operation is not supported"}));
    EXPECT_TRUE(script.asked.empty());
    EXPECT_EQ(task->ProgressWindow_Get(), nullptr);
  }
  EXPECT_EQ(List(drive), driveBefore);
  EXPECT_EQ(List(marker).size(), 1u);
  EXPECT_EQ(testsupport::ReadFileBytes(fixtures + L"\\pack.zip"), zipBefore);

  // The archive file is a file: it goes.
  Script script;
  {
    std::vector<FolderPtr> keep;
    RunDelete(Items(keep, {fixtures + L"\\gone.zip"}), false, script);
  }
  EXPECT_TRUE(script.asked.empty());
  EXPECT_EQ(GetFileAttributesW((fixtures + L"\\gone.zip").c_str()), INVALID_FILE_ATTRIBUTES);
  testsupport::RemoveTree(onDrive);
}

// No dialog answer but Yes deletes anything; no sources: the message, no dialog.
TEST(OperTaskDelete, OnlyYesDeletes) {
  std::wstring root = testsupport::FreshDir(L"oper-del-no");
  Build(root, {{L"a.txt", 0}});
  Listing before = List(root);
  for (int answer : {IDNO, IDCANCEL}) {
    Script script;
    std::vector<FolderPtr> keep;
    RefPtr<ConfirmedDelete> task = RunDelete(Items(keep, {root + L"\\a.txt"}), false, script, answer);
    EXPECT_EQ(task->confirmed, 1);
    EXPECT_EQ(List(root), before) << answer;
  }
  Script script;
  RefPtr<ConfirmedDelete> task = RunDelete({}, false, script);
  EXPECT_EQ(task->confirmed, 0);
  EXPECT_EQ(script.messages, (std::vector<std::wstring>{L"No files selected!"}));
}

}  // namespace

namespace {

// An FTP tree: deleted for good (a server has no recycle bin, whatever the request said), depth
// first, through the site's own connection on the worker.
// A site "DeleteSite" of the site book on the fixture's main server, taken out again at the end.
class DeleteSite {
public:
  explicit DeleteSite(const FtpFixture& fixture) {
    FtpSite* book = FtpManager::Instance()->Root_Get()->AddSite(String(L"DeleteSite"));
    book->Host_Set(String(L"127.0.0.1"));
    book->Port_Set(fixture.MainPort);
    book->UserName_Set(String(L"korv"));
    book->Password_Set(String(L"secret"));
  }
  ~DeleteSite() {
    FtpItemList& items = FtpManager::Instance()->Root_Get()->Items;
    items.RemoveAt(items.Count_Get() - 1);
  }
  // The item of that name in the site's folder; null when it is not listed.
  FolderBase* Item(const wchar_t* name) {
    FolderDirectory* ftp = RootFolders::ThreadDesktop_Get()->FtpRoot_Get();
    if (!ftp) return nullptr;
    ftp->Refresh(true);
    _site = FolderPtr(ftp->Children.Find(L"DeleteSite", 0x1800C));
    if (_site.IsEmpty()) return nullptr;
    _site.As<FolderDirectory>()->Refresh(true);
    for (FolderBase* c = _site.As<FolderDirectory>()->Children.First_Get(); c; c = c->Next_Get())
      if (c->Exists_Get() && c->Name_Get().Equals(name)) return c;
    return nullptr;
  }

private:
  FolderPtr _site;
};

TEST(OperTaskDelete, AnFtpTreeIsDeletedForGood) {
  std::wstring control = testsupport::FreshDir(L"oper-del-ftp");
  Build(control + L"\\root", {{L"tree\\a.txt", 0}, {L"tree\\sub\\b.txt", 0}, {L"other.txt", 0}});
  FtpFixture fixture;
  ASSERT_TRUE(fixture.Start(control)) << fixture.Error;
  DeleteSite site(fixture);
  std::vector<std::string> trashBefore = TrashedPaths();
  // The files are plain ones on the server: nothing to ask, though an FTP item cannot read its
  // attributes from the server.
  Script script;
  RefPtr<ConfirmedDelete> task;
  {
    FolderBase* tree = site.Item(L"tree");
    ASSERT_NE(tree, nullptr);
    task = RunDelete({tree}, true, script);
  }
  EXPECT_TRUE(script.asked.empty());
  EXPECT_TRUE(script.messages.empty());
  EXPECT_FALSE(task->Request.ToRecycleBin);
  EXPECT_EQ(task->Progress_Get().OverallDone_Get(), 4u);
  Listing left = List(control + L"\\root");
  EXPECT_EQ(left.count(L"\\tree"), 0u);
  EXPECT_EQ(left.count(L"\\other.txt"), 1u);
  EXPECT_EQ(TrashedPaths().size(), trashBefore.size());
}

// A folder whose listing the server cut off (a 426 in the middle of its data), or whose listing
// left out names no file can have here: what came is not all it holds, so the delete asks with
// the error and on Skip leaves the folder with everything in it; the folder around it then stays
// too.
TEST(OperTaskDelete, AnFtpFolderWhoseListingWasCutOffStays) {
  for (const wchar_t* folder : {L"list-cut", L"hostile"}) {
    SCOPED_TRACE(testsupport::Narrow(folder));
    std::wstring control = testsupport::FreshDir(L"oper-del-ftpcut");
    std::wstring kept = std::wstring(L"tree\\") + folder + L"\\kept.txt";
    Build(control + L"\\root", {{L"tree\\a.txt", 0}, {kept, 0}});
    FtpFixture fixture;
    ASSERT_TRUE(fixture.Start(control)) << fixture.Error;
    DeleteSite site(fixture);
    Script script;
    script.lines = {{L"cut", folder, OperAnswerSkip, nullptr}, {L"dir", L"tree", OperAnswerSkip, nullptr}};
    {
      FolderBase* tree = site.Item(L"tree");
      ASSERT_NE(tree, nullptr);
      RunDelete({tree}, false, script);
    }
    EXPECT_EQ(script.asked, (std::vector<std::wstring>{std::wstring(L"cut:") + folder, L"dir:tree"}));
    Listing left = List(control + L"\\root");
    EXPECT_EQ(left.count(L"\\tree\\a.txt"), 0u);
    EXPECT_EQ(left.count(L"\\" + kept), 1u);
  }
}

}  // namespace

// Runs a command of the host's shell (the tests' way to change the disk as another program
// would, case twins included); true once it ran to its end.
bool OnHost(const std::string& command) {
  static int n = 0;
  std::wstring dir = testsupport::FreshDir(L"oper-host-do"), done = dir + L"\\" + std::to_wstring(++n);
  std::wstring script = dir + L"\\do" + std::to_wstring(n) + L".sh";
  testsupport::WriteFileBytes(script, command + "\n: >\"" + UnixPathOf(done) + "\"\n");
  return RunOnHost("/usr/bin/bash \"" + UnixPathOf(script) + "\"", done);
}

// A file chosen in a folder reached otherwise than by a short plain path: deeper than 1,024
// characters; through the user's link to a folder on another volume; in D beside its case twin d,
// D renamed away while the read-only question is open (the path then reaches d). Delete to the
// bin, for good and a move on one volume each: what the user chose goes, nothing of d does.
TEST(OperTaskDelete, ChosenFilesInFoldersReachedOtherwise) {
  std::wstring volume = testsupport::OtherVolumeRoot();
  if (testsupport::DefineDriveLetter(volume)) RootFolders::ThreadDesktop_Get()->MyComp_Get()->Refresh(true);
  enum Where { Deep, LinkAcross, TwinRenamedAway };
  enum Way { ToTheBin, ForGood, MoveOnOneVolume };
  const char* whereNames[] = {"deeper than 1024", "the user's link to T:", "D renamed away beside d"};
  const char* wayNames[] = {"to the bin", "for good", "move on one volume"};
  int n = 0;
  for (Where where : {Deep, LinkAcross, TwinRenamedAway}) {
    for (Way way : {ToTheBin, ForGood, MoveOnOneVolume}) {
      SCOPED_TRACE(std::string(whereNames[where]) + ", " + wayNames[way]);
      std::wstring root = testsupport::FreshDir(L"oper-reach" + std::to_wstring(n++));
      std::wstring folder;  // as the panel shows it
      std::function<void()> change;
      if (where == Deep) {
        std::wstring rel = L"deep";
        for (int i = 0; i < 10; ++i) rel += L"\\l" + std::to_wstring(i) + std::wstring(100, L'0');
        folder = root + L"\\" + rel;
        Build(L"\\\\?\\" + root, {{rel + L"\\f.txt", RO}});
      } else if (where == LinkAcross) {
        std::wstring real = testsupport::FreshDirOn(volume, L"oper-reach-real" + std::to_wstring(n));
        Build(real, {{L"f.txt", RO}});
        ASSERT_TRUE(SwapInLink(root + L"\\proj", real));
        folder = root + L"\\proj";
      } else {
        Build(root, {{L"d\\f.txt", 0}});
        std::string r = UnixPathOf(root);
        ASSERT_TRUE(OnHost("mkdir \"" + r + "/D\" && printf upper >\"" + r + "/D/f.txt\""));
        folder = root + L"\\D";
        SetFileAttributesW((folder + L"\\f.txt").c_str(), RO);
        std::string from = UnixPathOf(folder), to = UnixPathOf(root + L"\\D.away");
        change = [from, to] { EXPECT_TRUE(OnHost("mv \"" + from + "\" \"" + to + "\"")); };
      }
      Build(root + L"\\target", {});
      Script script;
      script.lines = {{L"ro", L"f.txt", OperAnswerDelete, change},
                      {L"bin", L"f.txt", OperAnswerYes, nullptr},
                      {L"file", L"*", OperAnswerSkip, nullptr}};
      {
        std::vector<FolderPtr> keep;
        // The folder as a panel reaches it: by its parent's listing, entered, and its file there.
        FolderPtr parent = RootFolders::ThreadDesktop_Get()->FolderFromText(folder.substr(0, folder.rfind(L'\\')).c_str());
        ASSERT_FALSE(parent.IsEmpty());
        parent.Open_Set(true);
        dynamic_cast<FolderDirectory*>(parent.Folder_Get())->Refresh(true);
        FolderDirectory* shown = nullptr;
        std::wstring leaf = folder.substr(folder.rfind(L'\\') + 1);
        for (FolderBase* c = dynamic_cast<FolderDirectory*>(parent.Folder_Get())->Children.First_Get(); c; c = c->Next_Get())
          if (c->Exists_Get() && c->Name_Get().Equals(leaf.c_str())) shown = dynamic_cast<FolderDirectory*>(c);
        ASSERT_NE(shown, nullptr) << "the parent lists the folder";
        FolderPtr open(shown);
        open.Open_Set(true);
        shown->Refresh(true);
        std::vector<FolderBase*> items;
        for (FolderBase* c = shown->Children.First_Get(); c; c = c->Next_Get())
          if (c->Exists_Get() && c->Name_Get().Equals(L"f.txt")) items.push_back(c);
        ASSERT_EQ(items.size(), 1u) << "the folder lists f.txt";
        if (way == MoveOnOneVolume) {
          if (where == TwinRenamedAway) change();  // a move asks nothing: the change comes before it
          RunMove(items, Items(keep, {root + L"\\target"}).front(), script);
        } else {
          RunDelete(items, way == ToTheBin, script);
        }
      }
      std::wstring gone = (where == Deep ? L"\\\\?\\" : L"") + folder + L"\\f.txt";
      if (where == TwinRenamedAway) {
        EXPECT_EQ(testsupport::ReadFileBytes(root + L"\\d\\f.txt"), "d\\f.txt") << "the twin's file stays";
        EXPECT_EQ(GetFileAttributesW((root + L"\\D.away\\f.txt").c_str()) != INVALID_FILE_ATTRIBUTES, true);
      } else {
        EXPECT_EQ(GetFileAttributesW(gone.c_str()), INVALID_FILE_ATTRIBUTES) << "the chosen file went";
        if (way == MoveOnOneVolume && where != LinkAcross) {
          EXPECT_NE(GetFileAttributesW((root + L"\\target\\f.txt").c_str()), INVALID_FILE_ATTRIBUTES);
        }
      }
      std::wstring words;
      for (const std::wstring& t : script.texts) words += t + L" | ";
      SCOPED_TRACE(std::string(words.begin(), words.end()));
      EXPECT_TRUE(script.asked.empty() || script.asked.front() == L"ro:f.txt" || script.asked.front() == L"bin:f.txt" ||
                  where == TwinRenamedAway);
      OnHost("chmod -R u+w \"" + UnixPathOf(root) + "\"");
      testsupport::RemoveTree(L"\\\\?\\" + root);
    }
  }
}

// The replace of a target file goes by the target folder's path too: when that folder is swapped
// for a link to another folder while the Overwrite question is open, Overwrite must not replace
// the other folder's file of the same name, which the user never saw.
TEST(OperTaskDelete, AReplaceNeverLandsInAFolderSwappedInForTheTarget) {
  for (OperCode code : {OperCodeCopy, OperCodeMove}) {
    SCOPED_TRACE(code == OperCodeCopy ? "copy" : "move");
    std::wstring root = testsupport::FreshDir(code == OperCodeCopy ? L"oper-repl-copy" : L"oper-repl-move");
    Build(root, {{L"src\\A.txt", 0}, {L"target\\A.txt", 0}, {L"outside\\A.txt", 0}});
    Script script;
    script.lines = {{L"over", L"*", OperAnswerOverwrite,
                     [&] { EXPECT_TRUE(SwapInLink(root + L"\\target", root + L"\\outside")); }},
                    {L"copy", L"*", OperAnswerSkip, nullptr}};
    {
      std::vector<FolderPtr> keep;
      std::vector<FolderBase*> items = Items(keep, {root + L"\\src\\A.txt"});
      FolderBase* target = Items(keep, {root + L"\\target"}).front();
      RunMove(items, target, script, code);
    }
    EXPECT_EQ(script.asked, (std::vector<std::wstring>{L"over:target", L"copy:A.txt"}));
    ASSERT_EQ(script.texts.size(), 2u);
    EXPECT_NE(script.texts[1].find(L"is not the folder that was listed there"), std::wstring::npos) << "it says why";
    EXPECT_EQ(List(root + L"\\outside"), (Listing{{L"\\A.txt", {"outside\\A.txt", 0}}}))
        << "the folder swapped in keeps its file and gets no leftover";
    EXPECT_EQ(testsupport::ReadFileBytes(root + L"\\src\\A.txt"), "src\\A.txt") << "the source stays";
    testsupport::RemoveTree(root);
  }
}

namespace {

// Sources alternate between the folders P and Q, and the question about the first one (a read-only
// file of P, or a file already in the move's target) is answered after the folder of a later
// source was swapped for a link: a way is looked at again before its first removal each time the
// sources pass to it, however recently another way was found standing, and nothing behind the link
// goes, to the bin, for good or by a move on one volume or across.
TEST(OperTaskDelete, EachWayTheSourcesPassToIsCheckedAgain) {
  std::wstring volume = testsupport::OtherVolumeRoot();
  if (testsupport::DefineDriveLetter(volume)) RootFolders::ThreadDesktop_Get()->MyComp_Get()->Refresh(true);
  enum Way { ToTheBin, ForGood, MoveOnOneVolume, MoveAcross };
  const char* names[] = {"to the bin", "for good", "move on one volume", "move across volumes"};
  int n = 0;
  for (Way way : {ToTheBin, ForGood, MoveOnOneVolume, MoveAcross}) {
    SCOPED_TRACE(names[way]);
    bool move = way == MoveOnOneVolume || way == MoveAcross;
    std::wstring root = testsupport::FreshDir(L"oper-ways" + std::to_wstring(n));
    std::wstring target = way == MoveAcross ? testsupport::FreshDirOn(volume, L"oper-ways-t" + std::to_wstring(n))
                                            : root + L"\\target";
    ++n;
    Build(root, {{L"P\\f1.txt", move ? 0 : RO}, {L"Q\\x.txt", 0}, {L"P\\D\\a.txt", 0}, {L"outside\\D\\victim.txt", 0}});
    Build(target, {{L"f1.txt", 0}});
    std::wstring outside = root + L"\\outside";
    Listing outsideBefore = List(outside);
    // A delete passes from P to Q and back to P, which is swapped; a move passes from P to Q, which
    // is.
    std::wstring swapped = root + (move ? L"\\Q" : L"\\P");
    auto swap = [&] { EXPECT_TRUE(SwapInLink(swapped, outside)); };
    Script script;
    script.lines = {{L"ro", L"f1.txt", OperAnswerSkip, swap}, {L"over", L"*", OperAnswerOverwrite, swap}};
    for (const wchar_t* kind : {L"file", L"dir", L"copy"}) script.lines.push_back({kind, L"*", OperAnswerSkip, nullptr});
    {
      std::vector<FolderPtr> keep;
      if (move) {
        Build(root, {{L"Q\\D\\a.txt", 0}});
        std::vector<FolderBase*> items = Items(keep, {root + L"\\P\\f1.txt", root + L"\\Q\\D"});
        RunMove(items, Items(keep, {target}).front(), script);
      } else {
        RunDelete(Items(keep, {root + L"\\P\\f1.txt", root + L"\\Q\\x.txt", root + L"\\P\\D"}), way == ToTheBin, script);
      }
    }
    ASSERT_FALSE(script.asked.empty());
    EXPECT_EQ(script.asked.front(), move ? L"over:" + target.substr(target.rfind(L'\\') + 1) : L"ro:f1.txt");
    EXPECT_EQ(List(outside), outsideBefore) << "nothing behind the link goes";
    EXPECT_EQ(List(target).count(L"\\D\\victim.txt"), 0u) << "nothing of it is moved";
    if (!move) {
      EXPECT_EQ(GetFileAttributesW((root + L"\\Q\\x.txt").c_str()), INVALID_FILE_ATTRIBUTES) << "Q's item goes";
    }
    SetFileAttributesW((root + L"\\P\\f1.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    testsupport::RemoveTree(root);
    if (way == MoveAcross) testsupport::RemoveTree(target);
  }
}

}  // namespace

// The search task over the fixtures' trees: criteria, links that lead back up, archives, a ZIP
// nested as deep as the format allows, folders that cannot be read, a stop inside a huge file, a
// second start while the first run's worker is held, and a flood of hits.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "SearchTestSupport.h"
#include "config/sections/GuiConfig.h"
#include "folders/FolderArchive.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFd.h"
#include "folders/ftp/FolderFtpFd.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/ftp/FtpItem.h"
#include "folders/ftp/FtpManager.h"
#include "ftp/FtpFixture.h"
#include "foundation/Event.h"
#include "support/Pump.h"
#include "support/Sandbox.h"
#include "support/Texts.h"
#include "tools/SearchTask.h"

using testsupport::FreshDir;
using testsupport::Narrow;
using testsupport::PumpUntil;
using testsupport::PumpWaiting;
using testsupport::WriteFileBytes;

namespace {

// Takes the task's events: each hit resolved in this thread's tree, as the search tool does.
class Listener : public Object {
public:
  explicit Listener(SearchTask* task) {
    task->ItemFound.Bind(this, &Listener::OnHit);
    task->FolderEntered.Bind(this, &Listener::OnFolder);
    task->Finished.Bind(this, &Listener::OnFinished);
  }
  void OnHit(Object*&, FolderPathArgs& args) {
    FolderPtr item = SearchTask::ResolveHit(RootFolders::ThreadDesktop_Get(), args);
    hits.push_back(item.IsEmpty() ? L"<unresolved>" : std::wstring(FolderFd::FilePath_Get(item.Folder_Get()).Text()));
    paths.push_back(args.Path);
    // Held as the hit list holds its rows: an FTP item made from the hit's data stays in the tree
    // only while something holds it.
    items.push_back(item);
  }
  void OnFolder(Object*&, FolderPathArgs& args) { folders.push_back(args.Text.Text()); }
  void OnFinished(Object*&, EventArgs&) { ++finished; }

  std::vector<std::wstring> hits;
  std::vector<FolderPath> paths;
  std::vector<FolderPtr> items;
  std::vector<std::wstring> folders;
  int finished = 0;
};

struct Search {
  Search() {
    task.Attach(new SearchTask());
    listener.Attach(new Listener(task.Get()));
  }
  // Starts and waits for the finished event.
  void Run(const SearchOptions& options) {
    int before = listener->finished;
    task->Start(options);
    ASSERT_TRUE(PumpUntil([&] { return listener->finished > before; }));
  }
  // The hits below base, relative to it, sorted.
  std::vector<std::wstring> Below(const std::wstring& base) const {
    std::vector<std::wstring> out;
    for (const std::wstring& hit : listener->hits)
      out.push_back(hit.compare(0, base.size() + 1, base + L"\\") == 0 ? hit.substr(base.size() + 1) : L"!" + hit);
    std::sort(out.begin(), out.end());
    return out;
  }
  RefPtr<SearchTask> task;
  RefPtr<Listener> listener;
};

void AddStart(SearchOptions& options, FolderBase* folder) { AddFolderPath(options.StartFolders, folder); }

void AddStart(SearchOptions& options, const std::wstring& path) {
  FolderPtr folder = ItemAt(path);
  ASSERT_FALSE(folder.IsEmpty()) << Narrow(path);
  AddStart(options, folder.Folder_Get());
}

// A search for text below one start folder.
SearchOptions TextIn(FolderBase* start, const wchar_t* text) {
  SearchOptions options;
  AddStart(options, start);
  options.ContainingText = 1;
  options.Text_Set(text);
  return options;
}

std::string Joined(const std::vector<std::wstring>& items) {
  std::string out;
  for (const std::wstring& item : items) out += (out.empty() ? "" : ", ") + Narrow(item);
  return out;
}

TEST(SearchTask, CriteriaOverATreeWithLinksAndAZip) {
  // The tree holds a link to its own parent, two links back into itself and one to a folder
  // outside: every file is found once, the outside one through its link; the ZIP among the files
  // is tested on its stored bytes and never entered.
  std::wstring tree = Fixtures() + L"\\tree";
  struct Case {
    const char* name;
    const wchar_t* masks;
    bool subfolders;
    const wchar_t* text;
    uint64_t minSize, maxSize;
    int toYear;
    std::vector<std::wstring> expected;
  };
  const std::vector<Case> cases = {
      {"every item", L"*", true, L"", 0, 0, 0,
       {L"a.txt", L"b.log", L"out", L"out\\o.txt", L"stored.zip", L"sub", L"sub\\c.txt", L"sub\\deeper",
        L"sub\\deeper\\d.txt", L"sub\\deeper\\loop2", L"sub\\deeper\\ten.bin", L"sub\\loop1", L"up"}},
      {"masks", L"*.txt; *.zip", true, L"", 0, 0, 0,
       {L"a.txt", L"out\\o.txt", L"stored.zip", L"sub\\c.txt", L"sub\\deeper\\d.txt"}},
      {"no subfolders", L"*.txt", false, L"", 0, 0, 0, {L"a.txt"}},
      {"content", L"", true, L"NEEDLE", 0, 0, 0, {L"a.txt", L"out\\o.txt", L"stored.zip", L"sub\\c.txt"}},
      {"size bounds", L"", true, L"", 10, 10, 0, {L"sub\\deeper\\ten.bin"}},
      {"date bound", L"*.txt", true, L"", 0, 0, 2021, {L"a.txt"}},
  };
  for (const Case& c : cases) {
    SearchOptions options;
    AddStart(options, tree);
    options.Filter.NameFilter.SetMasks(c.masks);
    options.SearchSubfolders = c.subfolders;
    options.ContainingText = 1;
    options.Text_Set(c.text);
    if (c.minSize) {
      options.Filter.SizeFilter.MinSizeOn = options.Filter.SizeFilter.MaxSizeOn = 1;
      options.Filter.SizeFilter.MinSize = c.minSize;
      options.Filter.SizeFilter.MaxSize = c.maxSize;
    }
    if (c.toYear) {
      options.Filter.TimeFilter.ToDateOn = 1;
      options.Filter.TimeFilter.ToDate = DateTime::Make(c.toYear, 1, 1, 0, 0, 0);
    }
    Search search;
    search.Run(options);
    EXPECT_EQ(Joined(search.Below(tree)), Joined(c.expected)) << c.name;
  }
}

TEST(SearchTask, StartFoldersInsideArchivesSearchTheEntriesContents) {
  for (const wchar_t* archive : {L"deflated.zip", L"packed.rar"}) {
    FolderPtr file = ItemAt(Fixtures() + L"\\" + archive);
    FolderDirectory* arc = dynamic_cast<FolderDirectory*>(file.Folder_Get());
    ASSERT_NE(arc, nullptr) << Narrow(archive);
    arc->Refresh(true);
    FolderDirectory* dir = arc->Children.FindDir(L"dir");
    ASSERT_NE(dir, nullptr) << Narrow(archive) << " " << Narrow(testsupport::Reason(dynamic_cast<FolderArchive*>(arc)->ListingResult_Get()));
    Search search;
    search.Run(TextIn(dir, L"needle"));
    std::wstring base = Fixtures() + L"\\" + archive + L"\\dir";
    EXPECT_EQ(Joined(search.Below(base)), "inner\\zipped.txt") << Narrow(archive);
  }
}

TEST(SearchTask, AZipNestedAsDeepAsTheFormatAllowsEndsNormally) {
  SearchOptions options;
  AddStart(options, Fixtures() + L"\\deep.zip");
  options.Filter.NameFilter.SetMasks(L"f");
  Search search;
  search.Run(options);
  ASSERT_EQ(search.listener->paths.size(), 1u);
  const FolderPath& hit = search.listener->paths[0];
  EXPECT_EQ(std::wstring(hit[hit.Count_Get() - 1]->Name.Text()), L"f");
  EXPECT_GT(hit.Count_Get(), 32766);
}

TEST(SearchTask, UnreadableAndVanishedFoldersArePassedOver) {
  std::wstring dir = FreshDir(L"search-unreadable");
  CreateDirectoryW((dir + L"\\held").c_str(), nullptr);
  WriteFileBytes(dir + L"\\held\\inside.txt", "x");
  WriteFileBytes(dir + L"\\sibling.txt", "x");
  CreateDirectoryW((dir + L"\\gone").c_str(), nullptr);

  SearchOptions options;
  AddStart(options, dir + L"\\gone");
  AddStart(options, dir);
  options.Filter.NameFilter.SetMasks(L"*.txt");
  // The first start folder vanishes before the search runs: it is passed over, never taken for
  // the Desktop.
  RemoveDirectoryW((dir + L"\\gone").c_str());
  HANDLE held = CreateFileW((dir + L"\\held").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                            nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Search search;
  search.Run(options);
  CloseHandle(held);
  EXPECT_EQ(Joined(search.Below(dir)), "sibling.txt");
  // A hit that vanished before the GUI took it resolves to nothing, never to a stand-in.
  ASSERT_EQ(search.listener->paths.size(), 1u);
  FolderPathArgs hit;
  hit.Path = search.listener->paths[0];
  EXPECT_FALSE(SearchTask::ResolveHit(RootFolders::ThreadDesktop_Get(), hit).IsEmpty());
  DeleteFileW((dir + L"\\sibling.txt").c_str());
  EXPECT_TRUE(SearchTask::ResolveHit(RootFolders::ThreadDesktop_Get(), hit).IsEmpty());

  SearchOptions vanished;
  AddStart(vanished, dir + L"\\held");
  RemoveDirectoryW((dir + L"\\held").c_str());
  DeleteFileW((dir + L"\\held\\inside.txt").c_str());
  RemoveDirectoryW((dir + L"\\held").c_str());
  vanished.SearchSubfolders = 0;
  Search nothing;
  nothing.Run(vanished);
  EXPECT_EQ(Joined(nothing.listener->hits), "") << "a vanished start folder finds nothing";
}

TEST(SearchTask, HiddenAndSystemFilesFollowTheFileViewAtStart) {
  std::wstring dir = FreshDir(L"search-attributes");
  WriteFileBytes(dir + L"\\plain.txt", "x");
  WriteFileBytes(dir + L"\\hidden.txt", "x");
  WriteFileBytes(dir + L"\\system.txt", "x");
  CreateDirectoryW((dir + L"\\hdir").c_str(), nullptr);
  WriteFileBytes(dir + L"\\hdir\\inner.txt", "x");
  SetFileAttributesW((dir + L"\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW((dir + L"\\system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
  SetFileAttributesW((dir + L"\\hdir").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY);
  if (!(GetFileAttributesW((dir + L"\\system.txt").c_str()) & FILE_ATTRIBUTE_SYSTEM))
    GTEST_SKIP() << "the sandbox's file system keeps no DOS attributes";

  ConfigFileView& view = *GuiConfig::Instance()->FileView.operator->();
  struct Case {
    bool hidden, system;
    const char* expected;
  };
  for (const Case& c : {Case{false, false, "hdir\\inner.txt, plain.txt"},
                        Case{true, false, "hdir\\inner.txt, hidden.txt, plain.txt"},
                        Case{false, true, "hdir\\inner.txt, plain.txt, system.txt"},
                        Case{true, true, "hdir\\inner.txt, hidden.txt, plain.txt, system.txt"}}) {
    view.ShowHidFiles->Value_Set(c.hidden);
    view.ShowSysFiles->Value_Set(c.system);
    SearchOptions options;
    AddStart(options, dir);
    options.Filter.NameFilter.SetMasks(L"*.txt");
    Search search;
    search.Run(options);
    EXPECT_EQ(Joined(search.Below(dir)), c.expected) << "hidden " << c.hidden << ", system " << c.system;
  }
  view.ShowHidFiles->Value_Set(false);
  view.ShowSysFiles->Value_Set(true);
}

TEST(SearchTask, StopInsideAHugeFileEndsTheWorker) {
  // 8 GiB of zeros: the content test looks at the stop flag after every piece, so the worker's
  // body has returned when Stop does.
  Event reached;
  reached.Create();
  Search search;
  search.task->WorkerHook = [&reached](FolderBase* item) {
    if (item->Name_Get().Equals(L"zeros.bin")) reached.Set();
  };
  SearchOptions options;
  AddStart(options, Fixtures() + L"\\huge");
  options.ContainingText = 1;
  options.Text_Set(L"needle");
  search.task->Start(options);
  ASSERT_TRUE(PumpUntil([&] { return WaitForSingleObject(reached.Handle_Get(), 0) == WAIT_OBJECT_0; }));
  search.task->Stop();
  EXPECT_FALSE(search.task->IsRunning()) << "the worker was still reading when Stop gave up on it";
  EXPECT_TRUE(PumpUntil([&] { return search.listener->finished == 1; }));
  EXPECT_TRUE(search.listener->hits.empty());
}

TEST(SearchTask, ASecondStartDropsWhatTheFirstRunStillReports) {
  // The first run's worker is held inside its walk while the second search starts and ends: what
  // the first one finds after that, and its end, never reach the task's listeners.
  Event gate;
  gate.Create();
  std::atomic<DWORD> firstWorker{0};
  Search search;
  search.task->WorkerHook = [&](FolderBase*) {
    if (firstWorker.exchange(GetCurrentThreadId()) == 0) WaitForSingleObject(gate.Handle_Get(), INFINITE);
  };
  SearchOptions first;
  AddStart(first, Fixtures() + L"\\tree");
  first.Filter.NameFilter.SetMasks(L"*");
  search.task->Start(first);
  ASSERT_TRUE(PumpUntil([&] { return firstWorker.load() != 0; }));

  search.task->WorkerHook = nullptr;
  SearchOptions second;
  AddStart(second, Fixtures() + L"\\outside");
  search.Run(second);
  HANDLE worker = OpenThread(SYNCHRONIZE, FALSE, firstWorker.load());
  ASSERT_NE(worker, nullptr);
  gate.Set();
  EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(worker, 0) == WAIT_OBJECT_0; }));
  CloseHandle(worker);
  PumpWaiting();
  PumpWaiting();
  EXPECT_EQ(Joined(search.Below(Fixtures() + L"\\outside")), "o.txt");
  EXPECT_EQ(search.listener->finished, 1);
}

TEST(SearchTask, AFloodOfHitsArrivesInOrderNoneTwice) {
  std::wstring dir = FreshDir(L"search-flood");
  const int count = 10000;
  for (int i = 0; i < count; ++i) {
    HANDLE h = CreateFileW((dir + L"\\f" + std::to_wstring(i) + L".txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
  }
  std::vector<std::wstring> listed;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) listed.push_back(dir + L"\\" + data.cFileName);
  } while (FindNextFileW(find, &data));
  FindClose(find);

  SearchOptions options;
  AddStart(options, dir);
  Search search;
  search.Run(options);
  ASSERT_EQ(search.listener->hits.size(), static_cast<size_t>(count));
  EXPECT_TRUE(search.listener->hits == listed) << "hits arrive in the order the folder lists them";
  EXPECT_FALSE(search.listener->folders.empty());
  EXPECT_EQ(search.listener->folders.back(), dir);
}

TEST(SearchTask, NoStartFolderFinishesAtOnce) {
  Search search;
  search.Run(SearchOptions());
  EXPECT_TRUE(search.listener->hits.empty());
  EXPECT_EQ(search.listener->finished, 1);
}

}  // namespace

namespace {

// An FTP site: the hits are the site's own items in this thread's tree, though it never listed
// their folders; a folder the server refuses to list and files it refuses to send are passed over.
TEST(SearchTask, HitsOnAnFtpSiteAreTheSitesItems) {
  SearchFtpSite ftpSite;
  ASSERT_TRUE(ftpSite.Error.empty()) << ftpSite.Error;
  ASSERT_NE(ftpSite.Start, nullptr);
  FolderPtr site = ftpSite.Site;
  FolderDirectory* start = ftpSite.Start;
  {
    auto remoteHits = [&](Search& search) {
      std::vector<std::wstring> out;
      for (const FolderPtr& item : search.listener->items) {
        FolderFtpFd* fd = dynamic_cast<FolderFtpFd*>(item.Folder_Get());
        out.push_back(fd && static_cast<FolderBase*>(fd->Site_Get()) == site.Folder_Get() ? std::wstring(fd->RemotePath_Get().Text()) : L"!");
      }
      std::sort(out.begin(), out.end());
      return Joined(out);
    };
    SearchOptions names;
    AddStart(names, start);
    names.Filter.NameFilter.SetMasks(L"*.txt");
    Search byName;
    byName.Run(names);
    EXPECT_EQ(remoteHits(byName), "search\\a.txt, search\\denied-read\\unread.txt, search\\sub\\b.txt");

    Search byContent;
    byContent.Run(TextIn(start, L"needle"));
    EXPECT_EQ(remoteHits(byContent), "search\\a.txt, search\\sub\\b.txt");
  }
}

}  // namespace

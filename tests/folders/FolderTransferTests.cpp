// Folder trees per thread: a worker's own tree, copies of GUI items handed to a worker while the
// GUI thread pumps, a worker asked to stop while it waits for the GUI thread, and the target check
// of copy and move.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

#include "FolderServices.h"
#include "FolderTestSupport.h"
#include "folders/FolderCleaner.h"
#include "folders/FolderManager.h"
#include "folders/FolderMyComp.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FolderFtpFd.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/Thread.h"
#include "support/Sandbox.h"

namespace {

class Body : public Object, public IRunnable {
public:
  std::function<void()> run;
  void Run() override { run(); }
};

struct Worker {
  Worker() {
    body.Attach(new Body());
    thread.Attach(new Thread());
  }
  ~Worker() { thread->Stop(); }
  void Start(std::function<void()> run) {
    body->run = std::move(run);
    thread->Start(body.Get());
  }
  RefPtr<Body> body;
  RefPtr<Thread> thread;
};

FolderPtr FromText(const std::wstring& text) { return RootFolders::ThreadDesktop_Get()->FolderFromText(text.c_str()); }

// The items from item up to the root of its tree.
std::vector<FolderBase*> ChainOf(FolderBase* item) {
  std::vector<FolderBase*> chain;
  for (FolderBase* p = item; p; p = p->Parent_Get()) chain.push_back(p);
  return chain;
}

}  // namespace

TEST(ThreadTrees, EveryThreadHasItsOwnRootAndDesktop) {
  FolderRoot* guiRoot = RootFolders::ThreadRoot_Get();
  ASSERT_NE(guiRoot, nullptr);
  std::atomic<FolderRoot*> workerRoot{nullptr};
  std::atomic<bool> desktopOk{false}, done{false};
  Worker worker;
  worker.Start([&] {
    FolderRoot* root = RootFolders::ThreadRoot_Get();
    workerRoot = root;
    FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
    desktopOk = desktop && desktop->Parent_Get() == root && desktop->MyComp_Get() != nullptr;
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  EXPECT_NE(workerRoot.load(), nullptr);
  EXPECT_NE(workerRoot.load(), guiRoot);
  EXPECT_TRUE(desktopOk.load());
}

TEST(ThreadTrees, TransferGivesTheGuiItsOwnItemsAndAWorkerCopies) {
  std::wstring dir = testsupport::FreshDir(L"transfer");
  CreateDirectoryW((dir + L"\\a").c_str(), nullptr);
  testsupport::WriteFileBytes(dir + L"\\a\\one.txt", "1");
  testsupport::WriteFileBytes(dir + L"\\a\\two.txt", "22");
  FolderPtr one = FromText(dir + L"\\a\\one.txt"), two = FromText(dir + L"\\a\\two.txt");
  ASSERT_FALSE(one.IsEmpty());
  ASSERT_FALSE(two.IsEmpty());
  FolderPtrList sources;
  sources.Add(one.Folder_Get());
  sources.Add(two.Folder_Get());

  FolderManager* manager = FolderManager::Instance();
  FolderPtrList same;
  manager->TransferFolders(sources, same);
  ASSERT_EQ(same.Count_Get(), 2);
  EXPECT_EQ(same.Item_Get(0), one.Folder_Get());
  EXPECT_EQ(same.Item_Get(1), two.Folder_Get());

  // On a worker: copies, each with a chain of its own that ends at the worker's root.
  std::atomic<bool> done{false};
  int count = -1;
  bool endsAtWorkerRoot = false, ownChains = false, sameData = false, notGuiItems = false;
  size_t guiDepth = ChainOf(one.Folder_Get()).size();
  size_t depth = 0;
  std::wstring path;
  Worker worker;
  worker.Start([&] {
    FolderPtrList copies;
    FolderManager::Instance()->TransferFolders(sources, copies);
    count = copies.Count_Get();
    if (count == 2) {
      std::vector<FolderBase*> a = ChainOf(copies.Item_Get(0)), b = ChainOf(copies.Item_Get(1));
      depth = a.size();
      endsAtWorkerRoot = a.back() == RootFolders::ThreadRoot_Get() && b.back() == a.back();
      ownChains = a[1] != b[1];  // the shared parent was copied once per source
      notGuiItems = copies.Item_Get(0) != one.Folder_Get();
      path = W(FolderFd::FilePath_Get(copies.Item_Get(0)));
      sameData = copies.Item_Get(1)->Kind_Get() == two->Kind_Get() &&
                 copies.Item_Get(1)->Name_Get().Equals(two->Name_Get().Ptr());
    }
    copies.Count_Set(0);  // the copies belong to this thread
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(endsAtWorkerRoot);
  EXPECT_TRUE(ownChains);
  EXPECT_TRUE(notGuiItems);
  EXPECT_TRUE(sameData);
  EXPECT_EQ(depth, guiDepth);
  EXPECT_EQ(path, dir + L"\\a\\one.txt");

  FolderPtr single;
  manager->TransferFolder(FolderPtr(), single);
  EXPECT_TRUE(single.IsEmpty());
}

// Transfers back to back, as a task's worker makes them (its sources, then its target): the GUI
// thread leaves each hold before the next transfer begins, so none waits for a signal that was
// already given and taken back.
TEST(ThreadTrees, TransfersBackToBackNeverHoldTheGuiForEver) {
  std::wstring dir = testsupport::FreshDir(L"transfer-burst");
  testsupport::WriteFileBytes(dir + L"\\one.txt", "1");
  FolderPtr one = FromText(dir + L"\\one.txt");
  ASSERT_FALSE(one.IsEmpty());
  FolderPtrList sources;
  sources.Add(one.Folder_Get());
  std::atomic<int> made{0};
  std::atomic<bool> done{false};
  Worker worker;
  worker.Start([&] {
    for (int i = 0; i < 3000; ++i) {
      FolderPtrList copies;
      FolderManager::Instance()->TransferFolders(sources, copies);
      made += copies.Count_Get();
    }
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  EXPECT_EQ(made.load(), 3000);
}

TEST(ThreadTrees, WorkerAskedToStopWhileWaitingForTheGuiNeverDeadlocks) {
  std::wstring dir = testsupport::FreshDir(L"transfer-stop");
  FolderPtr item = FromText(dir);
  ASSERT_FALSE(item.IsEmpty());
  FolderPtrList sources;
  sources.Add(item.Folder_Get());

  std::atomic<bool> waiting{false}, returned{false};
  std::atomic<int> count{-1};
  Worker worker;
  worker.Start([&] {
    waiting = true;
    FolderPtrList copies;
    FolderManager::Instance()->TransferFolders(sources, copies);
    count = copies.Count_Get();
    copies.Count_Set(0);
    returned = true;
  });
  // The GUI thread does not pump: the worker waits for it until it is asked to stop.
  while (!waiting) Sleep(1);
  Sleep(100);
  EXPECT_FALSE(returned.load());
  worker.thread->Stop();
  EXPECT_TRUE(returned.load());
  EXPECT_EQ(count.load(), 0);
  // The call the worker had posted arrives now and must not hold the GUI thread.
  PumpFor(100);

  // Transfers still work afterwards.
  std::atomic<bool> done{false};
  std::atomic<int> copied{-1};
  Worker next;
  next.Start([&] {
    FolderPtrList copies;
    FolderManager::Instance()->TransferFolders(sources, copies);
    copied = copies.Count_Get();
    copies.Count_Set(0);
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  EXPECT_EQ(copied.load(), 1);
}

namespace {

// A call of the main thread that a worker posts and then waits for.
class MainCall : public Object {
public:
  MainCall() : call(this) {
    call.Bind(this, &MainCall::On);
    done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  }
  ~MainCall() override { CloseHandle(done); }
  void On(Object*&, EventArgs&) { SetEvent(done); }
  Messenger call;
  HANDLE done;
};

}  // namespace

TEST(ThreadTrees, StoppingAWorkerKeepsRunningTheCallsItWaitsFor) {
  RefPtr<MainCall> mainCall;
  mainCall.Attach(new MainCall());
  std::atomic<bool> posted{false}, returned{false};
  Worker worker;
  worker.Start([&] {
    mainCall->call.Post();
    posted = true;
    // Waits for the main thread only: it does not look at its own stop request.
    WaitForSingleObject(mainCall->done, 30000);
    returned = true;
  });
  while (!posted) Sleep(1);
  // The main thread does not pump; stopping the worker runs the posted call while it waits.
  worker.thread->Stop();
  EXPECT_TRUE(returned.load());
}

TEST(FolderManagerTargets, NoCopyIntoItselfBelowItOrItsOwnFolder) {
  std::wstring dir = testsupport::FreshDir(L"targets");
  for (const wchar_t* sub : {L"\\src", L"\\src\\inner", L"\\src2", L"\\other"}) CreateDirectoryW((dir + sub).c_str(), nullptr);
  testsupport::WriteFileBytes(dir + L"\\src\\f.txt", "f");
  FolderPtr src = FromText(dir + L"\\src"), file = FromText(dir + L"\\src\\f.txt");
  FolderPtrList sources;
  sources.Add(src.Folder_Get());
  FolderManager* manager = FolderManager::Instance();

  struct Case {
    std::wstring target;
    bool valid;
  } cases[] = {
      {dir + L"\\src", false},         // the source itself
      {dir + L"\\src\\inner", false},  // below it
      {dir, false},                    // the folder it is in
      {dir + L"\\src2", false},        // its path text merely begins with the source's
      {dir + L"\\other", true},
  };
  for (const Case& c : cases) {
    FolderPtr target = FromText(c.target);
    ASSERT_FALSE(target.IsEmpty()) << c.target;
    EXPECT_EQ(manager->IsValidTarget(target.As<FolderDirectory>(), sources), c.valid) << c.target;
  }
  FolderPtr other = FromText(dir + L"\\other");
  FolderPtrList none;
  EXPECT_FALSE(manager->IsValidTarget(other.As<FolderDirectory>(), none));
  // Only file-system style sources count: My Computer alone gives nothing to check against.
  FolderPtrList shellOnly;
  shellOnly.Add(RootFolders::ThreadDesktop_Get()->MyComp_Get());
  EXPECT_FALSE(manager->IsValidTarget(other.As<FolderDirectory>(), shellOnly));
  // A file's own folder is refused too.
  FolderPtrList files;
  files.Add(file.Folder_Get());
  EXPECT_FALSE(manager->IsValidTarget(src.As<FolderDirectory>(), files));
  EXPECT_TRUE(manager->IsValidTarget(other.As<FolderDirectory>(), files));

  Strings texts;
  texts.Add((dir + L"\\src").c_str());
  texts.Add(L"no such thing");
  EXPECT_TRUE(manager->IsValidTargetForTexts(other.As<FolderDirectory>(), texts));
  EXPECT_FALSE(manager->IsValidTargetForTexts(FromText(dir + L"\\src2").As<FolderDirectory>(), texts));

  // Not on a worker thread.
  std::atomic<bool> done{false}, workerAnswer{true};
  Worker worker;
  worker.Start([&] {
    workerAnswer = FolderManager::Instance()->IsValidTarget(other.As<FolderDirectory>(), sources);
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  EXPECT_FALSE(workerAnswer.load());
}

// A site of the site book and the folders on it, as a panel shows them, take local sources; on
// the site itself nothing goes into itself or its own folder either.
TEST(FolderManagerTargets, FtpSitesAndTheirFolders) {
  std::wstring dir = testsupport::FreshDir(L"targets-ftp");
  CreateDirectoryW((dir + L"\\src").c_str(), nullptr);
  testsupport::WriteFileBytes(dir + L"\\f.txt", "f");
  FtpGroup* book = FtpManager::Instance()->Root_Get();
  int before = book->Items.Count_Get();
  book->AddSite(String(L"Targets"));
  FolderDirectory* ftp = RootFolders::ThreadDesktop_Get()->FtpRoot_Get();
  ASSERT_NE(ftp, nullptr);
  ftp->Refresh(true);
  FolderPtr site(ftp->Children.Find(L"Targets", 0x1800C));
  ASSERT_FALSE(site.IsEmpty());
  // What a listing of the site would add, without a server.
  auto add = [&](FolderDirectory* parent, FolderBase* child, const wchar_t* name, bool directory) {
    FileDirInfo info;
    info.Name.Assign(name);
    info.Attributes = directory ? FILE_ATTRIBUTE_DIRECTORY : 0;
    dynamic_cast<FolderFd*>(child)->Update(info);
    parent->Children.Add(child);
    child->ReleaseRef();
    return child;
  };
  FolderDirectory* pub = dynamic_cast<FolderDirectory*>(add(site.As<FolderDirectory>(), new FolderFtpDir(), L"pub", true));
  FolderBase* inner = add(pub, new FolderFtpDir(), L"inner", true);
  FolderBase* remoteFile = add(site.As<FolderDirectory>(), new FolderFtpFile(), L"r.txt", false);
  FolderPtr localDir = FromText(dir + L"\\src"), localFile = FromText(dir + L"\\f.txt");

  struct Case {
    const char* name;
    FolderBase* target;
    std::vector<FolderBase*> sources;
    bool valid;
  } cases[] = {
      {"local file to the site", site.Folder_Get(), {localFile.Folder_Get()}, true},
      {"local folder and file to the site", site.Folder_Get(), {localDir.Folder_Get(), localFile.Folder_Get()}, true},
      {"local file to a folder on it", pub, {localFile.Folder_Get()}, true},
      {"a file of the site to a folder on it", pub, {remoteFile}, true},
      {"a file of the site to the site", site.Folder_Get(), {remoteFile}, false},
      {"a folder on the site into itself", pub, {pub}, false},
      {"a folder on the site below itself", inner, {pub}, false},
  };
  FolderManager* manager = FolderManager::Instance();
  for (const Case& c : cases) {
    FolderPtrList sources;
    for (FolderBase* source : c.sources) sources.Add(source);
    EXPECT_EQ(manager->IsValidTarget(dynamic_cast<FolderDirectory*>(c.target), sources), c.valid) << c.name;
  }
  while (book->Items.Count_Get() > before) book->Items.RemoveAt(book->Items.Count_Get() - 1);
}

TEST(FolderCleanerWalk, DropsIdleChildrenAndKeepsHeldOnes) {
  std::wstring dir = testsupport::FreshDir(L"cleaner");
  for (const wchar_t* sub : {L"\\held", L"\\held\\deep", L"\\held\\deep\\leaf", L"\\idle", L"\\idle\\x"})
    CreateDirectoryW((dir + sub).c_str(), nullptr);
  FolderPtr top = FromText(dir);
  ASSERT_FALSE(top.IsEmpty());
  RefPtr<FolderDirectory> idle(FromText(dir + L"\\idle").As<FolderDirectory>());
  FolderPtr deep = FromText(dir + L"\\held\\deep");
  RefPtr<FolderDirectory> held(deep->Parent_Get());
  RefPtr<FolderDirectory> deepDir(deep.As<FolderDirectory>());
  for (FolderDirectory* d : {top.As<FolderDirectory>(), idle.Get(), held.Get(), deepDir.Get()}) d->Refresh(true);
  ASSERT_NE(idle->Children.First_Get(), nullptr);
  ASSERT_NE(deepDir->Children.First_Get(), nullptr);
  FolderMyComp* myComp = RootFolders::ThreadDesktop_Get()->MyComp_Get();
  int drives = myComp->Drives_Get().Count_Get();

  FolderCleaner* cleaner = FolderCleaner::Instance();
  Object* sender = nullptr;
  EventArgs args;
  cleaner->OnTick(sender, args);
  EXPECT_FALSE(cleaner->Armed_Get());
  // Nothing holds anything below "idle": its children go. The held item keeps the directories
  // above it; its own children are not held and go too.
  EXPECT_EQ(idle->Children.First_Get(), nullptr);
  EXPECT_EQ(deepDir->Children.First_Get(), nullptr);
  EXPECT_EQ(deep->Parent_Get(), held.Get());
  EXPECT_NE(held->Children.Find(L"deep", 0x0D), nullptr);
  EXPECT_EQ(top->Parent_Get()->Parent_Get(), myComp);
  EXPECT_NE(top.As<FolderDirectory>()->Children.Find(L"idle", 0x0D), nullptr);
  // The root, the Desktop and My Computer keep theirs.
  EXPECT_EQ(myComp->Parent_Get(), RootFolders::ThreadDesktop_Get());
  EXPECT_EQ(myComp->Drives_Get().Count_Get(), drives);
  EXPECT_EQ(RootFolders::ThreadRoot_Get()->Children.First_Get(), RootFolders::ThreadDesktop_Get());
}

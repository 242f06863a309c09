// The shell wrappers: item ID lists, the folder holders, special folders, shell folder watchers,
// the share notifier and the list of this computer's shares (over fixed share records).
#include <gtest/gtest.h>
#include <windows.h>
#include <lm.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/Pump.h"
#include "foundation/DirShellWatcher.h"
#include "foundation/HookManager.h"
#include "foundation/InContextMenu.h"
#include "foundation/InShellFolder.h"
#include "foundation/MsgrManager.h"
#include "foundation/ShareEnumerator.h"
#include "foundation/SharedFoldersManager.h"
#include "foundation/ShellNotifier.h"
#include "foundation/ShellOrdinals.h"
#include "foundation/SpecFolderList.h"
#include "foundation/ThreadList.h"
#include "foundation/Timer.h"
#include "foundation/WinVersion.h"
#include "support/Sandbox.h"
#include "support/ShellItems.h"
#include "support/ServiceStack.h"
#include "support/Texts.h"

namespace {

// The services in the order of start-up: the shell watchers' window comes before the Windows
// version is known, as in the program.
class ShellServices : public ::testing::Environment {
public:
  void SetUp() override {
    // OLE is set up before the first service, because COM needs an apartment on a thread before
    // shell objects are used there.
    OleInitialize(nullptr);
    services.AtRelease([] { OleUninitialize(); });
    services.Add<ThreadList>();
    services.Add<HookManagerList>();
    services.Add<MsgrManagerList>();
    services.Add<TimerManager>();
    services.Add<DirShellWatcherManager>();
    services.Add<WinVersion>();
    services.Add<SpecFolderList>();
    services.Add<ShellNotifier>();
  }
  void TearDown() override { services.Clear(); }

private:
  testsupport::ServiceStack services;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ShellServices);

// Notifications of the shell may take a moment to arrive: the tests pump for a while.
using testsupport::PumpFor;
using testsupport::PumpWaiting;

using testsupport::Reason;
using testsupport::W;

// Bound to a Changed event, it turns deliveries into a number a test can compare. It ignores the
// sender and the arguments, so one counter can serve different kinds of event source.
class Counter : public Object {
public:
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

// The absolute item ID list of a file-system path.
void AbsoluteList(const std::wstring& path, ItemIdList& list) {
  // The desktop folder is the root of the shell's namespace, so a list it parses is absolute. The
  // list comes back through an argument because gtest's ASSERT macros need a function that returns
  // void.
  InShellFolder desktop;
  Result r;
  desktop.GetDesktopFolder(r);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  desktop.ParseDisplayName(r, path.c_str(), list);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
}

// ---------------------------------------------------------------------------------------------
// Item ID lists and holders

TEST(ItemIdList, CopiesOwnBytesAndEmptyAssignFrees) {
  ItemIdList drives(CSIDL_DRIVES);
  ASSERT_FALSE(drives.IsEmpty());
  UINT size = drives.Size_Get();
  // Two bytes are just the terminating zero of a list, so a list with at least one item must be
  // longer.
  EXPECT_GT(size, 2u);

  ItemIdList copy;
  copy.Assign(drives);
  ASSERT_FALSE(copy.IsEmpty());
  // Different addresses with equal bytes show a deep copy: either holder can drop its list without
  // harming the other.
  EXPECT_NE(copy.Get(), drives.Get());
  EXPECT_EQ(copy.Size_Get(), size);
  EXPECT_EQ(std::memcmp(copy.Get(), drives.Get(), size), 0);

  ItemIdList empty;
  copy.Assign(empty);
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(copy.Size_Get(), 0u);

  // The desktop's own list is the empty list: just its terminating zero.
  ItemIdList desktop(CSIDL_DESKTOP);
  // IsEmpty asks whether a list is held at all, not whether it has items. The desktop's list has
  // no items and still counts as not empty, while the freed copy above has size 0.
  ASSERT_FALSE(desktop.IsEmpty());
  EXPECT_EQ(desktop.Size_Get(), 2u);
}

TEST(InShellFolder, EmptyHolderFailsEveryCallWithTheMethodName) {
  InShellFolder empty;
  // The item, the attributes and the array are filled in beforehand, so the missing folder object
  // is what the calls have to complain about.
  ItemIdList item(CSIDL_DRIVES);
  Result r;
  InEnumIDList e;
  InShellFolder out;
  String text(L"old");
  SFGAOF attributes = SFGAO_FOLDER;
  InExtractIcon icon;
  ItemIdListArray array;
  array.InsertNew(0)->value.Assign(item);
  InUnknown menu(IID_IContextMenu);

  // Each row pairs a call with the method name its error must carry; both GetUIObjectOf overloads
  // report the same name. The lambdas capture by reference, so rows share their outputs. Rows that
  // need a filled item therefore stand before ParseDisplayName and Next, which take item as their
  // output.
  struct Case {
    const wchar_t* method;
    std::function<void()> call;
  } cases[] = {
      {L"InShellFolder::EnumObjects", [&] { empty.EnumObjects(r, e, SHCONTF_FOLDERS); }},
      {L"InShellFolder::BindToObject", [&] { empty.BindToObject(r, item, out); }},
      {L"InShellFolder::GetDisplayNameOf", [&] { empty.GetDisplayNameOf(r, item, SHGDN_NORMAL, text); }},
      {L"InShellFolder::GetAttributesOf", [&] { empty.GetAttributesOf(r, item, attributes); }},
      {L"InShellFolder::GetUIObjectOf", [&] { empty.GetUIObjectOf(r, item, icon); }},
      {L"InShellFolder::GetUIObjectOf", [&] { empty.GetUIObjectOf(r, array, menu); }},
      {L"InShellFolder::ParseDisplayName", [&] { empty.ParseDisplayName(r, L"C:\\", item); }},
      {L"InEnumIDList::Reset", [&] { e.Reset(r); }},
      {L"InEnumIDList::Next", [&] { e.Next(r, item); }},
  };
  for (const Case& c : cases) {
    // Starting from success keeps the error of the previous row from passing for the error of this
    // one.
    r = Result::Success();
    c.call();
    EXPECT_EQ(r.status, Result::StatusError) << c.method;
    EXPECT_EQ(Reason(r), std::wstring(L"Object not created: ") + c.method);
  }
  // The failed calls must also clear their outputs: text began as "old" and attributes as
  // SFGAO_FOLDER, so stale values would show here.
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(attributes, 0u);
}

TEST(InShellFolder, EmptyItemIsAnInvalidArgument) {
  InShellFolder desktop;
  Result r;
  desktop.GetDesktopFolder(r);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  // The folder is real here, so the complaint can only be about the empty argument. Each call
  // replaces the earlier result, because the expected text is the one new reason alone.
  ItemIdList none;
  InShellFolder out;
  desktop.BindToObject(r, none, out);
  EXPECT_EQ(Reason(r), L"Invalid argument: InShellFolder::BindToObject");
  String text;
  desktop.GetDisplayNameOf(r, none, SHGDN_NORMAL, text);
  EXPECT_EQ(Reason(r), L"Invalid argument: InShellFolder::GetDisplayNameOf");
  ItemIdListArray noItems;
  InUnknown menu(IID_IContextMenu);
  desktop.GetUIObjectOf(r, noItems, menu);
  EXPECT_EQ(Reason(r), L"Invalid argument: InShellFolder::GetUIObjectOf");
}

TEST(InShellFolder, DesktopListsMyComputerAndEndsWithStatusOne) {
  InShellFolder desktop;
  Result r;
  desktop.GetDesktopFolder(r);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  InEnumIDList items;
  desktop.EnumObjects(r, items, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  items.Reset(r);

  // My Computer is recognised by its parsing name, a class ID text that does not change with the
  // system's display language as the display name does.
  const SpecFolder* drives = SpecFolderList::Instance()->FindByCsidl(CSIDL_DRIVES);
  ASSERT_TRUE(drives && !drives->ParsingName_Get().IsEmpty());
  bool sawMyComputer = false;
  ItemIdList item;
  // The cap makes an enumerator that never reports its end fail the test instead of hanging it.
  int guard = 0;
  for (;; ++guard) {
    ASSERT_LT(guard, 1000);
    items.Next(r, item);
    // Leaving straight after Next matters: the body reuses r for other calls, and the checks after
    // the loop must see the result of Next.
    if (r.status != Result::StatusSuccess) break;
    ASSERT_FALSE(item.IsEmpty());
    String parsing;
    desktop.GetDisplayNameOf(r, item, SHGDN_FORPARSING, parsing);
    if (r.status == Result::StatusSuccess && parsing.Equals(drives->ParsingName_Get().Ptr())) {
      sawMyComputer = true;
      InShellFolder myComputer;
      desktop.BindToObject(r, item, myComputer);
      EXPECT_EQ(r.status, Result::StatusSuccess);
      // The attributes go in as the question and come back as the answer. Both bits are asked for,
      // and only the folder bit may remain, since My Computer is a folder without a place in the
      // file system.
      SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM;
      desktop.GetAttributesOf(r, item, attributes);
      EXPECT_EQ(r.status, Result::StatusSuccess);
      EXPECT_TRUE(attributes & SFGAO_FOLDER);
      EXPECT_FALSE(attributes & SFGAO_FILESYSTEM);
    }
  }
  // The end of the list is a status of its own, not an error: it carries no reasons, and the item
  // passed in is left empty.
  EXPECT_EQ(r.status, Result::StatusEnd);
  EXPECT_EQ(r.reasons.Count_Get(), 0);
  EXPECT_TRUE(item.IsEmpty());
  EXPECT_TRUE(sawMyComputer);
}

TEST(InShellFolder, ParseOfAnUnknownNameFails) {
  InShellFolder desktop;
  Result r;
  desktop.GetDesktopFolder(r);
  // The item starts out filled so that finding it empty proves a failed parse drops the old list.
  ItemIdList item(CSIDL_DRIVES);
  desktop.ParseDisplayName(r, L"::{00000000-1111-2222-3333-444444444444}\\nothing", item);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_TRUE(item.IsEmpty());
}

TEST(StrRetToText, OffsetAndRecordTextsAgreeAndWideTextIsFreed) {
  // An item whose bytes carry an 8-bit name after a 4-byte header, as some folders answer.
  const char name[] = "Report 7.txt";
  // The buffer holds a 2-byte size, 2 filler bytes, the name and a closing 2-byte zero. The name
  // takes 13 bytes with its zero, so cb is 2 + 2 + 13 = 17 and the whole buffer is 19 bytes.
  std::vector<BYTE> bytes(2 + 2 + sizeof name + 2, 0);
  USHORT cb = static_cast<USHORT>(2 + 2 + sizeof name);
  std::memcpy(&bytes[0], &cb, 2);
  std::memcpy(&bytes[4], name, sizeof name);
  LPCITEMIDLIST item = reinterpret_cast<LPCITEMIDLIST>(bytes.data());

  STRRET offset;
  offset.uType = STRRET_OFFSET;
  // The offset counts from the start of the item, its size field included, so 4 points at the
  // first letter of the name.
  offset.uOffset = 4;
  String fromOffset;
  StrRetToText(offset, item, fromOffset);

  STRRET record;
  record.uType = STRRET_CSTR;
  std::memcpy(record.cStr, name, sizeof name);
  String fromRecord;
  StrRetToText(record, item, fromRecord);
  EXPECT_EQ(W(fromOffset), L"Report 7.txt");
  EXPECT_EQ(W(fromRecord), W(fromOffset));

  // An offset outside the item gives nothing rather than reading past it.
  offset.uOffset = 400;
  // The item's own size is 17, so 400 is far outside it. The text from the earlier call must be
  // cleared, not kept.
  StrRetToText(offset, item, fromOffset);
  EXPECT_TRUE(fromOffset.IsEmpty());

  STRRET wide;
  wide.uType = STRRET_WSTR;
  // Six characters are the five of the text plus its zero. The memory comes from the COM task
  // allocator because the receiver of a STRRET_WSTR text has to free it with CoTaskMemFree.
  wide.pOleStr = static_cast<LPWSTR>(CoTaskMemAlloc(6 * sizeof(wchar_t)));
  std::memcpy(wide.pOleStr, L"wide!", 6 * sizeof(wchar_t));
  String fromWide;
  StrRetToText(wide, item, fromWide);
  EXPECT_EQ(W(fromWide), L"wide!");
  // The pointer is cleared along with the free, so a second look at this record cannot reach the
  // released text.
  EXPECT_EQ(wide.pOleStr, nullptr);
}

TEST(InUnknown, CloneToChecksGuidsAndSource) {
  InShellFolder desktop;
  Result r;
  desktop.GetDesktopFolder(r);
  ASSERT_EQ(r.status, Result::StatusSuccess);

  // The two wrappers stand for different interfaces. CloneTo compares their GUIDs and refuses,
  // although the source holds a live object.
  InEnumIDList other;
  InUnknown::CloneTo(r, desktop, other);
  EXPECT_EQ(Reason(r), L"InUnknown::CloneTo: Guids are different");
  EXPECT_TRUE(other.IsEmpty());

  InShellFolder empty, target;
  InUnknown::CloneTo(r, desktop, target);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  ASSERT_FALSE(target.IsEmpty());
  // The target is filled by the clone above, so this shows that cloning from an empty source also
  // drops what the target held.
  InUnknown::CloneTo(r, empty, target);
  EXPECT_EQ(Reason(r), L"No interface: ");
  EXPECT_TRUE(target.IsEmpty());
}

TEST(InUnknown, EmptyWrappersFailWithoutCallingTheShell) {
  InContextMenu menu;
  InContextMenu2 menu2;
  InExtractIcon icon;
  Result r;
  menu.QueryInterface(r, &menu2);
  EXPECT_EQ(Reason(r), L"Object not created: InUnknown::QueryInterface");
  // The menu is empty here as well, yet the answer is about the null argument: QueryInterface
  // checks its argument before its object.
  menu.QueryInterface(r, nullptr);
  EXPECT_EQ(Reason(r), L"Invalid argument: InUnknown::QueryInterface");
  menu.QueryContextMenu(r, nullptr, CMF_NORMAL);
  EXPECT_EQ(Reason(r), L"Object not created: InContextMenu::QueryContextMenu");
  CMINVOKECOMMANDINFO info{};
  menu.InvokeCommand(r, info);
  EXPECT_EQ(Reason(r), L"Object not created: InContextMenu::InvokeCommand");
  menu2.HandleMenuMsg(r, WM_INITMENUPOPUP, 0, 0);
  EXPECT_EQ(Reason(r), L"Object not created: TIContextMenu2::HandleMenuMsg");

  String location(L"old");
  int index = 7;
  // An empty icon wrapper answers with the end status and no reasons, unlike the menus above,
  // which report errors. The location is cleared, while the index keeps the caller's 7.
  icon.GetIconLocation(&index, r, location, GIL_FORSHELL);
  EXPECT_EQ(r.status, Result::StatusEnd);
  EXPECT_EQ(r.reasons.Count_Get(), 0);
  EXPECT_TRUE(location.IsEmpty());
  EXPECT_EQ(index, 7);
  // These values are markers, not real icons. Starting from non-null handles shows that Extract
  // sets both to null even when it has nothing to extract.
  HICON big = reinterpret_cast<HICON>(1), small = reinterpret_cast<HICON>(1);
  icon.Extract(r, L"x", 0, &big, &small);
  EXPECT_EQ(r.status, Result::StatusEnd);
  EXPECT_EQ(big, nullptr);
  EXPECT_EQ(small, nullptr);

  // A class that is not registered: an error, and the target stays empty.
  GUID none = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  InUnknown::CreateComInstance(none, r, menu);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_FALSE(Reason(r).empty());
  EXPECT_TRUE(menu.IsEmpty());
}

TEST(InContextMenu, ShellMenuOfAFolderFillsAMenuAndAnswersItsSecondInterface) {
  InShellFolder parent;
  ItemIdList child;
  ASSERT_NO_FATAL_FAILURE(testsupport::SystemFolderItem(parent, child));
  ItemIdListArray items;
  // The menu is asked for through an array because the shell can build one menu for several items;
  // here the array holds a single child.
  items.InsertNew(0)->value.Assign(child);
  InContextMenu menu;
  Result r;
  parent.GetUIObjectOf(r, items, menu);
  ASSERT_EQ(r.status, Result::StatusSuccess) << testsupport::ReasonsText(r);

  HMENU popup = CreatePopupMenu();
  menu.QueryContextMenu(r, popup, CMF_NORMAL);
  EXPECT_EQ(r.status, Result::StatusSuccess) << testsupport::ReasonsText(r);
  int count = GetMenuItemCount(popup);
  EXPECT_GT(count, 0);
  for (int i = 0; i < count; ++i) {
    UINT id = GetMenuItemID(popup, i);
    // GetMenuItemID gives 0 for a separator and -1 for an entry that opens a submenu, so neither
    // is a command. The remaining IDs must lie in the wrapper's range, as the caller tells the
    // shell's commands by it.
    if (id != 0 && id != static_cast<UINT>(-1)) {
      EXPECT_GE(id, InContextMenu::FirstCommandId);
      EXPECT_LE(id, InContextMenu::LastCommandId);
    }
  }
  DestroyMenu(popup);

  InContextMenu2 menu2;
  // The target wrapper carries the GUID of its interface, so the query needs no separate interface
  // ID.
  menu.QueryInterface(r, &menu2);
  ASSERT_EQ(r.status, Result::StatusSuccess) << testsupport::ReasonsText(r);
  ASSERT_FALSE(menu2.IsEmpty());
  // Whatever the shell answers comes back as a result; a failing answer carries a text.
  menu2.HandleMenuMsg(r, WM_INITMENUPOPUP, 0, 0);
  if (r.status != Result::StatusSuccess) {
    EXPECT_FALSE(Reason(r).empty());
  }

  // A wrapper of another interface is no clone source.
  InContextMenu clone;
  // IContextMenu2 extends IContextMenu, but CloneTo wants equal GUIDs and does not accept a
  // derived interface. Moving between interfaces is the task of QueryInterface.
  InUnknown::CloneTo(r, menu2, clone);
  EXPECT_EQ(Reason(r), L"InUnknown::CloneTo: Guids are different");
  InUnknown::CloneTo(r, menu, clone);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_FALSE(clone.IsEmpty());
}

TEST(InExtractIcon, FolderIconLocationAndExtractGiveIcons) {
  InShellFolder parent;
  ItemIdList child;
  ASSERT_NO_FATAL_FAILURE(testsupport::SystemFolderItem(parent, child));
  InExtractIcon icon;
  Result r;
  parent.GetUIObjectOf(r, child, icon);
  ASSERT_EQ(r.status, Result::StatusSuccess) << testsupport::ReasonsText(r);
  String location;
  // An unlikely start value, so that a change shows the handler really wrote an index.
  int index = -12345;
  icon.GetIconLocation(&index, r, location, GIL_FORSHELL);
  ASSERT_EQ(r.status, Result::StatusSuccess) << testsupport::ReasonsText(r);
  ASSERT_FALSE(location.IsEmpty());
  EXPECT_NE(index, -12345);
  HICON big = nullptr, small = nullptr;
  icon.Extract(r, location.Ptr(), index, &big, &small);
  // The handler may leave the work to the caller (S_FALSE); when it extracts, both icons come.
  if (r.status == Result::StatusSuccess && big) {
    EXPECT_NE(small, nullptr);
    // Extracted icons belong to the caller and have to be destroyed here.
    DestroyIcon(big);
    if (small) DestroyIcon(small);
  }
}

// ---------------------------------------------------------------------------------------------
// Special folders

TEST(SpecFolderList, KnowsDesktopAndMyComputerAndMissingFoldersAreAbsent) {
  SpecFolderList* list = SpecFolderList::Instance();
  // The count equals the size of the table because folders the system lacks keep their entries, so
  // positions such as 0 for the desktop stay fixed.
  ASSERT_EQ(list->Folders.Count_Get(), SpecFolderList::TableCount);
  SpecFolder* desktop = list->Folders[0];
  EXPECT_EQ(desktop->Csidl, CSIDL_DESKTOP);
  EXPECT_EQ(desktop->IconIndex, 34);
  EXPECT_FALSE(desktop->Path.IsEmpty());
  EXPECT_FALSE(desktop->DisplayName_Get().IsEmpty());

  SpecFolder* drives = list->FindByCsidl(CSIDL_DRIVES);
  ASSERT_NE(drives, nullptr);
  EXPECT_TRUE(drives->Path.IsEmpty());
  EXPECT_EQ(W(drives->ParsingName_Get()).substr(0, 3), L"::{");
  // The lookup must return the listed object itself, not an equal one, so the pointers are
  // compared.
  EXPECT_EQ(list->FindByParsingName(drives->ParsingName_Get()), drives);

  // The desktop is listed twice; a lookup of its path answers the first entry.
  SpecFolder* directory = list->FindByCsidl(CSIDL_DESKTOPDIRECTORY);
  ASSERT_NE(directory, nullptr);
  // The two folders need not have the same path on every system, so the rule about the first entry
  // is checked only where the paths agree.
  if (directory->Path.Equals(desktop->Path.Ptr())) {
    EXPECT_EQ(list->FindByPath(desktop->Path), desktop);
  }

  // Lookups are case-sensitive.
  String upper(desktop->Path);
  CharUpperBuffW(upper.Buffer(), static_cast<DWORD>(upper.Length_Get()));
  // A path without lower-case letters comes out of the conversion unchanged and would rightly be
  // found, so the check is skipped for it.
  if (!upper.Equals(desktop->Path.Ptr())) {
    EXPECT_EQ(list->FindByPath(upper), nullptr);
  }

  // A special folder the system lacks stays listed, empty, and matches no text.
  for (int i = 0; i < list->Folders.Count_Get(); ++i) {
    SpecFolder* f = list->Folders[i];
    if (f->ItemIdList_Get().IsEmpty()) {
      EXPECT_TRUE(f->DisplayName_Get().IsEmpty());
      EXPECT_TRUE(f->ParsingName_Get().IsEmpty());
    }
  }
  EXPECT_EQ(list->FindByParsingName(String(L"no such folder")), nullptr);
  EXPECT_FALSE(list->Desktop.IsEmpty());
  EXPECT_FALSE(list->CommonDesktop.IsEmpty());
  EXPECT_FALSE(list->Programs.IsEmpty());
}

// The shell's part of a special folder is read on the first question, which may come from a
// folder listing's thread while others ask too: every asker gets the one same reading.
TEST(SpecFolderList, ShellNamesReadOnFirstQuestionFromAnyThread) {
  // New objects are used instead of the listed ones, whose names may have been read already; only
  // an unread object puts the first question to the test.
  RefPtr<SpecFolder> drives;
  drives.Attach(new SpecFolder(CSIDL_DRIVES, 15));
  RefPtr<SpecFolder> documents;
  documents.Attach(new SpecFolder(CSIDL_PERSONAL, 126));
  // Threads 0 and 2 ask for drives, 1 and 3 for documents. Each writes only its own slot, so the
  // array needs no lock, and the joins below make the slots ready to read.
  const String* seen[4] = {};
  std::vector<std::thread> askers;
  for (int i = 0; i < 4; ++i)
    askers.emplace_back([&, i] { seen[i] = &(i % 2 ? documents : drives)->ParsingName_Get(); });
  for (std::thread& t : askers) t.join();
  const SpecFolder* listed = SpecFolderList::Instance()->FindByCsidl(CSIDL_DRIVES);
  ASSERT_NE(listed, nullptr);
  EXPECT_TRUE(seen[0]->Equals(listed->ParsingName_Get().Ptr())) << W(*seen[0]);
  // The getter returns a reference to the stored text, so equal addresses mean both threads got
  // the same string and not two readings with equal content.
  EXPECT_EQ(seen[0], seen[2]);
  EXPECT_FALSE(drives->ItemIdList_Get().IsEmpty());
  const SpecFolder* listedDocuments = SpecFolderList::Instance()->FindByCsidl(CSIDL_PERSONAL);
  ASSERT_NE(listedDocuments, nullptr);
  EXPECT_TRUE(seen[1]->Equals(listedDocuments->ParsingName_Get().Ptr())) << W(*seen[1]);
  EXPECT_EQ(seen[1], seen[3]);
}

TEST(SpecFolderList, MissingSpecialFolderPathIsAnError) {
  String path(L"old");
  Result r;
  GetSpecialFolderPath(r, path, CSIDL_DRIVES);  // virtual: no path
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_TRUE(path.IsEmpty());
  GetSpecialFolderPath(r, path, CSIDL_WINDOWS);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_FALSE(path.IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Shell folder watchers

class DirShellWatcherTest : public ::testing::Test {
protected:
  // The counter goes back through the reference argument so that the test can hold it and read its
  // count later.
  RefPtr<DirShellWatcher> NewWatcher(RefPtr<Counter>& counter) {
    RefPtr<DirShellWatcher> w;
    w.Attach(new DirShellWatcher());
    counter.Attach(new Counter());
    w->Changed.Listeners.Bind(counter.Get(), &Counter::On);
    return w;
  }
};

TEST_F(DirShellWatcherTest, WatchersOfOneFolderShareASubscriptionAndBurstsMerge) {
  std::wstring dir = testsupport::FreshDir(L"shellwatch");
  ItemIdList list;
  AbsoluteList(dir, list);
  DirShellWatcherManager* manager = DirShellWatcherManager::Instance();
  // The manager is shared by the whole program, so subscriptions are counted relative to this
  // number and not from zero.
  int before = manager->SubscriptionCount_Get();

  // The counters are declared before the watchers. Locals die in reverse order, so a watcher never
  // outlives the counter bound to it when the test ends.
  RefPtr<Counter> c1, c2;
  RefPtr<DirShellWatcher> w1 = NewWatcher(c1), w2 = NewWatcher(c2);
  ASSERT_TRUE(w1->Watch(list));
  ASSERT_TRUE(w2->Watch(list));
  EXPECT_EQ(manager->SubscriptionCount_Get(), before + 1);
  DirShellWatcherManager::DirWatchData* d = manager->Subscription_Get(w1.Get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d, manager->Subscription_Get(w2.Get()));
  EXPECT_NE(d->notificationId, 0u);
  EXPECT_GE(d->message, 10000);

  // A burst from the shell before the watchers' thread runs: one delivery each.
  for (int i = 0; i < 5; ++i) SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHW, dir.c_str(), nullptr);
  PumpFor(500);
  EXPECT_EQ(c1->count, 1);
  EXPECT_EQ(c2->count, 1);

  // Removing one keeps the subscription for the other; the message alone reaches it too.
  w1->Unwatch();
  EXPECT_EQ(manager->SubscriptionCount_Get(), before + 1);
  // The message is sent without any event data: its number alone tells the manager which
  // subscription is meant. w1 no longer listens, so only the second count moves, from 1 to 2.
  SendMessageW(manager->Window_Get(), d->message, 0, 0);
  PumpWaiting();
  EXPECT_EQ(c1->count, 1);
  EXPECT_EQ(c2->count, 2);

  w2.Release();  // dying unwatches
  EXPECT_EQ(manager->SubscriptionCount_Get(), before);
}

TEST_F(DirShellWatcherTest, FreedMessageNumberIsReusedAndEmptyListIsRefused) {
  std::wstring a = testsupport::FreshDir(L"shellwatch-a"), b = testsupport::FreshDir(L"shellwatch-b"),
               c = testsupport::FreshDir(L"shellwatch-c");
  ItemIdList la, lb, lc, none;
  AbsoluteList(a, la);
  AbsoluteList(b, lb);
  AbsoluteList(c, lc);
  DirShellWatcherManager* manager = DirShellWatcherManager::Instance();
  RefPtr<Counter> ca, cb, cc;
  RefPtr<DirShellWatcher> wa = NewWatcher(ca), wb = NewWatcher(cb), wc = NewWatcher(cc);
  ASSERT_TRUE(wa->Watch(la));
  ASSERT_TRUE(wb->Watch(lb));
  // The number is noted before Unwatch, which ends the subscription that holds it.
  uint16_t messageA = manager->Subscription_Get(wa.Get())->message;
  EXPECT_NE(messageA, manager->Subscription_Get(wb.Get())->message);
  wa->Unwatch();
  ASSERT_TRUE(wc->Watch(lc));
  // The second watcher still holds its own number, so the third one gets exactly the number the
  // first gave back.
  EXPECT_EQ(manager->Subscription_Get(wc.Get())->message, messageA);

  // A watcher moved to an empty list stops watching its old folder.
  EXPECT_FALSE(wb->Watch(none));
  EXPECT_FALSE(wb->Watching_Get());
  EXPECT_EQ(manager->Subscription_Get(wb.Get()), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Share notifier and shared folders

TEST(ShellNotifier, PlainShareEventsRaiseChangedOncePerBurst) {
  ShellNotifier* notifier = ShellNotifier::Instance();
  // A zero ID would mean that the shell refused the registration, and then no share event could
  // arrive below.
  ASSERT_NE(notifier->SubscriptionId_Get(), 0u);
  RefPtr<Counter> counter;
  counter.Attach(new Counter());
  notifier->Changed.Listeners.Bind(counter.Get(), &Counter::On);

  std::wstring dir = testsupport::FreshDir(L"shared");
  SHChangeNotify(SHCNE_NETSHARE, SHCNF_PATHW, dir.c_str(), nullptr);
  SHChangeNotify(SHCNE_NETUNSHARE, SHCNF_PATHW, dir.c_str(), nullptr);
  PumpFor(500);
  EXPECT_EQ(counter->count, 1);

  // Other events, also a share bit combined with others, are ignored.
  const LPARAM ignored[] = {SHCNE_UPDATEDIR, SHCNE_NETSHARE | SHCNE_UPDATEDIR, 0};
  // The event travels in lParam and is compared as a whole value, so a share bit with another bit
  // beside it does not match.
  for (LPARAM event : ignored) SendMessageW(notifier->Window_Get(), ShellNotifier::NotifyMessage, 0, event);
  // The event is right, but the message number is not the notifier's, so nothing may be raised.
  SendMessageW(notifier->Window_Get(), ShellNotifier::NotifyMessage + 1, 0, SHCNE_NETSHARE);
  PumpWaiting();
  EXPECT_EQ(counter->count, 1);
  SendMessageW(notifier->Window_Get(), ShellNotifier::NotifyMessage, 0, SHCNE_NETUNSHARE);
  PumpWaiting();
  EXPECT_EQ(counter->count, 2);
  // The notifier lives on after this test while the counter goes with it, so the binding has to be
  // removed by hand.
  notifier->Changed.Listeners.Unbind(counter.Get());
}

// Fixed share records served in pages, as NetShareEnum serves them with ERROR_MORE_DATA.
struct FakeShare {
  std::wstring name, path;
};
// The outer vector holds one page for each call. These values are globals because the enumerator
// takes plain function pointers, which leave no room for a context.
std::vector<std::vector<FakeShare>> fakePages;
NET_API_STATUS fakeStatus = NERR_Success;
int fakeCalls = 0;
// Buffers handed out minus buffers freed. It must be back at 0 when a test ends, or the enumerator
// has leaked a page.
int fakeBuffersOut = 0;

// The resume value serves as the page index: the caller starts with 0 and passes back what it got.
// With three pages the answers are ERROR_MORE_DATA, ERROR_MORE_DATA and NERR_Success, so one load
// takes three calls.
NET_API_STATUS WINAPI FakeEnum(LMSTR server, DWORD level, LPBYTE* buffer, DWORD, LPDWORD read, LPDWORD total,
                               LPDWORD resume) {
  ++fakeCalls;
  *buffer = nullptr;
  *read = 0;
  // Only level 502 on the local computer is served, so a request for another level or server fails
  // the tests through its error.
  if (server != nullptr || level != 502) return ERROR_INVALID_PARAMETER;
  if (fakeStatus != NERR_Success) return fakeStatus;
  DWORD page = *resume;
  // With no pages the call succeeds with zero records and a null buffer. It is not counted as
  // handed out, so nothing needs freeing.
  if (page >= fakePages.size()) return NERR_Success;
  const std::vector<FakeShare>& records = fakePages[page];
  // One block: the records, then their texts.
  size_t bytes = records.size() * sizeof(SHARE_INFO_502);
  // The 2 stands for the closing zeros of the two texts. For "docs" and its path of 12 characters
  // that is 4 + 12 + 2 = 18 characters, or 36 bytes.
  for (const FakeShare& s : records) bytes += (s.name.size() + s.path.size() + 2) * sizeof(wchar_t);
  // The block starts zeroed, and the texts rely on that: the copies below write no closing zero of
  // their own. Fields that are not set also read as 0.
  BYTE* block = new BYTE[bytes + 1]();
  SHARE_INFO_502* info = reinterpret_cast<SHARE_INFO_502*>(block);
  wchar_t* text = reinterpret_cast<wchar_t*>(block + records.size() * sizeof(SHARE_INFO_502));
  for (size_t i = 0; i < records.size(); ++i) {
    info[i].shi502_type = STYPE_DISKTREE;
    info[i].shi502_netname = text;
    // The copy ends just behind the last letter; the extra 1 steps over the closing zero to where
    // the next text begins.
    text = std::copy(records[i].name.begin(), records[i].name.end(), text) + 1;
    info[i].shi502_path = text;
    text = std::copy(records[i].path.begin(), records[i].path.end(), text) + 1;
  }
  *buffer = block;
  *read = static_cast<DWORD>(records.size());
  *total = 0;
  *resume = page + 1;
  ++fakeBuffersOut;
  return page + 1 < fakePages.size() ? ERROR_MORE_DATA : NERR_Success;
}

// Takes back a block from FakeEnum, which was made as a byte array and must be deleted as one. A
// call with a null buffer would still lower the count, and the balance in TearDown would fail.
NET_API_STATUS WINAPI FakeFree(LPVOID buffer) {
  --fakeBuffersOut;
  delete[] static_cast<BYTE*>(buffer);
  return NERR_Success;
}

class SharedFoldersTest : public ::testing::Test {
protected:
  // The globals keep their values between tests, so each test resets them. The fake functions go
  // in here, before a manager exists, because its first load already calls them.
  void SetUp() override {
    fakePages.clear();
    fakeStatus = NERR_Success;
    fakeCalls = 0;
    fakeBuffersOut = 0;
    ShareEnumerator::Functions_Set(&FakeEnum, &FakeFree);
  }
  void TearDown() override {
    // The manager goes first, while the fakes are still in place; only then can the balance of
    // buffers be judged.
    manager.Release();
    ShareEnumerator::Functions_Set(nullptr, nullptr);
    EXPECT_EQ(fakeBuffersOut, 0);
  }
  // Kept apart from SetUp so that a test can fill fakePages before the manager loads for the first
  // time.
  void Start() {
    manager.Attach(new SharedFoldersManager());
    counter.Attach(new Counter());
    manager->Changed.Listeners.Bind(counter.Get(), &Counter::On);
    PumpWaiting();  // the post of the first load
  }
  std::vector<std::wstring> Paths() {
    std::vector<std::wstring> paths;
    for (int i = 0; i < manager->Count_Get(); ++i) paths.push_back(W(manager->Share_Get(i)->Path));
    return paths;
  }
  RefPtr<SharedFoldersManager> manager;
  RefPtr<Counter> counter;
};

TEST_F(SharedFoldersTest, SkipsHiddenAndPathlessSharesAcrossPages) {
  fakePages = {{{L"ADMIN$", L"C:\\windows"}, {L"C$", L"C:\\"}, {L"IPC$", L""}, {L"docs", L"C:\\Data\\Docs"}},
               {{L"printer", L""}, {L"hid$den", L"C:\\Hidden"}, {L"music", L"D:\\Music"}},
               {{L"docs2", L"C:\\Data\\Docs"}}};
  Start();
  EXPECT_EQ(fakeCalls, 3);
  // ADMIN$, C$ and IPC$ drop out for their dollar sign, and so does hid$den, where it stands in
  // the middle of the name. The printer has no path. The two shares of one folder both stay, in
  // the order they were served.
  EXPECT_EQ(Paths(), (std::vector<std::wstring>{L"C:\\Data\\Docs", L"D:\\Music", L"C:\\Data\\Docs"}));

  // Letter case does not matter; two shares of one folder answer the first.
  EXPECT_EQ(manager->FindByPath(String(L"c:\\data\\DOCS")), manager->Share_Get(0));
  // Only a whole path matches: the parent of a shared folder does not count as shared.
  EXPECT_EQ(manager->FindByPath(String(L"C:\\Data")), nullptr);
  EXPECT_EQ(manager->FindByPath(String()), nullptr);
}

TEST_F(SharedFoldersTest, ReloadPostsOnlyRealChangesAndKeepsEntries) {
  fakePages = {{{L"a", L"C:\\A"}, {L"b", L"C:\\B"}}};
  Start();
  SharedFolderInfo* first = manager->Share_Get(0);
  // The first load may already have been counted, so later checks are relative to this number.
  int posts = counter->count;

  manager->Load();  // the same shares again: nothing changed
  PumpWaiting();
  EXPECT_EQ(counter->count, posts);

  fakePages = {{{L"a", L"C:\\A2"}, {L"b", L"C:\\B"}}};  // a share's path changed
  manager->Load();
  PumpWaiting();
  EXPECT_EQ(counter->count, posts + 1);
  // The entry is updated in place, so a pointer taken before the reload is still good and shows
  // the new path.
  EXPECT_EQ(manager->Share_Get(0), first);
  EXPECT_EQ(W(first->Path), L"C:\\A2");

  fakePages.clear();  // every share went: the list empties and Changed comes once
  manager->Load();
  manager->Load();
  PumpWaiting();
  EXPECT_EQ(manager->Count_Get(), 0);
  // The first of the two loads empties the list and posts; the second finds it already empty and
  // adds nothing. With the changed path before, that makes two more than at the start.
  EXPECT_EQ(counter->count, posts + 2);
}

TEST_F(SharedFoldersTest, FailingEnumerationEmptiesTheListAndShareEventsReload) {
  fakePages = {{{L"a", L"C:\\A"}}};
  Start();
  ASSERT_EQ(manager->Count_Get(), 1);
  fakeStatus = ERROR_NOT_SUPPORTED;  // what Wine answers
  manager->Load();
  // Checked without pumping: Load changes the list before it returns, and only the Changed event
  // comes later.
  EXPECT_EQ(manager->Count_Get(), 0);

  // The shell notifier's event reloads the list.
  fakeStatus = NERR_Success;
  int calls = fakeCalls;
  SendMessageW(ShellNotifier::Instance()->Window_Get(), ShellNotifier::NotifyMessage, 0, SHCNE_NETSHARE);
  PumpWaiting();
  // The fake has one page, so one load is exactly one call; a second call would mean that the
  // event reloaded the list twice.
  EXPECT_EQ(fakeCalls, calls + 1);
  EXPECT_EQ(manager->Count_Get(), 1);
}

}  // namespace

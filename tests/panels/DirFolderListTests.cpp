// A panel's list in step with its folder, on shown lists over sandbox folders: both stages, the
// hidden and system settings, the quick filter, selection across refreshes, the climb from a
// deleted folder, the parent row, two lists on one folder, a hidden list, one listing per change,
// and pictures of every view mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "ListTestSupport.h"
#include "folders/FolderDrive.h"
#include "folders/FolderMyComp.h"
#include "folders/images/FileImageLoader.h"
#include "folders/images/GuiImageManager.h"
#include "folders/images/ThumbnailManager.h"
#include "support/StoredZip.h"

using namespace listtest;

namespace {

typedef ShownCtrl<DirFolderList> ShownList;

struct Sandbox : testsupport::SandboxFolder {
  using SandboxFolder::SandboxFolder;
  void File(const std::wstring& name, DWORD attributes = 0) {
    SandboxFolder::File(name);
    if (attributes) SetFileAttributesW(At(name).c_str(), attributes);
  }
  FolderDirectory* Folder() {
    if (folder.IsEmpty()) folder = Local(dir);
    return folder.As<FolderDirectory>();
  }
  FolderPtr folder;
};

// Shows the folder in the list with the parent row and waits for its rows.
void ShowFolder(DirFolderList& list, FolderDirectory* folder, int rows) {
  list.ShowParentRow_Set(true);
  list.SetFolder(folder);
  EXPECT_TRUE(testsupport::PumpUntil([&] { return list.View_Get()->Count_Get() == rows; })) << RowNames(*list.View_Get());
  testsupport::PumpUntilIdle();
}

// A 24-bit bitmap file of a colour gradient, for a thumbnail.
std::string Picture(int width, int height) {
  int stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
  bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
  for (int y = 0; y < height; ++y) {
    std::string row(static_cast<size_t>(stride), '\0');
    for (int x = 0; x < width; ++x) {
      row[static_cast<size_t>(x * 3)] = static_cast<char>(255 * y / height);
      row[static_cast<size_t>(x * 3 + 1)] = static_cast<char>(160);
      row[static_cast<size_t>(x * 3 + 2)] = static_cast<char>(255 * x / width);
    }
    bytes += row;
  }
  return bytes;
}

// The Refresh command.
void RefreshAll() {
  FolderBrowsableManager::Instance()->ActivateAll(true);
  testsupport::PumpUntilIdle();
}


}  // namespace

TEST(DirFolderList, FollowsAddDeleteAndCaseRenameKeepingTheSelection) {
  Sandbox box(L"follow");
  box.File(L"a.txt");
  box.File(L"b.txt");
  box.Dir(L"sub");
  ShownList s;
  DirFolderList& list = *s.ctrl;
  FolderListView& view = *list.View_Get();
  ShowFolder(list, box.Folder(), 4);
  EXPECT_EQ(RowNames(view), " ..|sub|a.txt|b.txt");
  EXPECT_EQ(view.FocusedIndex(), 0) << "a list with nothing to act on selects its first row";

  FolderBase* b = view.FolderAt(3);
  FolderBase* sub = view.FolderAt(1);
  view.ClearSelection();
  view.SelectedFolders_Get().Select(sub);
  view.FocusedFolder_Set(sub);
  box.File(L"c.txt");
  ASSERT_TRUE(DeleteFileW(box.At(L"a.txt").c_str()));
  ASSERT_TRUE(MoveFileW(box.At(L"b.txt").c_str(), box.At(L"b.tmp").c_str()));
  ASSERT_TRUE(MoveFileW(box.At(L"b.tmp").c_str(), box.At(L"B.txt").c_str()));
  RefreshAll();
  EXPECT_EQ(RowNames(view), " ..|sub|B.txt|c.txt");
  EXPECT_NE(view.FolderAt(2), b) << "a rename by case alone is a new item";
  EXPECT_EQ(view.FocusedFolder_Get(), sub) << "a folder that stays keeps its focus and selection";
  EXPECT_TRUE(view.SelectedFolders_Get().IsSelected(sub));
  EXPECT_EQ(view.SelectedFolders_Get().Count_Get(), 1);
}

// A list with nothing to act on focuses its first row once its rows stand in display order, also
// without a parent row to put first (a panel on the Desktop); a list given the keyboard with no
// focused row focuses its first row and keeps the selection it has.
TEST(DirFolderList, TheFirstRowInDisplayOrderIsFocused) {
  Sandbox box(L"first");
  box.File(L"b.txt");
  box.File(L"a.txt");
  box.Dir(L"z");
  ShownList s;
  DirFolderList& list = *s.ctrl;
  FolderListView& view = *list.View_Get();
  list.SetFolder(box.Folder());
  ASSERT_TRUE(testsupport::PumpUntil([&] { return view.Count_Get() == 3; }));
  testsupport::PumpUntilIdle();
  ASSERT_EQ(RowNames(view), "z|a.txt|b.txt");
  EXPECT_EQ(view.FocusedIndex(), 0);
  EXPECT_TRUE(view.GetAt(0)->Selected);

  FolderBase* b = view.FolderAt(2);
  view.ClearSelection();
  view.SelectedFolders_Get().Select(b);
  view.SetFocusedItem(nullptr);
  list.UpdateState(true);
  EXPECT_EQ(view.FocusedIndex(), 0);
  EXPECT_FALSE(view.GetAt(0)->Selected);
  EXPECT_TRUE(view.SelectedFolders_Get().IsSelected(b));
}

// A kept row whose sort key changed moves to its place and keeps the focus: a file that grew or got
// another time, seen by a refresh, and a name changed on the item itself, as a rename does.
TEST(DirFolderList, AKeptRowWhoseSortKeyChangedMovesToItsPlace) {
  struct Case {
    const char* name;
    FolderSortType type;
    std::function<void(Sandbox&, FolderBase*)> change;
    const char* after;
  };
  auto setTime = [](const std::wstring& path, int hours) {
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ULARGE_INTEGER t;
    t.QuadPart = 133000000000000000ull + static_cast<unsigned long long>(hours) * 36000000000ull;
    FILETIME ft{t.LowPart, t.HighPart};
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
    CloseHandle(h);
  };
  const Case cases[] = {
      {"grown", FolderSortType::Size,
       [](Sandbox& box, FolderBase*) { testsupport::WriteFileBytes(box.At(L"b.txt"), std::string(40, 'b')); },
       " ..|a.txt|c.txt|b.txt"},
      {"older", FolderSortType::Time, [&](Sandbox& box, FolderBase*) { setTime(box.At(L"b.txt"), 0); },
       " ..|b.txt|a.txt|c.txt"},
      {"renamed in place", FolderSortType::Name,
       [](Sandbox& box, FolderBase* b) {
         ASSERT_TRUE(MoveFileW(box.At(L"b.txt").c_str(), box.At(L"0.txt").c_str()));
         b->Name_Set(L"0.txt");
       },
       " ..|0.txt|a.txt|c.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box(L"resort");
    const std::pair<const wchar_t*, int> files[] = {{L"a.txt", 1}, {L"b.txt", 5}, {L"c.txt", 9}};
    for (const auto& file : files) {
      testsupport::WriteFileBytes(box.At(file.first), std::string(static_cast<size_t>(file.second), 'x'));
      setTime(box.At(file.first), file.second);
    }
    ShownList s;
    DirFolderList& list = *s.ctrl;
    FolderListView& view = *list.View_Get();
    view.SortSettings_Get()->Type_Set(c.type);
    ShowFolder(list, box.Folder(), 4);
    ASSERT_EQ(RowNames(view), " ..|a.txt|b.txt|c.txt");
    FolderBase* b = view.FolderAt(2);
    view.ClearSelection();
    view.SelectedFolders_Get().Select(b);
    view.FocusedFolder_Set(b);

    c.change(box, b);
    RefreshAll();
    EXPECT_EQ(RowNames(view), c.after);
    EXPECT_EQ(view.FocusedFolder_Get(), b);
    EXPECT_TRUE(view.SelectedFolders_Get().IsSelected(b));
  }
}

// An archive rewritten within its file time's resolution keeps its time: the Refresh command reads
// it again all the same, while the refresh when the program is activated leaves it.
TEST(DirFolderList, RefreshRereadsAnArchiveRewrittenWithItsTimeKept) {
  Sandbox box(L"rewritten");
  std::wstring path = box.At(L"a.zip");
  testsupport::WriteFileBytes(path, testsupport::StoredZip({{"one.txt", "1"}}));
  FILETIME written{};
  {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    GetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
  }
  FolderPtr archive = Local(path);
  ASSERT_NE(archive.As<FolderDirectory>(), nullptr);
  ShownList s;
  DirFolderList& list = *s.ctrl;
  ShowFolder(list, archive.As<FolderDirectory>(), 2);
  EXPECT_EQ(RowNames(*list.View_Get()), " ..|one.txt");

  testsupport::WriteFileBytes(path, testsupport::StoredZip({{"one.txt", "1"}, {"two.txt", "2"}}));
  HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
  CloseHandle(file);
  FolderBrowsableManager::Instance()->ActivateAll(false);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(RowNames(*list.View_Get()), " ..|one.txt") << "an activation does not read the archive again";
  RefreshAll();
  EXPECT_EQ(RowNames(*list.View_Get()), " ..|one.txt|two.txt");
}

TEST(DirFolderList, HiddenAndSystemFilesFollowTheSettings) {
  Sandbox box(L"hidden");
  box.File(L"plain.txt");
  box.File(L"hid.txt", FILE_ATTRIBUTE_HIDDEN);
  box.File(L"sys.txt", FILE_ATTRIBUTE_SYSTEM);
  box.Dir(L"hdir");
  SetFileAttributesW(box.At(L"hdir").c_str(), FILE_ATTRIBUTE_HIDDEN);
  ShownList s;
  DirFolderList& list = *s.ctrl;
  FolderListView& view = *list.View_Get();
  struct Case {
    bool hidden, system;
    std::string rows;
  };
  const Case cases[] = {{false, false, " ..|hdir|plain.txt"},
                        {true, false, " ..|hdir|hid.txt|plain.txt"},
                        {false, true, " ..|hdir|plain.txt|sys.txt"},
                        {true, true, " ..|hdir|hid.txt|plain.txt|sys.txt"}};
  bool first = true;
  for (const Case& c : cases) {
    SetVisibilityOptions(c.hidden, c.system);
    if (first) ShowFolder(list, box.Folder(), 3);
    first = false;
    list.ListCtrl_Get()->ApplyConfig();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(RowNames(view), c.rows) << c.hidden << c.system;
  }
  SetVisibilityOptions(false, false);
}

TEST(DirFolderList, QuickFilterKeepsTheParentRow) {
  Sandbox box(L"quick");
  box.File(L"alpha.txt");
  box.File(L"beta.doc");
  box.Dir(L"zdir");
  ShownList s;
  DirFolderList& list = *s.ctrl;
  FolderListView& view = *list.View_Get();
  NameFilter filter;
  list.ListCtrl_Get()->Filter_Set(&filter);
  ShowFolder(list, box.Folder(), 4);
  struct Case {
    bool on;
    const wchar_t* mask;
    std::string rows;
  };
  const Case cases[] = {{true, L"*.txt", " ..|zdir|alpha.txt"},
                        {true, L"*q*", " ..|zdir"},
                        {true, L"*a*", " ..|zdir|alpha.txt|beta.doc"},
                        {false, L"*q*", " ..|zdir|alpha.txt|beta.doc"}};
  for (const Case& c : cases) {
    filter.on = c.on;
    filter.pattern->Mask_Set(c.mask);
    list.ListCtrl_Get()->FilterChanged();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(RowNames(view), c.rows) << testsupport::Narrow(c.mask);
  }
  // A candidate that the filter hides asks for no pass.
  filter.on = true;
  filter.pattern->Mask_Set(L"*.txt");
  list.ListCtrl_Get()->FilterChanged();
  testsupport::PumpUntilIdle();
  box.File(L"gamma.doc");
  box.Folder()->Refresh(true);
  FolderBase* gamma = box.Folder()->Children.FindByCaption(L"gamma.doc", false);
  ASSERT_NE(gamma, nullptr);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(RowNames(view), " ..|zdir|alpha.txt");
  EXPECT_TRUE(list.ListCtrl_Get()->SourceFolders_Get().Contains(gamma));
  filter.on = false;
  list.ListCtrl_Get()->FilterChanged();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(RowNames(view), " ..|zdir|alpha.txt|beta.doc|gamma.doc") << "clearing the filter shows it";
  list.ListCtrl_Get()->Filter_Set(nullptr);
}

TEST(DirFolderList, DeletedFolderClimbsToItsParent) {
  Sandbox box(L"climb");
  box.Dir(L"sub");
  box.File(L"sub\\inner.txt");
  ShownList s;
  DirFolderList& list = *s.ctrl;
  FolderPtr sub = Local(box.At(L"sub"));
  ShowFolder(list, sub.As<FolderDirectory>(), 2);
  // A directory that a watch handle holds is removed only when the handle closes (the list
  // watches its shown folder while shown): delete it while the list is hidden.
  s.Hide();
  ASSERT_TRUE(DeleteFileW(box.At(L"sub\\inner.txt").c_str()));
  ASSERT_TRUE(RemoveDirectoryW(box.At(L"sub").c_str()));
  EXPECT_EQ(GetFileAttributesW(box.At(L"sub").c_str()), INVALID_FILE_ATTRIBUTES);
  s.Show();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return list.Folder_Get() == box.Folder(); }));
  EXPECT_FALSE(sub->Exists_Get());
  testsupport::PumpUntilIdle();
  EXPECT_EQ(RowNames(*list.View_Get()), " ..");
}

TEST(DirFolderList, ParentRowAtADriveRootButNotAtTheDesktop) {
  ShownList s;
  DirFolderList& list = *s.ctrl;
  list.ShowParentRow_Set(true);
  FolderDirectory* desktop = RootFolders::ThreadDesktop_Get();
  list.SetFolder(desktop);
  EXPECT_FALSE(list.CanGoUp());
  EXPECT_FALSE(list.View_Get()->ParentRow_Get());
  FolderPtr drive = Local(L"C:\\");
  ASSERT_NE(drive.As<FolderDrive>(), nullptr);
  list.SetFolder(drive.As<FolderDirectory>());
  EXPECT_TRUE(list.CanGoUp()) << "a drive's parent is My Computer";
  EXPECT_TRUE(list.View_Get()->ParentRow_Get());
  list.SetFolder(nullptr);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(list.View_Get()->Count_Get(), 0) << "no folder, no rows";
}

TEST(DirFolderList, TwoListsOnOneFolderAndAHiddenListCatchesUpWhenShown) {
  Sandbox box(L"twolists");
  box.File(L"a.txt");
  ShownList left;
  ShownList right;
  ShowFolder(*left.ctrl, box.Folder(), 2);
  ShowFolder(*right.ctrl, box.Folder(), 2);
  FolderListView& l = *left.ctrl->View_Get();
  FolderListView& r = *right.ctrl->View_Get();
  l.ClearSelection();
  l.SelectedFolders_Get().Select(l.FolderAt(1));
  EXPECT_TRUE(l.GetAt(1)->Selected);
  EXPECT_FALSE(r.GetAt(1)->Selected) << "each list keeps its own selection";

  right.Hide();
  int rereads = right.ctrl->Rereads_Get();
  box.File(L"b.txt");
  RefreshAll();
  EXPECT_EQ(RowNames(l), " ..|a.txt|b.txt");
  EXPECT_EQ(RowNames(r), " ..|a.txt") << "a hidden list gets no passes";
  EXPECT_EQ(right.ctrl->Rereads_Get(), rereads);
  right.Show();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return r.Count_Get() == 3; }));
  EXPECT_EQ(RowNames(r), " ..|a.txt|b.txt");
}

// The icons of the rows in view are asked for as soon as the rows are sorted, before the list
// paints, so its first paint finds them; rows out of view ask for nothing yet.
TEST(DirFolderList, IconsOfTheRowsInViewAreAskedForBeforeThePaint) {
  Sandbox box(L"iconsinview");
  for (int i = 0; i < 40; ++i) {
    wchar_t name[32];
    swprintf(name, 32, L"f%02d.kv%02d", i, i);
    box.File(name);
  }
  ShownList s(400, 200);
  DirFolderList& list = *s.ctrl;
  FolderListView& view = *list.View_Get();
  list.SetFolder(box.Folder());
  list.UpdateNow(0);
  list.ListCtrl_Get()->UpdateNow(0);
  view.UpdateNow(0);
  ASSERT_EQ(view.Count_Get(), 40);
  ASSERT_TRUE(GetUpdateRect(view.Handle_Get(), nullptr, FALSE)) << "the list has not painted yet";
  ASSERT_GT(view.RowsInView(), 3);
  ASSERT_LT(view.RowsInView(), 39);
  FileImageLoader* loader = FileImageLoader::Instance();
  int requests = loader->RequestCount_Get();
  loader->RequestExtension(L"kv02");
  EXPECT_EQ(loader->RequestCount_Get(), requests) << "a row in view was asked for already";
  loader->RequestExtension(L"kv39");
  EXPECT_EQ(loader->RequestCount_Get(), requests + 1) << "a row out of view was not";
  testsupport::PumpUntil([] { return GuiImageManager::Instance()->PendingCount_Get() == 0; });
}

// The watcher lists the folder and posts its children event; the list does not list it again.
TEST(DirFolderList, OneListingPerWatcherChange) {
  Sandbox box(L"watched");
  box.File(L"a.txt");
  ShownList s;
  DirFolderList& list = *s.ctrl;
  ShowFolder(list, box.Folder(), 2);
  int rereads = list.Rereads_Get();
  uint64_t listings = box.Folder()->ListingCount_Get();
  box.File(L"new.txt");
  ASSERT_TRUE(testsupport::PumpUntil([&] { return list.View_Get()->Count_Get() == 3; })) << "the watcher's change";
  testsupport::PumpUntilIdle();
  EXPECT_EQ(list.Rereads_Get(), rereads) << "no re-read of its own";
  EXPECT_GE(box.Folder()->ListingCount_Get(), listings + 1);

  // A change made without a listing (an item marked gone) still asks for one.
  FolderBase* item = box.Folder()->Children.FindByCaption(L"a.txt", false);
  ASSERT_NE(item, nullptr);
  item->SetExists(false);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(list.Rereads_Get(), rereads + 1);
}

TEST(DirFolderList, ScreenshotsOfTheViewModes) {
  Sandbox box(L"modes");
  for (const wchar_t* name : {L"readme.txt", L"notes.doc", L"setup.exe", L"data.bin"}) box.File(name);
  testsupport::WriteFileBytes(box.At(L"photo.bmp"), Picture(64, 48));
  box.Dir(L"Documents");
  box.Dir(L"Music");
  // The smallest ZIP: an end record alone.
  testsupport::WriteFileBytes(box.At(L"archive.zip"), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  ShownList s(560, 320);
  DirFolderList& list = *s.ctrl;
  FolderListView& view = *list.View_Get();
  view.ApplyConfig();
  ShowFolder(list, box.Folder(), 9);
  struct Shot {
    int mode;
    const wchar_t* name;
  };
  for (Shot shot : {Shot{ListViewDetails, L"panels_list_details.png"}, Shot{ListViewList, L"panels_list_list.png"},
                    Shot{ListViewIcons, L"panels_list_icons.png"}, Shot{ListViewTiles, L"panels_list_tiles.png"},
                    Shot{ListViewThumbs, L"panels_list_thumbs.png"}}) {
    view.ViewType_Set(shot.mode);
    testsupport::PumpUntilIdle();
    testsupport::PumpUntil([] { return GuiImageManager::Instance()->PendingCount_Get() == 0; });
    if (shot.mode == ListViewThumbs) {
      GuiFolderPtr* photo = nullptr;
      for (int i = 0; i < view.Count_Get(); ++i)
        if (view.FolderAt(i)->Name_Get().Equals(L"photo.bmp")) photo = dynamic_cast<GuiFolderPtr*>(view.GetAt(i)->Data.Get());
      ASSERT_NE(photo, nullptr);
      ImagePlus* image = nullptr;
      EXPECT_TRUE(testsupport::PumpUntil([&] { return ThumbnailManager::Instance()->CanMakeThumbnail(photo, &image) && image; }));
      testsupport::PumpUntilIdle();
    }
    RedrawWindow(s.form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpUntilIdle();
    RECT r;
    GetWindowRect(s.form->Handle_Get(), &r);
    EXPECT_TRUE(testsupport::SaveScreenArea(r, shot.name));
  }
  // The quick filter bar: "o" matches the names that contain it anywhere; folders are not filtered.
  FolderFilterCtrl* bar = list.ListCtrl_Get()->FilterBar_Get();
  bar->TextBox_Get().SetText(L"o");
  bar->EnableBox_Get().SetChecked(true);
  view.ViewType_Set(ListViewDetails);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(RowNames(view), " ..|Documents|Music|notes.doc|photo.bmp");
  RedrawWindow(s.form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  RECT r;
  GetWindowRect(s.form->Handle_Get(), &r);
  EXPECT_TRUE(testsupport::SaveScreenArea(r, L"panels_list_filtered.png"));
}

// A 24-bit bitmap file of one colour.
static std::string SolidPicture(int width, int height, COLORREF colour) {
  std::string bytes = Picture(width, height);
  int stride = (width * 3 + 3) & ~3;
  size_t start = bytes.size() - static_cast<size_t>(stride * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      size_t at = start + static_cast<size_t>(y * stride + x * 3);
      bytes[at] = static_cast<char>(GetBValue(colour));
      bytes[at + 1] = static_cast<char>(GetGValue(colour));
      bytes[at + 2] = static_cast<char>(GetRValue(colour));
    }
  return bytes;
}

static int Distance(uint32_t pixel, COLORREF colour) {
  int r = static_cast<int>((pixel >> 16) & 0xFF) - GetRValue(colour);
  int g = static_cast<int>((pixel >> 8) & 0xFF) - GetGValue(colour);
  int b = static_cast<int>(pixel & 0xFF) - GetBValue(colour);
  return std::abs(r) + std::abs(g) + std::abs(b);
}

// Each picture in the thumbnail view takes the largest size with its own proportions in the
// item's box, centred, a strip at least a pixel across; a solid picture scaled up keeps its colour out to its right and bottom
// edges (no dark fringe from samples past the picture).
TEST(DirFolderList, ThumbnailsKeepThePicturesProportionsAndEdges) {
  const COLORREF colour = RGB(40, 120, 200);
  struct Case {
    const wchar_t* name;
    int width, height;
  } cases[] = {{L"a-wide.bmp", 320, 200}, {L"b-tall.bmp", 100, 300}, {L"c-square.bmp", 200, 200},
               {L"d-small.bmp", 16, 10}, {L"e-strip.bmp", 2, 600}, {L"f-strip.bmp", 600, 2},
               {L"g-strip.bmp", 32, 6400}};
  Sandbox box(L"thumbs");
  for (const Case& c : cases) testsupport::WriteFileBytes(box.At(c.name), SolidPicture(c.width, c.height, colour));
  ShownList s(560, 320);
  DirFolderList& list = *s.ctrl;
  FolderListView& view = *list.View_Get();
  ShowFolder(list, box.Folder(), 1 + static_cast<int>(sizeof cases / sizeof cases[0]));
  view.ViewType_Set(ListViewThumbs);
  testsupport::PumpUntilIdle();
  for (int i = 1; i < view.Count_Get(); ++i) {
    GuiFolderPtr* item = dynamic_cast<GuiFolderPtr*>(view.GetAt(i)->Data.Get());
    ImagePlus* image = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ThumbnailManager::Instance()->CanMakeThumbnail(item, &image) && image; }));
  }
  testsupport::PumpUntil([] { return GuiImageManager::Instance()->PendingCount_Get() == 0; });
  RedrawWindow(s.form->Handle_Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::PumpUntilIdle();
  RECT shot;
  GetWindowRect(s.form->Handle_Get(), &shot);
  EXPECT_TRUE(testsupport::SaveScreenArea(shot, L"panels_list_thumbs_proportions.png"));

  const int side = view.ThumbSize.cx;
  for (const Case& c : cases) {
    SCOPED_TRACE(testsupport::Narrow(c.name));
    int index = -1;
    for (int i = 0; i < view.Count_Get(); ++i)
      if (view.FolderAt(i)->Name_Get().Equals(c.name)) index = i;
    ASSERT_GE(index, 0);
    RECT cell = view.GetItemRect(index);
    POINT origin{cell.left + (cell.right - cell.left - side) / 2, cell.top + view.ThumbTop};
    ClientToScreen(view.Handle_Get(), &origin);
    RECT area{origin.x, origin.y, origin.x + side, origin.y + side};
    POINT corner{cell.left + 1, cell.top + 1};
    ClientToScreen(view.Handle_Get(), &corner);
    uint32_t background = testsupport::ReadScreen(RECT{corner.x, corner.y, corner.x + 1, corner.y + 1})[0];
    std::vector<uint32_t> pixels = testsupport::ReadScreen(area);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * side + x)]; };
    // Whatever differs from the list's background belongs to the picture, a fringe included.
    RECT drawn{side, side, 0, 0};
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if (Distance(at(x, y), background) > 40) {
          drawn.left = std::min<LONG>(drawn.left, x);
          drawn.top = std::min<LONG>(drawn.top, y);
          drawn.right = std::max<LONG>(drawn.right, x + 1);
          drawn.bottom = std::max<LONG>(drawn.bottom, y + 1);
        }
    ASSERT_LT(drawn.left, drawn.right) << "nothing drawn";
    int w = drawn.right - drawn.left, h = drawn.bottom - drawn.top;
    bool wide = c.width >= c.height;
    int expectW = wide ? side : side * c.width / c.height, expectH = wide ? side * c.height / c.width : side;
    EXPECT_NEAR(w, expectW, 2) << "drawn " << w << " x " << h;
    EXPECT_NEAR(h, expectH, 2) << "drawn " << w << " x " << h;
    EXPECT_NEAR(drawn.left, (side - w) / 2, 1);
    EXPECT_NEAR(drawn.top, (side - h) / 2, 1);
    int off = 0;
    for (int y = drawn.top; y < drawn.bottom; ++y) off += Distance(at(drawn.right - 1, y), colour) > 24;
    for (int x = drawn.left; x < drawn.right; ++x) off += Distance(at(x, drawn.bottom - 1), colour) > 24;
    EXPECT_EQ(off, 0) << "pixels of the right and bottom edges that are not the picture's colour";
  }
}

// Files dragged over a row that is a directory go there, over any other place into the shown
// folder; Shift makes the drop a move.
TEST(DirFolderList, DropsGoIntoTheRowsDirectoryOrTheShownFolder) {
  Sandbox box(L"dropin");
  box.Dir(L"target");
  box.File(L"here.txt");
  Sandbox source(L"dropsource");
  source.File(L"dragged.txt");
  ShownList s;
  DirFolderList& list = *s.ctrl;
  FolderListView& view = *list.View_Get();
  ShowFolder(list, box.Folder(), 3);
  ASSERT_EQ(RowNames(view), " ..|target|here.txt");
  struct Case {
    int row;
    int kind;
    bool shift;
    int effect;
    int command;
  };
  const Case cases[] = {{1, DragDropArgs::DragOver, false, DROPEFFECT_COPY, 0},
                        {2, DragDropArgs::DragOver, true, DROPEFFECT_MOVE, 0},
                        {1, DragDropArgs::Drop, false, 0, static_cast<int>(CmdType::Copy)},
                        {2, DragDropArgs::Drop, true, 0, static_cast<int>(CmdType::Move)},
                        {-1, DragDropArgs::Drop, false, 0, static_cast<int>(CmdType::Copy)}};
  for (const Case& c : cases) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = c.shift ? 0x80 : 0;
    SetKeyboardState(keys);
    CommandRecorder recorder;
    DragDropArgs args;
    args.Format = DragDropArgs::FormatFiles;
    args.Kind = c.kind;
    args.Files.Add(source.At(L"dragged.txt").c_str());
    view.OnItemDragDrop(c.row, args);
    EXPECT_EQ(args.Effect, c.effect) << "row " << c.row << " kind " << c.kind;
    if (c.command) {
      ASSERT_EQ(recorder.ids, std::vector<int>{c.command}) << "row " << c.row;
      FolderBase* expected = c.row == 1 ? view.FolderAt(1) : box.Folder();
      EXPECT_EQ(recorder.targets[0], expected) << "row " << c.row;
    } else {
      EXPECT_TRUE(recorder.ids.empty());
    }
  }
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
}

// Shell items outside the file system are named by the shell's parsing text ("::{...}") and the FTP
// root by its key; rows show their display text, in the list's own text and in the Name column. A
// drive keeps its name.
TEST(FolderListView, ShellItemsShowTheirDisplayText) {
  FolderBase* myComp = RootFolders::ThreadDesktop_Get()->MyComp_Get();
  ASSERT_TRUE(myComp->Name_Get().Length_Get() > 3 && myComp->Name_Get()[0] == L':') << "a class-id name";
  ASSERT_FALSE(myComp->Caption_Get().IsEmpty());
  FolderPtr drive = Local(L"C:\\");
  ShownCtrl<FolderListView> s;
  FolderListView& view = *s.ctrl;
  view.Folders_Get().Add(myComp);
  view.Folders_Get().Add(drive.Folder_Get());
  EXPECT_EQ(RowNames(view), testsupport::Narrow(myComp->Caption_Get().Text()) + "|" +
                                testsupport::Narrow(drive.Folder_Get()->Name_Get().Text()));
  String cell;
  view.CellText(myComp, FileColumnType::Name, cell);
  EXPECT_STREQ(cell.Text(), myComp->Caption_Get().Text());

  // The Desktop's FTP entry: named "FtpRoot" in stored locations, shown as its caption.
  FolderBase* ftp = RootFolders::ThreadDesktop_Get()->FtpRoot_Get();
  view.Folders_Get().Add(ftp);
  testsupport::PumpUntilIdle();
  std::string rows = "|" + RowNames(view) + "|";
  EXPECT_NE(rows.find("|FTP|"), std::string::npos) << rows;
  EXPECT_EQ(rows.find("FtpRoot"), std::string::npos) << rows;
  view.CellText(ftp, FileColumnType::Name, cell);
  EXPECT_STREQ(cell.Text(), L"FTP");
}

// What a drag out of the list hands over: file-system paths for files on a drive, the display
// path for a shell item.
TEST(FolderListView, DragPathsOfFilesAndShellItems) {
  Sandbox box(L"dragout");
  box.File(L"out.txt");
  FolderPtr file = Local(box.At(L"out.txt"));
  FolderBase* myComp = RootFolders::ThreadDesktop_Get()->MyComp_Get();
  ShownCtrl<FolderListView> s;
  FolderListView& view = *s.ctrl;
  view.Folders_Get().Add(file.Folder_Get());
  view.Folders_Get().Add(myComp);
  view.SelectedFolders_Get().Select(file.Folder_Get());
  view.SelectedFolders_Get().Select(myComp);
  Strings paths;
  view.DragPaths(paths);
  ASSERT_EQ(paths.Count_Get(), 2);
  EXPECT_EQ(testsupport::Narrow(paths[0].Text()), testsupport::Narrow(box.At(L"out.txt").c_str()));
  EXPECT_EQ(testsupport::Narrow(paths[1].Text()), testsupport::Narrow(FolderBase::DisplayPath_Get(myComp).Text()));
}

namespace {

// A quick filter with a saved form of its own, to see where the list control puts it.
class SavedFilter : public NameFilter, public IXmlSerializeable {
public:
  void WriteXml(XmlNode* element) override { XmlNode::SetAttribute(element->attributes, L"Text", L"*.txt"); }
  void ReadXml(XmlNode* element) override { read = XmlNode::FindItem(element->attributes, L"Text") != nullptr; }
  bool read = false;
};

}  // namespace

TEST(DirFolderList, SavedFormAndAPassThatChangesNothing) {
  Sandbox box(L"saved");
  box.File(L"a.txt");
  ShownList s;
  DirFolderList& list = *s.ctrl;
  SavedFilter filter;
  list.ListCtrl_Get()->Filter_Set(&filter);
  ShowFolder(list, box.Folder(), 2);

  // A pass with nothing to change neither re-sorts nor repaints.
  FolderListView& view = *list.View_Get();
  int repaints = view.FullRepaints_Get();
  int sorted = view.SortedCount_Get();
  list.ListCtrl_Get()->FilterChanged();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(view.FullRepaints_Get(), repaints);
  EXPECT_EQ(view.SortedCount_Get(), sorted);

  RefPtr<XmlNode> root;
  root.Attach(new XmlNode());
  XmlNode* element = XmlNode::AddNode(root->children, L"Panel");
  view.ViewType_Set(ListViewIcons);
  list.WriteXml(element);
  XmlNode* ctrl = XmlNode::FindItem(element->children, L"FileListCtrl");
  ASSERT_NE(ctrl, nullptr);
  XmlNode* saved = XmlNode::FindItem(ctrl->children, L"FileListView");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(testsupport::Narrow(XmlNode::FindItem(saved->attributes, L"ViewType")->value.Text()), "Icons");
  EXPECT_NE(XmlNode::FindItem(saved->children, L"SortSettings"), nullptr);
  ASSERT_NE(XmlNode::FindItem(ctrl->children, L"Filter"), nullptr);

  view.ViewType_Set(ListViewDetails);
  list.ReadXml(element);
  EXPECT_EQ(view.ViewType, ListViewIcons);
  EXPECT_TRUE(filter.read);
  list.ListCtrl_Get()->Filter_Set(nullptr);
}

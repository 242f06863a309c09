// Shared images: slots shared and reused, the cache of resource-library pictures by (id, library),
// the shell's stock images, a run without the libraries, and a contact sheet of every picture of
// the two libraries for review by eye.
#include <gtest/gtest.h>

#include "support/Screenshot.h"

#include <cstdlib>
#include <shellapi.h>
#include <commctrl.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "DrawTestSupport.h"
#include "ImageFixtures.h"
#include "gui/draw/Bitmap.h"
#include "gui/draw/DC.h"
#include "gui/resources/GuiResourceManager.h"
#include "gui/resources/Icon.h"
#include "gui/resources/IconExtractor.h"
#include "gui/resources/IconManager.h"
#include "gui/resources/ImageManager.h"
#include "gui/resources/ResourceManager.h"
#include "gui/resources/SharedImage.h"
#include "gui/resources/SharedImageCache.h"
#include "support/ProbeRun.h"
#include "support/Sandbox.h"

namespace {

const int GuiIds[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118,
                      119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136,
                      137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154,
                      155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 170, 171, 172, 173, 174,
                      175, 176, 177, 178, 179, 180, 181, 182, 183, 185, 186, 187, 188, 190, 191, 192, 193, 194,
                      195, 196, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214,
                      215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 226};

bool LibrariesBesideProgram() { return ResourceManager::Instance()->ControlLibrary_Get() != nullptr; }

// A 16 x 16 picture: fill everywhere, with a centre square of centre.
void Paint(drawtest::Canvas& canvas, Bitmap& bitmap, COLORREF fill, COLORREF centre) {
  RECT all{0, 0, 16, 16}, middle{4, 4, 12, 12};
  canvas.dc.FillSolidRect(all, fill);
  canvas.dc.FillSolidRect(middle, centre);
  HDC screen = ScreenMeasureDc();
  HDC copyDc = CreateCompatibleDC(screen);
  HBITMAP copy = CreateCompatibleBitmap(screen, 16, 16);
  HGDIOBJ old = SelectObject(copyDc, copy);
  BitBlt(copyDc, 0, 0, 16, 16, canvas.dc.Handle_Get(), 0, 0, SRCCOPY);
  SelectObject(copyDc, old);
  DeleteDC(copyDc);
  bitmap.SetHandle(copy);
  bitmap.Size_Set(16, 16);
}

// Pictures are made when first read: a command's picture copied into menus and buttons costs
// nothing until one of them is drawn, and then draws as a picture loaded at once does. Runs first,
// before other tests read these pictures.
TEST(SharedImage, PromisedPicturesAreMadeWhenFirstReadAndDrawAlike) {
  if (!LibrariesBesideProgram()) GTEST_SKIP() << "the resource libraries are not beside this copy";
  SharedImageCache* cache = SharedImageCache::Instance();
  SharedImage* cached = LoadGuiImage(130);
  ASSERT_TRUE(cached->IsDeferred_Get());
  int slots = cache->SlotCount_Get(16, 16);
  SharedImage copy, second;
  copy.Assign(*cached);
  second.Assign(copy);
  EXPECT_TRUE(copy.IsDeferred_Get());
  EXPECT_TRUE(cached->IsDeferred_Get());
  EXPECT_EQ(cache->SlotCount_Get(16, 16), slots);

  // Drawn late, it shows what the same bitmap added at once shows.
  Bitmap direct;
  Result loaded;
  direct.LoadFromModule(loaded, 130, L"resgui");
  SharedImage now;
  ASSERT_TRUE(now.SetBitmap(direct));
  drawtest::Canvas late(16, 16, RGB(0, 160, 0)), early(16, 16, RGB(0, 160, 0));
  RECT all{0, 0, 16, 16};
  late.dc.DrawSharedImage(second, all, false);
  early.dc.DrawSharedImage(now, all, false);
  int differing = 0, painted = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (late.At(x, y) != early.At(x, y)) ++differing;
      if (late.At(x, y) != RGB(0, 160, 0)) ++painted;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(painted, 0);
  // The drawn copy made the cached picture; the other copy takes the same slot when read.
  EXPECT_FALSE(cached->IsDeferred_Get());
  EXPECT_EQ(second.List_Get(), cached->List_Get());
  EXPECT_EQ(second.Index_Get(), cached->Index_Get());
  EXPECT_EQ(cache->UseCount_Get(*cached), 2);
  EXPECT_EQ(copy.Index_Get(), cached->Index_Get());
  EXPECT_EQ(cache->UseCount_Get(*cached), 3);

  // A promise of a picture the library lacks ends empty.
  SharedImage absent;
  absent.Assign(*LoadGuiImage(169));
  EXPECT_TRUE(absent.IsEmpty());
  EXPECT_FALSE(absent.IsDeferred_Get());

  // A copy of a stock shell icon shares the stock image's slot once read.
  ImageManager* images = ImageManager::Instance();
  ASSERT_TRUE(images->FtpSiteSmall.IsDeferred_Get());
  SharedImage site;
  site.Assign(images->FtpSiteSmall);
  EXPECT_EQ(site.Width_Get(), 16);
  EXPECT_FALSE(images->FtpSiteSmall.IsDeferred_Get());
  EXPECT_EQ(site.Index_Get(), images->FtpSiteSmall.Index_Get());
  EXPECT_EQ(cache->UseCount_Get(site), 2);
}

// Library pictures are loaded as DIB sections; each draws from its image list, plain and
// disabled, as the device-dependent bitmap of the same resource does, also in a slot that held an
// icon with alpha before. Runs after the tests that leave such slots free.
BOOL CALLBACK AddBitmapId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) {
  if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<int>*>(list)->push_back(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
  return TRUE;
}

void ExpectDrawnAsDeviceDependent(const wchar_t* library) {
  HMODULE module = GetModuleHandleW(library);
  ASSERT_NE(module, nullptr);
  std::vector<int> ids;
  EnumResourceNamesW(module, RT_BITMAP, AddBitmapId, reinterpret_cast<LONG_PTR>(&ids));
  EXPECT_FALSE(ids.empty()) << library;
  for (int id : ids) {
    Bitmap loaded;
    Result r;
    loaded.LoadFromModule(r, id, library);
    ASSERT_EQ(r.status, Result::StatusSuccess) << id;
    Bitmap device;
    device.SetHandle(LoadBitmapW(module, MAKEINTRESOURCEW(id)));
    BITMAP info{};
    GetObjectW(static_cast<HBITMAP>(device.GetHandle()), sizeof(info), &info);
    ASSERT_EQ(loaded.Width_Get(), info.bmWidth) << id;
    ASSERT_EQ(loaded.Height_Get(), info.bmHeight) << id;
    device.Size_Set(info.bmWidth, info.bmHeight);
    SharedImage fromDib, fromDevice;
    ASSERT_TRUE(fromDib.SpendBitmap(loaded)) << id;
    ASSERT_TRUE(fromDevice.SetBitmap(device)) << id;
    RECT all{0, 0, info.bmWidth, info.bmHeight};
    for (COLORREF ground : {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 160, 0)})
      for (bool disabled : {false, true}) {
        drawtest::Canvas a(info.bmWidth, info.bmHeight, ground), b(info.bmWidth, info.bmHeight, ground);
        a.dc.DrawSharedImage(fromDib, all, disabled);
        b.dc.DrawSharedImage(fromDevice, all, disabled);
        int differing = 0;
        for (int y = 0; y < info.bmHeight; ++y)
          for (int x = 0; x < info.bmWidth; ++x)
            if (a.At(x, y) != b.At(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << library << " " << id << (disabled ? " disabled" : "");
      }
  }
}

TEST(SharedImage, SlotsAreSharedFreedAndReusedWithTheWhiteMask) {
  SharedImageCache* cache = SharedImageCache::Instance();
  drawtest::Canvas paint(16, 16);
  Bitmap solid;
  Paint(paint, solid, RGB(200, 0, 0), RGB(200, 0, 0));

  SharedImage source, a, b;
  ASSERT_TRUE(source.SetBitmap(solid));
  int slots = cache->SlotCount_Get(16, 16);
  a.Assign(source);
  b.Assign(source);
  EXPECT_EQ(a.List_Get(), source.List_Get());
  EXPECT_EQ(b.Index_Get(), source.Index_Get());
  EXPECT_EQ(cache->UseCount_Get(source), 3);
  b.Assign(b);  // itself: no change
  EXPECT_EQ(cache->UseCount_Get(source), 3);
  SharedImage empty;
  b.Assign(empty);
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(b.Index_Get(), -1);
  EXPECT_EQ(cache->UseCount_Get(source), 2);
  int index = source.Index_Get();
  a.Clear();
  source.Clear();
  EXPECT_EQ(cache->FreeCount_Get(16, 16), 1);

  // The next picture of the size takes the freed slot, and its white is transparent there just
  // as in a new slot: the old picture's mask (all opaque) is not kept.
  Bitmap framed;
  Paint(paint, framed, RGB(255, 255, 255), RGB(0, 0, 0));
  SharedImage reused;
  ASSERT_TRUE(reused.SetBitmap(framed));
  EXPECT_EQ(reused.Index_Get(), index);
  EXPECT_EQ(cache->SlotCount_Get(16, 16), slots);
  EXPECT_EQ(cache->FreeCount_Get(16, 16), 0);
  drawtest::Canvas canvas(16, 16, RGB(0, 160, 0));
  RECT all{0, 0, 16, 16};
  canvas.dc.DrawSharedImage(reused, all, false);
  EXPECT_EQ(canvas.At(1, 1), RGB(0, 160, 0));
  EXPECT_EQ(canvas.At(8, 8), RGB(0, 0, 0));

  // A spent bitmap goes in without a copy and draws the same: white transparent, the rest kept.
  Bitmap spent;
  Paint(paint, spent, RGB(255, 255, 255), RGB(0, 0, 200));
  SharedImage taken;
  ASSERT_TRUE(taken.SpendBitmap(spent));
  drawtest::Canvas second(16, 16, RGB(0, 160, 0));
  second.dc.DrawSharedImage(taken, all, false);
  EXPECT_EQ(second.At(1, 1), RGB(0, 160, 0));
  EXPECT_EQ(second.At(8, 8), RGB(0, 0, 200));

  // Another size has a list of its own.
  drawtest::Canvas narrow(12, 16);
  Bitmap small;
  small.SetHandle(CreateCompatibleBitmap(ScreenMeasureDc(), 12, 16));
  small.Size_Set(12, 16);
  SharedImage other;
  ASSERT_TRUE(other.SetBitmap(small));
  EXPECT_NE(other.List_Get(), reused.List_Get());

  Bitmap none;
  EXPECT_FALSE(other.SetBitmap(none));
  EXPECT_TRUE(other.IsEmpty());
}

TEST(ResourceManager, CachesByIdAndLibrary) {
  if (!LibrariesBesideProgram()) GTEST_SKIP() << "the resource libraries are not beside this copy";
  ResourceManager* resources = ResourceManager::Instance();
  EXPECT_EQ(resources->GetImage(0, L"resgui"), nullptr);
  SharedImage* gui = resources->GetImage(103, L"resgui");
  ASSERT_NE(gui, nullptr);
  EXPECT_FALSE(gui->IsEmpty());
  EXPECT_EQ(resources->GetImage(103, L"resgui"), gui);
  SharedImage* ctrl = resources->GetImage(103, L"resctrl");
  ASSERT_NE(ctrl, nullptr);
  EXPECT_NE(ctrl, gui);
  EXPECT_EQ(ctrl->Width_Get(), 100);
  EXPECT_EQ(ctrl->Height_Get(), 130);
  EXPECT_EQ(LoadGuiImage(103), gui);

  struct Size {
    int id, w, h;
  } sizes[] = {{101, 16, 16}, {112, 12, 16}, {113, 12, 16}, {116, 48, 48}, {131, 48, 48}, {133, 403, 240}, {226, 16, 16}};
  for (const Size& s : sizes) {
    SharedImage* image = LoadGuiImage(s.id);
    ASSERT_NE(image, nullptr) << s.id;
    EXPECT_EQ(image->Width_Get(), s.w) << s.id;
    EXPECT_EQ(image->Height_Get(), s.h) << s.id;
  }

  // An id the library lacks is cached empty and not looked for again.
  int cached = resources->CachedCount_Get();
  SharedImage* absent = LoadGuiImage(168);
  ASSERT_NE(absent, nullptr);
  EXPECT_TRUE(absent->IsEmpty());
  EXPECT_EQ(absent->Index_Get(), -1);
  EXPECT_EQ(LoadGuiImage(168), absent);
  EXPECT_EQ(resources->CachedCount_Get(), cached + 1);

  EXPECT_FALSE(GuiResourceManager::Instance()->NotExistingOverlay.IsEmpty());
  EXPECT_NE(resources->LinkCursor_Get().Handle_Get(), nullptr);
  EXPECT_NE(resources->WarningIcon_Get().Handle_Get(), nullptr);
  EXPECT_EQ(&resources->WarningIcon_Get(), &resources->WarningIcon_Get());
}

// Run by a copy of this program in a folder without the libraries (see the next test).
TEST(ResourceLibraries, AbsentLibrariesLeaveEveryPictureEmpty) {
  if (LibrariesBesideProgram()) GTEST_SKIP() << "runs in a copy without the libraries";
  EXPECT_EQ(GuiResourceManager::Instance()->GuiLibrary_Get(), nullptr);
  SharedImage* image = LoadGuiImage(101);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->IsEmpty());
  EXPECT_EQ(LoadGuiImage(101), image);
  EXPECT_TRUE(ResourceManager::Instance()->GetImage(103, L"resctrl")->IsEmpty());
  EXPECT_TRUE(GuiResourceManager::Instance()->NotExistingOverlay.IsEmpty());
  EXPECT_EQ(ResourceManager::Instance()->LinkCursor_Get().Handle_Get(), nullptr);
  drawtest::Canvas canvas(16, 16);
  RECT all{0, 0, 16, 16};
  canvas.dc.DrawSharedImage(*image, all, false);
  canvas.dc.DrawSharedImage(*image, all, true);
  EXPECT_EQ(canvas.At(8, 8), RGB(255, 255, 255));
  // The program's own icon is linked in, not in a library.
  Icon icon;
  EXPECT_TRUE(icon.LoadAppIcon(32, 32));
}

TEST(ResourceLibraries, ACopyWithoutTheLibrariesRunsWithEmptyPictures) {
  if (!LibrariesBesideProgram()) GTEST_SKIP() << "this is the copy";
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring dir = testsupport::FreshDir(L"nolibraries");
  std::wstring copy = dir + L"\\gui_images.exe";
  ASSERT_TRUE(CopyFileW(self, copy.c_str(), FALSE));
  ProbeRun run = RunProbeAt(copy, {L"--gtest_filter=ResourceLibraries.Absent*"});
  EXPECT_EQ(run.exitCode, 0u) << run.out << run.err;
  EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
  testsupport::RemoveTree(dir);
}

TEST(ImageManager, StockImagesAndShellIconsByIndex) {
  ImageManager* images = ImageManager::Instance();
  struct Stock {
    const char* name;
    SharedImage& image;
    int size;
  } stock[] = {{"folder closed", images->FolderClosedSmall, 16}, {"folder closed", images->FolderClosedBig, 32},
               {"folder open", images->FolderOpenSmall, 16},     {"file", images->FileBig, 32},
               {"shared overlay", images->SharedOverlaySmall, 16}, {"ftp root", images->FtpRootSmall, 16},
               {"ftp site", images->FtpSiteBig, 32}};
  for (const Stock& s : stock) {
    EXPECT_FALSE(s.image.IsEmpty()) << s.name;
    EXPECT_EQ(s.image.Width_Get(), s.size) << s.name;
  }
  // The FTP root and a site show the GUI library's pictures: the shell's differ between systems
  // (Wine's are a no-entry sign and a blank window).
  HMODULE gui = GetModuleHandleW(L"resgui");
  ASSERT_NE(gui, nullptr);
  struct Own {
    const char* name;
    SharedImage& image;
    int id, size;
  } own[] = {{"ftp root", images->FtpRootSmall, 227, 16}, {"ftp site", images->FtpSiteSmall, 228, 16},
             {"ftp site", images->FtpSiteBig, 228, 32}};
  for (const Own& o : own) {
    Icon icon;
    icon.SetHandle(static_cast<HICON>(LoadImageW(gui, MAKEINTRESOURCEW(o.id), IMAGE_ICON, o.size, o.size, 0)));
    SharedImage expected;
    ASSERT_TRUE(expected.SetIcon(icon)) << o.name;
    drawtest::Canvas want(o.size, o.size), got(o.size, o.size);
    RECT all{0, 0, o.size, o.size};
    want.dc.DrawSharedImage(expected, all, false);
    got.dc.DrawSharedImage(o.image, all, false);
    int differing = 0;
    for (int y = 0; y < o.size; ++y)
      for (int x = 0; x < o.size; ++x) differing += want.At(x, y) != got.At(x, y);
    EXPECT_EQ(differing, 0) << o.name << " " << o.size;
  }
  SharedImage* small = images->GetShellIcon(15, true);
  SharedImage* big = images->GetShellIcon(15, false);
  ASSERT_TRUE(small && big);
  EXPECT_EQ(images->GetShellIcon(15, true), small);
  EXPECT_EQ(small->Width_Get(), 16);
  EXPECT_EQ(big->Width_Get(), 32);
  EXPECT_TRUE(images->GetShellIcon(100000, true)->IsEmpty());

  // Each size is extracted when it is first read; an image given the promise before then shares
  // the icon's own slot.
  SharedImage* fontsSmall = images->GetShellIcon(38, true);
  SharedImage* fontsBig = images->GetShellIcon(38, false);
  EXPECT_TRUE(fontsSmall->IsDeferred_Get() && fontsBig->IsDeferred_Get());
  SharedImage copy;
  copy.Assign(*fontsSmall);
  EXPECT_EQ(copy.Width_Get(), 16);
  EXPECT_FALSE(fontsSmall->IsDeferred_Get());
  EXPECT_EQ(copy.List_Get(), fontsSmall->List_Get());
  EXPECT_EQ(copy.Index_Get(), fontsSmall->Index_Get());
  EXPECT_TRUE(fontsBig->IsDeferred_Get());
  EXPECT_EQ(fontsBig->Width_Get(), 32);
}

// An icon enters the cache drawn into sections, and then draws as the system's own image list
// draws it (ImageList_ReplaceIcon): shell icons with alpha, both sizes, and an icon that has only a
// mask, on dark, light and coloured backgrounds.
TEST(SharedImage, IconsDrawAsTheSystemsImageListDrawsThem) {
  wchar_t shell[MAX_PATH];
  GetSystemDirectoryW(shell, MAX_PATH);
  wcscat(shell, L"\\shell32.dll");
  struct Case {
    std::string name;
    HICON icon;
    int size;
  };
  std::vector<Case> cases;
  for (int index : {0, 3, 4, 19}) {
    HICON big = nullptr, small = nullptr;
    ASSERT_EQ(ExtractIconExW(shell, index, &big, &small, 1), 2u) << index;
    cases.push_back({"shell " + std::to_string(index) + " small", small, 16});
    cases.push_back({"shell " + std::to_string(index) + " big", big, 32});
  }
  {
    // Colours of the screen's own format and a mask with a hole: no alpha at all.
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 16, 16), mask = CreateBitmap(16, 16, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, colour);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) SetPixel(dc, x, y, RGB(x * 16, y * 16, 128));
    SelectObject(dc, mask);
    PatBlt(dc, 0, 0, 16, 16, BLACKNESS);
    PatBlt(dc, 3, 3, 6, 6, WHITENESS);
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    cases.push_back({"mask only", CreateIconIndirect(&info), 16});
    DeleteObject(colour);
    DeleteObject(mask);
  }
  for (const Case& c : cases) {
    ASSERT_TRUE(c.icon) << c.name;
    HIMAGELIST system = ImageList_Create(c.size, c.size, ILC_COLOR32 | ILC_MASK, 0, 1);
    ASSERT_EQ(ImageList_ReplaceIcon(system, -1, c.icon), 0) << c.name;
    Icon icon;
    icon.SetHandle(c.icon);
    SharedImage image;
    ASSERT_TRUE(image.SetIcon(icon)) << c.name;
    ASSERT_EQ(image.Width_Get(), c.size) << c.name;
    for (COLORREF back : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 255)}) {
      Bitmap expected, drawn;
      ASSERT_TRUE(expected.CreateSection(c.size, c.size) && drawn.CreateSection(c.size, c.size));
      MemoryDC dc;
      ASSERT_TRUE(dc.CreateBackBuffer(nullptr, 1, 1));
      for (Bitmap* target : {&expected, &drawn}) {
        DcSelection selected(dc, target);
        RECT all{0, 0, c.size, c.size};
        dc.FillSolidRect(all, back);
        if (target == &expected) ImageList_Draw(system, 0, dc.Handle_Get(), 0, 0, ILD_NORMAL);
        else ImageList_Draw(image.List_Get()->Handle_Get(), image.Index_Get(), dc.Handle_Get(), 0, 0, ILD_NORMAL);
      }
      GdiFlush();
      DIBSECTION a{}, b{};
      ASSERT_TRUE(GetObjectW(expected.GetHandle(), sizeof a, &a) && GetObjectW(drawn.GetHandle(), sizeof b, &b));
      auto* pa = static_cast<unsigned char*>(a.dsBm.bmBits);
      auto* pb = static_cast<unsigned char*>(b.dsBm.bmBits);
      int differing = 0;
      for (int i = 0; i < c.size * c.size * 4; ++i)
        if (i % 4 != 3 && std::abs(pa[i] - pb[i]) > 2) ++differing;
      EXPECT_EQ(differing, 0) << c.name << " on " << std::hex << back;
    }
    ImageList_Destroy(system);
  }
}

TEST(SharedImage, LoopOfImagesAndIconsLeavesNoUseBehind) {
  SharedImageCache* cache = SharedImageCache::Instance();
  IconManager* icons = IconManager::Instance();
  for (int id = 101; id < 121; ++id) LoadGuiImage(id);  // the first load of a size makes its list
  int entries = icons->EntryCount_Get(), uses = icons->UseCount_Get();
  int handles = GdiHandleMap::Count_Get();
  int contexts = cache->ContextCount_Get();
  SharedImage* folder = &ImageManager::Instance()->FolderClosedSmall;
  int folderUses = cache->UseCount_Get(*folder);
  for (int i = 0; i < 50; ++i) {
    Icon icon;
    ASSERT_TRUE(icon.LoadAppIcon(16, 16));
    SharedImage fromIcon, shared;
    ASSERT_TRUE(fromIcon.SetIcon(icon));
    shared.Assign(*folder);
    if (SharedImage* picture = LoadGuiImage(101 + i % 20)) shared.Assign(*picture);
  }
  EXPECT_EQ(icons->EntryCount_Get(), entries);
  EXPECT_EQ(icons->UseCount_Get(), uses);
  EXPECT_EQ(GdiHandleMap::Count_Get(), handles);
  EXPECT_EQ(cache->ContextCount_Get(), contexts);
  EXPECT_EQ(cache->UseCount_Get(*folder), folderUses);
  // The 16 x 16 list did not grow by a slot per round: freed slots were reused.
  EXPECT_LE(cache->FreeCount_Get(16, 16), 2);
}

TEST(SharedImage, IconsAddedOnAWorkerWhileTheGuiThreadDraws) {
  SharedImageCache* cache = SharedImageCache::Instance();
  IconManager* icons = IconManager::Instance();
  int uses = icons->UseCount_Get();
  SharedImage* shared = &ImageManager::Instance()->FileSmall;
  int sharedUses = cache->UseCount_Get(*shared);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 300; ++i) {
      Icon icon;
      Result r;
      IconExtractor::ExtractFromShellDll(r, i % 40, icon, true);
      SharedImage image, copy;
      image.SetIcon(icon);
      copy.Assign(*shared);
    }
    done = true;
  });
  drawtest::Canvas canvas(64, 64);
  RECT cell{0, 0, 16, 16};
  int draws = 0;
  while (!done) {
    canvas.dc.DrawSharedImage(*shared, cell, (draws & 1) != 0);
    ++draws;
  }
  worker.join();
  EXPECT_GT(draws, 0);
  EXPECT_EQ(icons->UseCount_Get(), uses);
  EXPECT_EQ(cache->UseCount_Get(*shared), sharedUses);
}

// Every picture of resgui and resctrl, normal and greyed, on one sheet saved under
// build/screenshots for review by eye.
TEST(ResourceLibraries, ContactSheetOfEveryPicture) {
  if (!LibrariesBesideProgram()) GTEST_SKIP() << "the resource libraries are not beside this copy";
  const int cell = 56, columns = 12;
  int count = static_cast<int>(sizeof GuiIds / sizeof GuiIds[0]);
  int rows = (count + columns - 1) / columns;
  const int width = 1500, top = rows * cell;
  drawtest::Canvas sheet(width, top + 300, RGB(236, 236, 236));
  auto place = [&](SharedImage* image, int x, int y, int w, int h) {
    ASSERT_NE(image, nullptr);
    ASSERT_FALSE(image->IsEmpty());
    RECT normal{x, y, x + w, y + h};
    RECT greyed{x + w, y, x + 2 * w, y + h};
    sheet.dc.DrawSharedImage(*image, normal, false);
    sheet.dc.DrawSharedImage(*image, greyed, true);
  };
  for (int i = 0; i < count; ++i) {
    SharedImage* image = LoadGuiImage(GuiIds[i]);
    if (GuiIds[i] == 133) continue;  // the splash picture goes below
    place(image, (i % columns) * 2 * cell, (i / columns) * cell, cell, cell);
  }
  ResourceManager* resources = ResourceManager::Instance();
  place(LoadGuiImage(133), 0, top, 420, 260);
  place(resources->GetImage(103, L"resctrl"), 840, top, 110, 140);
  place(resources->GetImage(104, L"resctrl"), 1060, top, 200, 140);
  place(resources->GetImage(102, L"resctrl"), 840, top + 150, 30, 30);
  GdiFlush();
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(sheet.dc.Handle_Get(), OBJ_BITMAP));
  EXPECT_TRUE(testsupport::SaveScreenshot(bitmap, L"resource-pictures.png"));
}

TEST(ResourceLibraries, PicturesDrawAsDeviceDependentBitmapsOfTheSameResource) {
  if (!LibrariesBesideProgram()) GTEST_SKIP() << "the resource libraries are not beside this copy";
  ExpectDrawnAsDeviceDependent(L"resgui");
  ExpectDrawnAsDeviceDependent(L"resctrl");
}

// The 16 x 16 pictures of the GUI library go into the image list all at once, from the library's
// strip: they stand in consecutive slots in id order however they are asked for, and each draws as
// its own bitmap alone does.
TEST(ResourceLibraries, SmallPicturesComeFromOneStripAndDrawAsTheirOwnBitmaps) {
  if (!LibrariesBesideProgram()) GTEST_SKIP() << "the resource libraries are not beside this copy";
  std::vector<int> small;
  for (int id : GuiIds) {
    Bitmap own;
    Result r;
    own.LoadFromModule(r, id, L"resgui");
    if (own.Width_Get() == 16 && own.Height_Get() == 16) small.push_back(id);
  }
  ASSERT_GT(small.size(), 100u);
  // Asked for from the last to the first: loaded one at a time they would fill slots that way.
  for (auto id = small.rbegin(); id != small.rend(); ++id) EXPECT_FALSE(LoadGuiImage(*id)->IsEmpty()) << *id;
  SharedImage* first = LoadGuiImage(small[0]);
  for (size_t k = 0; k < small.size(); ++k) {
    SharedImage* image = LoadGuiImage(small[k]);
    EXPECT_EQ(image->List_Get(), first->List_Get()) << small[k];
    EXPECT_EQ(image->Index_Get(), first->Index_Get() + static_cast<int>(k)) << small[k];
    Bitmap own;
    Result r;
    own.LoadFromModule(r, small[k], L"resgui");
    SharedImage alone;
    ASSERT_TRUE(alone.SpendBitmap(own)) << small[k];
    RECT all{0, 0, 16, 16};
    for (COLORREF ground : {RGB(255, 255, 255), RGB(0, 0, 0)})
      for (bool disabled : {false, true}) {
        drawtest::Canvas a(16, 16, ground), b(16, 16, ground);
        a.dc.DrawSharedImage(*image, all, disabled);
        b.dc.DrawSharedImage(alone, all, disabled);
        int differing = 0;
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 16; ++x)
            if (a.At(x, y) != b.At(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << small[k] << (disabled ? " disabled" : "");
      }
  }
}

}  // namespace

// The FTP root shows the GUI library's own picture of a folder of remote sites in both sizes, not
// the shell's icon of its index, which is a no-entry sign under Wine.
TEST(ImageManager, FtpRootIsTheGuiLibrarysPictureInBothSizes) {
  HMODULE library = GetModuleHandleW(L"resgui");
  if (!LibrariesBesideProgram() || !library) GTEST_SKIP() << "the resource libraries are not beside this copy";
  ImageManager* images = ImageManager::Instance();
  for (int size : {16, 32}) {
    SharedImage& ftp = size == 16 ? static_cast<SharedImage&>(images->FtpRootSmall) : images->FtpRootBig;
    Icon own, shell;
    own.SetHandle(static_cast<HICON>(LoadImageW(library, MAKEINTRESOURCEW(227), IMAGE_ICON, size, size, 0)), size, size);
    Result r;
    IconExtractor::ExtractFromShellDll(r, 103, shell, size == 16);
    SharedImage expected, shellImage;
    ASSERT_TRUE(expected.SetIcon(own)) << size;
    RECT all{0, 0, size, size};
    drawtest::Canvas shown(size, size, RGB(0, 160, 0)), wanted(size, size, RGB(0, 160, 0)), theirs(size, size, RGB(0, 160, 0));
    shown.dc.DrawSharedImage(ftp, all, false);
    wanted.dc.DrawSharedImage(expected, all, false);
    bool fromShell = shellImage.SetIcon(shell);
    if (fromShell) theirs.dc.DrawSharedImage(shellImage, all, false);
    int unlikeOwn = 0, unlikeShell = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        if (shown.At(x, y) != wanted.At(x, y)) ++unlikeOwn;
        if (shown.At(x, y) != theirs.At(x, y)) ++unlikeShell;
      }
    EXPECT_EQ(unlikeOwn, 0) << size << " pixels: the library's picture";
    if (fromShell) {
      EXPECT_GT(unlikeShell, 0) << size << " pixels: not the shell's icon";
    }
  }
}

// Icons: sharing by use count, the program's icon, reduction to the small size, the shell
// library's icons, icon locations in texts, and the icons of file types this test registers.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "foundation/Guid.h"
#include "foundation/RegKey.h"
#include "gui/draw/ImageList.h"
#include "gui/resources/Icon.h"
#include "gui/resources/IconExtractor.h"
#include "gui/resources/IconManager.h"
#include "support/ShellItems.h"
#include "support/Texts.h"

using testsupport::Narrow;
using testsupport::Reason;
using testsupport::W;

namespace {

// The pixels of an icon drawn at size x size on white.
std::vector<COLORREF> Pixels(HICON icon, int size) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a bitmap
  // compatible with that would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, size, size};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // DI_NORMAL applies mask and image together, so transparent parts show the white filled in
  // before. Two icons that look alike thus give equal vectors even when their handles differ.
  DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixels.push_back(GetPixel(dc, x, y));
  // The bitmap has to leave the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// A destroyed handle makes GetIconInfo fail, which is how the tests see that an icon is gone. On
// success it creates two bitmaps that must be deleted here.
bool IsIcon(HICON handle) {
  ICONINFO info;
  if (!handle || !GetIconInfo(handle, &info)) return false;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return true;
}

TEST(Icon, AppIconIsSharedAndDestroyedWithItsLastUse) {
  IconManager* manager = IconManager::Instance();
  int entries = manager->EntryCount_Get();
  HICON handle = nullptr;
  {
    Icon a, b;
    ASSERT_TRUE(a.LoadAppIcon(32, 32));
    ASSERT_TRUE(b.LoadAppIcon(32, 32));
    EXPECT_EQ(a.Handle_Get(), b.Handle_Get());
    EXPECT_EQ(a.Width_Get(), 32);
    EXPECT_EQ(a.ResourceId_Get(), Icon::AppIconId);
    // Two icons of the same size share one entry; the second load raised its use count and made no
    // new handle.
    EXPECT_EQ(manager->EntryCount_Get(), entries + 1);
    handle = a.Handle_Get();
    // Gives up one of the two uses, so the handle must live on for b.
    a.Release();
    EXPECT_TRUE(IsIcon(handle));
    EXPECT_EQ(b.Handle_Get(), handle);

    // Already the program's icon: a request in another size keeps it.
    EXPECT_TRUE(b.LoadAppIcon(16, 16));
    EXPECT_EQ(b.Width_Get(), 32);

    Icon c, d;
    c.Assign(b);
    EXPECT_EQ(c.Handle_Get(), handle);
    int uses = manager->UseCount_Get();
    c.Assign(b);  // the same handle: no count changes
    EXPECT_EQ(manager->UseCount_Get(), uses);
    c.Assign(d);  // from an empty icon
    EXPECT_TRUE(c.IsEmpty());

    Icon small, big48;
    // Icons that start empty do get the size they ask for, each with a handle apart from the 32 x
    // 32 one.
    ASSERT_TRUE(small.LoadAppIcon(16, 16));
    ASSERT_TRUE(big48.LoadAppIcon(48, 48));
    EXPECT_EQ(small.Width_Get(), 16);
    EXPECT_EQ(big48.Height_Get(), 48);
    EXPECT_NE(small.Handle_Get(), handle);
  }
  // The icons of the block are gone, and with the last use the manager must have destroyed the
  // handle and removed its entries.
  EXPECT_FALSE(IsIcon(handle));
  EXPECT_EQ(manager->EntryCount_Get(), entries);
}

TEST(Icon, ReduceToSmall) {
  Icon empty;
  Result r;
  empty.ReduceToSmall(r);
  EXPECT_EQ(Reason(r), L"Object not created: Icon::ReduceToSmall()");

  Icon small;
  ASSERT_TRUE(small.LoadAppIcon(16, 16));
  HICON handle = small.Handle_Get();
  // An icon that is small already succeeds without being remade: the handle stays the same.
  small.ReduceToSmall(r);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(small.Handle_Get(), handle);

  Icon big;
  ASSERT_TRUE(big.LoadAppIcon(48, 48));
  // A real reduction gives a new image of 16 x 16, whose resource id is 0 and no longer AppIconId.
  big.ReduceToSmall(r);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(big.Width_Get(), 16);
  EXPECT_EQ(big.Height_Get(), 16);
  EXPECT_EQ(big.ResourceId_Get(), 0u);
}

TEST(ImageList, GetIconOfAValidIndexOnly) {
  ImageList list;
  Icon icon;
  ASSERT_TRUE(icon.LoadAppIcon(16, 16));
  HICON held = icon.Handle_Get();
  EXPECT_FALSE(list.GetIcon(0, icon));  // no list
  ASSERT_TRUE(list.Create(16, 16));
  // Index -1 appends. The list stores a copy of the image, so the icon goes on owning its handle.
  ASSERT_GE(ImageList_ReplaceIcon(list.Handle_Get(), -1, held), 0);
  // With one image, -1 and 1 lie on either side of the valid range. A refused index leaves the
  // icon as it was, still holding its old handle.
  EXPECT_FALSE(list.GetIcon(-1, icon));
  EXPECT_FALSE(list.GetIcon(1, icon));
  EXPECT_EQ(icon.Handle_Get(), held);
  ASSERT_TRUE(list.GetIcon(0, icon));
  EXPECT_NE(icon.Handle_Get(), held);
  EXPECT_EQ(icon.Width_Get(), 16);
  EXPECT_EQ(icon.ResourceId_Get(), 0u);
}

// An icon number of the shell library means the group of that place in Windows' library (number 3
// is group 4, the closed folder), also where the library puts named groups in front and leaves
// groups out (Wine's does both: counting its groups made My Documents an arrow).
TEST(IconExtractor, ShellLibraryNumbersMeanWindowsGroups) {
  // Finds the library without loading it or adding a reference, so it must be loaded already and
  // is not freed here.
  HMODULE shell = GetModuleHandleW(L"shell32.dll");
  ASSERT_NE(shell, nullptr);
  // Index is the number a caller passes, group the resource id expected for it. The early ones
  // differ by one, but 126 means 235 and 129 means 238, so adding one is not enough.
  struct Case {
    const char* name;
    int index;
    int group;
  } cases[] = {{"file", 0, 1},           {"closed folder", 3, 4}, {"open folder", 4, 5},   {"my computer", 15, 16},
               {"recycle bin", 32, 33},   {"desktop", 34, 35},     {"my documents", 126, 235}, {"my videos", 129, 238}};
  for (const Case& c : cases) {
    for (bool small : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (small ? " small" : " big"));
      int size = small ? 16 : 32;
      Icon icon;
      Result r;
      IconExtractor::ExtractFromShellDll(r, c.index, icon, small);
      ASSERT_EQ(r.status, Result::StatusSuccess);
      // Loaded without LR_SHARED, so this reference icon belongs to the test and is destroyed
      // after the comparison.
      HICON group = static_cast<HICON>(LoadImageW(shell, MAKEINTRESOURCEW(c.group), IMAGE_ICON, size, size, 0));
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(Pixels(icon.Handle_Get(), size), Pixels(group, size));
      DestroyIcon(group);
    }
  }
  Icon folder, file;
  Result r;
  IconExtractor::ExtractFromShellDll(r, 3, folder, true);
  IconExtractor::ExtractFromShellDll(r, 0, file, true);
  // Guards the comparisons above: if drawing gave the same blank picture for each icon, they would
  // pass, but this one would not.
  EXPECT_NE(Pixels(folder.Handle_Get(), 16), Pixels(file.Handle_Get(), 16)) << "a folder is no page";
}

// The size a shell-library icon records (known from its slot, not measured) is the one its
// bitmaps have.
TEST(IconExtractor, ShellLibraryIconsRecordTheirSize) {
  for (int index : {0, 3, 28, 103}) {
    for (bool small : {true, false}) {
      SCOPED_TRACE(std::to_string(index) + (small ? " small" : " big"));
      Icon icon;
      Result r;
      IconExtractor::ExtractFromShellDll(r, index, icon, small);
      ASSERT_EQ(r.status, Result::StatusSuccess);
      ICONINFO info;
      ASSERT_TRUE(GetIconInfo(icon.Handle_Get(), &info));
      BITMAP bm;
      ASSERT_TRUE(GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm));
      EXPECT_EQ(icon.Width_Get(), bm.bmWidth);
      // An icon without a colour bitmap keeps both its masks in one bitmap, one above the other,
      // so a mask 64 high belongs to an icon of 32.
      EXPECT_EQ(icon.Height_Get(), info.hbmColor ? bm.bmHeight : bm.bmHeight / 2);
      if (info.hbmColor) DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
    }
  }
}

TEST(IconExtractor, ShellLibraryAndFiles) {
  Icon icon;
  Result r;
  IconExtractor::ExtractFromShellDll(r, 3, icon, true);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(icon.Width_Get(), 16);
  IconExtractor::ExtractFromShellDll(r, 3, icon, false);
  EXPECT_EQ(icon.Width_Get(), 32);
  // The icon still holds the 32 x 32 folder. A number past the end of the library must report an
  // error and also empty it.
  IconExtractor::ExtractFromShellDll(r, 100000, icon, true);
  EXPECT_EQ(Reason(r), L"IconExtractor::ExtractFromShellDll");
  EXPECT_TRUE(icon.IsEmpty());

  Icon small, big;
  IconExtractor::ExtractIconsFromFile(r, IconExtractor::ShellDllPath().Ptr(), 4, &small, &big, false);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_FALSE(small.IsEmpty() || big.IsEmpty());
  // Both icons are filled from the call before; a missing file has to leave them empty, not
  // showing the old picture.
  IconExtractor::ExtractIconsFromFile(r, L"C:\\nowhere\\missing.dll", 0, &small, &big, true);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_TRUE(small.IsEmpty() && big.IsEmpty());
  // The file does not matter here: without an icon to fill, the argument error is reported and not
  // a missing file.
  IconExtractor::ExtractIconsFromFile(r, L"x", 0, nullptr, nullptr, true);
  EXPECT_EQ(Reason(r), L"Invalid argument: IconExtractor::ExtractIconsFromFile: !iconSmall && !iconBig");

  // The name alone is enough, as no such file is made by the test: the icon is that of the type.
  IconExtractor::ExtractIconsForFile(r, L"notes.txt", &small, &big);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_FALSE(small.IsEmpty());
  EXPECT_EQ(small.Width_Get(), 16);
  IconExtractor::ExtractIconsForFile(r, L"notes.txt", nullptr, nullptr);
  EXPECT_EQ(Reason(r), L"Invalid argument: IconExtractor::ExtractIconsForFile: !iconSmall && !iconBig");
}

// A program's file shows its own first icon, as the shell shows it on Windows; Wine's shell gives
// every program the generic one. A name that names no file still gets the icon of its type.
TEST(IconExtractor, AProgramsFileGivesItsOwnIcon) {
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  std::wstring notepad = std::wstring(windows) + L"\\notepad.exe";
  // With index -1 and no arrays ExtractIconExW returns the number of icons in the file. The test
  // rests on the program having an icon of its own to compare.
  ASSERT_EQ(ExtractIconExW(notepad.c_str(), -1, nullptr, nullptr, 0), 1u) << "the program carries an icon";
  Icon small, big, generic, genericBig;
  Result r;
  IconExtractor::ExtractIconsForFile(r, notepad.c_str(), &small, &big);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  ASSERT_FALSE(small.IsEmpty() || big.IsEmpty());
  EXPECT_EQ(small.Width_Get(), 16);
  EXPECT_EQ(big.Width_Get(), 32);
  // Supplies the generic program icon in both sizes; the pictures taken from the real file must
  // differ from these.
  IconExtractor::ExtractIconsForFile(r, L"korv-no-such-program.exe", &generic, &genericBig);
  ASSERT_FALSE(generic.IsEmpty() || genericBig.IsEmpty()) << "a name without a file: its type's icon";
  EXPECT_FALSE(Pixels(small.Handle_Get(), 16) == Pixels(generic.Handle_Get(), 16)) << "not the generic program icon";
  EXPECT_FALSE(Pixels(big.Handle_Get(), 32) == Pixels(genericBig.Handle_Get(), 32)) << "not the generic program icon";
}

TEST(IconExtractor, ExtractIconPath) {
  // The rows show the rules. The last comma splits off the index, so "C:\a,b\tool.exe,5" gives 5,
  // while a comma at the very start belongs to the path. A program followed by arguments gives
  // index 1, a bare path 0. A quoted path needs something after its closing quote, and a quote
  // that is not closed is an error.
  struct Case {
    const wchar_t* text;
    bool ok;
    const wchar_t* path;
    int index;
    const wchar_t* reason;
  } cases[] = {
      {L"C:\\Apps\\tool.dll,-3", true, L"C:\\Apps\\tool.dll", -3, nullptr},
      {L"C:\\Apps\\tool.exe,2", true, L"C:\\Apps\\tool.exe", 2, nullptr},
      {L"C:\\a,b\\tool.exe,5", true, L"C:\\a,b\\tool.exe", 5, nullptr},
      {L",7", true, L",7", 0, nullptr},
      {L"\"C:\\Program Files\\Tool\\tool.exe\" \"%1\"", true, L"C:\\Program Files\\Tool\\tool.exe", 1, nullptr},
      {L"\"C:\\Apps\\tool.exe\",4", true, L"C:\\Apps\\tool.exe", 4, nullptr},
      {L"C:\\Apps\\tool.exe %1", true, L"C:\\Apps\\tool.exe", 1, nullptr},
      {L"C:\\Apps\\tool.ico", true, L"C:\\Apps\\tool.ico", 0, nullptr},
      {L"\"C:\\Apps\\tool.exe\"", false, L"", 0, L"Invalid argument: IconExtractor::ExtractIconPath: cmdStr"},
      {L"\"C:\\Apps\\tool.exe", false, L"", 0, L"Invalid argument: IconExtractor::ExtractIconPath: cmdStr"},
      {L"%SystemRoot%", false, L"", 0, L""},
      {L"", false, L"", 0, L""},
  };
  for (const Case& c : cases) {
    // Path and index start with values no case expects, so a failing call must be seen to reset
    // them to an empty path and 0.
    String path(L"old");
    int index = 99;
    Result r;
    IconExtractor::ExtractIconPath(r, c.text, path, index);
    std::string name = Narrow(c.text);
    EXPECT_EQ(r.status == Result::StatusSuccess, c.ok) << name;
    EXPECT_EQ(W(path), std::wstring(c.path)) << name;
    EXPECT_EQ(index, c.index) << name;
    // A null reason leaves the text unchecked; an empty one demands that the failure gives no
    // reason.
    if (c.reason) {
      EXPECT_EQ(Reason(r), std::wstring(c.reason)) << name;
    }
  }
}

// File types registered under HKEY_CLASSES_ROOT for the length of one test.
class FileTypes : public ::testing::Test {
protected:
  // Runs after a failed assertion as well, so the registry is cleared either way. Keys that are
  // already gone do no harm, since the result is not looked at.
  void TearDown() override {
    for (const std::wstring& key : _keys) RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
  }

  // Makes the extension's key, whose default value names the program id, and an empty key for that
  // id. Both are noted for TearDown, which removes whatever Key adds below them later.
  void Register(const wchar_t* extension, const wchar_t* programId) {
    Key(std::wstring(L".") + extension, nullptr, REG_SZ, programId);
    _keys.push_back(std::wstring(L".") + extension);
    _keys.push_back(programId);
    HKEY key;
    RegCreateKeyW(HKEY_CLASSES_ROOT, programId, &key);
    RegCloseKey(key);
  }
  // Creates the missing keys along the path and sets one value; a null name means the default
  // value. The size is in bytes and includes the terminator: "Apartment" takes 20. It notes
  // nothing for TearDown, so a path outside the registered types needs Forget.
  void Key(const std::wstring& path, const wchar_t* name, DWORD type, const wchar_t* value) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, path.c_str(), &key), ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  void Forget(const std::wstring& key) { _keys.push_back(key); }

  std::vector<std::wstring> _keys;
};

TEST_F(FileTypes, IconsOfRegisteredTypes) {
  std::wstring shell = IconExtractor::ShellDllPath().Text();
  Register(L"korvplain", L"Korv.Plain");
  Key(L"Korv.Plain\\DefaultIcon", nullptr, REG_SZ, (shell + L",4").c_str());
  Register(L"korvempty", L"Korv.Empty");
  // The type is known but names no icon, which counts as success with both icons empty.
  Key(L"Korv.Empty\\DefaultIcon", nullptr, REG_SZ, L"");
  Register(L"korvexpand", L"Korv.Expand");
  Key(L"Korv.Expand\\DefaultIcon", nullptr, REG_EXPAND_SZ, L"%SystemRoot%\\system32\\shell32.dll,4");
  Register(L"korvcommand", L"Korv.Command");
  // This type has no DefaultIcon, so the icons have to come from the program in its open command.
  Key(L"Korv.Command\\Shell\\Open\\Command", nullptr, REG_SZ, (L"\"" + shell + L"\" \"%1\"").c_str());
  Register(L"korvnotype", L"Korv.Missing");
  // The extension now points to a program id that does not exist; that too must be a success
  // without icons.
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Korv.Missing");

  // An icon handler of the test's own, registered as an in-process server beside the test.
  const wchar_t* handlerId = L"{6B0E3A52-94C1-4D2E-8A51-3C7F0A1B2D44}";
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring server(self);
  // Cuts the test program's path after its last backslash and puts the server's file name there,
  // so the server must lie in the same folder.
  server = server.substr(0, server.find_last_of(L'\\') + 1) + L"korv_iconhandler.dll";
  std::wstring clsidKey = std::wstring(L"CLSID\\") + handlerId;
  // The class key lies under CLSID, outside the registered types, so it has to be noted for
  // removal separately.
  Forget(clsidKey);
  Key(clsidKey + L"\\InprocServer32", nullptr, REG_SZ, server.c_str());
  Key(clsidKey + L"\\InprocServer32", L"ThreadingModel", REG_SZ, L"Apartment");
  Register(L"korvhandler", L"Korv.Handler");
  // The handler is found through this key: its default value is the class id, whose InprocServer32
  // names the library to load.
  Key(L"Korv.Handler\\shellex\\IconHandler", nullptr, REG_SZ, handlerId);

  // Success and icons are judged apart: korvempty and korvnotype succeed with none, and just the
  // unregistered extension is an error.
  struct Case {
    const wchar_t* extension;
    bool ok;
    bool icons;
  } cases[] = {
      {L"korvplain", true, true},  {L"korvempty", true, false},   {L"korvexpand", true, true},
      {L"korvcommand", true, true}, {L"korvnotype", true, false}, {L"korvhandler", true, true},
      {L"korvunknown", false, false},
  };
  for (const Case& c : cases) {
    std::string name = Narrow(c.extension);
    Icon small, big;
    ASSERT_TRUE(small.LoadAppIcon(16, 16));  // released first by the extraction
    Result r;
    IconExtractor::ExtractDefaultIconsForFile(r, c.extension, &small, &big);
    EXPECT_EQ(r.status == Result::StatusSuccess, c.ok) << name << ": " << testsupport::ReasonsText(r);
    EXPECT_EQ(!small.IsEmpty(), c.icons) << name;
    EXPECT_EQ(!big.IsEmpty(), c.icons) << name;
    if (c.icons) {
      EXPECT_EQ(small.Width_Get(), 16) << name;
      EXPECT_EQ(big.Width_Get(), 32) << name;
    }
  }

  // Unexpanded, the same location names no file: the expansion is what finds the icons.
  Icon small;
  Result r;
  IconExtractor::ExtractIconsFromFile(r, L"%SystemRoot%\\system32\\shell32.dll", 4, &small, nullptr, false);
  EXPECT_TRUE(small.IsEmpty());

  // The type is registered and has icons, so the error comes from the two null targets alone.
  IconExtractor::ExtractDefaultIconsForFile(r, L"korvplain", nullptr, nullptr);
  EXPECT_EQ(Reason(r), L"Invalid argument: IconExtractor::ExtractDefaultIconsForFile: !iconSmall && !iconBig");
}

TEST(IconExtractor, ShellItemsGiveTheirIcons) {
  InShellFolder desktop;
  ItemIdList item;
  // A fatal failure inside the helper leaves just the helper; this macro makes the test stop too,
  // so desktop and item are not used half made.
  ASSERT_NO_FATAL_FAILURE(testsupport::SystemFolderOfDesktop(desktop, item));
  Result r;
  // A full item list of the desktop: the folder's icons in both sizes.
  Icon small, big;
  IconExtractor::ExtractIconsByPidl(r, desktop, item, L"system32", &small, &big);
  EXPECT_EQ(r.status, Result::StatusSuccess) << testsupport::ReasonsText(r);
  EXPECT_FALSE(small.IsEmpty());
  EXPECT_FALSE(big.IsEmpty());

  // An item list that was not created is an argument error. The icons of the folder above are
  // still held at this point and must be emptied by the failing call.
  ItemIdList none;
  IconExtractor::ExtractIconsByPidl(r, desktop, none, L"x", &small, &big);
  EXPECT_EQ(Reason(r), L"Invalid argument: IconExtractor::ExtractIconsByPidl: !idl.IsCreated || (!iconSmall && !iconBig)");
  EXPECT_TRUE(small.IsEmpty() && big.IsEmpty());
}

}  // namespace

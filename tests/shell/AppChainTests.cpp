// The application bases fill their singleton slots in the fixed order and empty them in the
// order of their exits, without a main form; afterwards every slot is empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ProgramInfo.h"
#include "foundation/SpecFolderList.h"
#include "shell/KorvaneApp.h"

namespace {

// Splits on single spaces. The space added to the end flushes the last name, and empty pieces are
// skipped, so "A B" gives A, B and a doubled or trailing space adds nothing.
std::vector<std::wstring> Split(const wchar_t* list) {
  std::vector<std::wstring> names;
  std::wstring text(list), name;
  for (wchar_t c : text + L" ") {
    if (c == L' ') {
      if (!name.empty()) names.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  return names;
}

// The adjacent literals join into one string, so each line but the last must keep its trailing
// space; without it two names would merge and the expected count would drop by one. The names must
// match the text passed to the trace hook, in creation order.
const wchar_t InfraOrder[] =
    L"EnumExManager ThreadList HookManagerList MsgrManagerList TimerManager HandleWatcherManager "
    L"SystemWatcherManager DirectoryWatcherManager DirShellWatcherManager WinVersion SystemInfo FileSystem "
    L"SpecFolderList KeyList ShellNotifier SharedFoldersManager LocalizeManager FileTypesManager FileFormatManager "
    L"RarWrapper CryptManager ProcessesManager InternetManager ProgressHandlerManager DateTimeManager Logger";
const wchar_t ControlsOrder[] =
    L"ThemeWrapper ThemeDataList SystemCtrlInfo IconManager FontManager SharedImageCache ImageManager Theme "
    L"ResourceManager SkinManager WidgetManager ToolTipManager SharedDcList GdiPlusWrapper ListViewableManager";
// Spelled out because it is not the plain reverse of ControlsOrder: SkinManager goes before
// WidgetManager here, though it is also created before it.
const wchar_t ControlsExit[] =
    L"ListViewableManager GdiPlusWrapper SharedDcList ToolTipManager SkinManager WidgetManager ResourceManager "
    L"Theme ImageManager SharedImageCache FontManager IconManager SystemCtrlInfo ThemeDataList ThemeWrapper";
const wchar_t ApiOrder[] =
    L"AppInstanceList ApiSettings LangApi FolderCleaner FtpManager RootFolders ConfigurableManager FolderManager "
    L"FolderArchiveManager TempFilesManager";
const wchar_t GuiOrder[] =
    L"LangGui GuiResourceManager ResultManager FileImageLoader GuiImageManager FolderSelectionManager "
    L"FolderSelectableManager FolderBrowserManager MenuConfigManager GuiConfig OperTaskManager FolderSortableManager "
    L"GuiToolManager CmdManager GuiFolderManager ConfigStorage FolderPopupMenu FolderBrowsableManager "
    L"ToolsCtrlManager LayoutCtrlManager SearchInHistory SearchTextHistory FileNameFilterHistory FavoritesManager "
    L"FolderHotlistManager LastUsedHistoryManager ThumbnailManager TipsManager GuiProgressManager MulRenManager "
    L"FolderListViewManager";

// Takes its argument by value, so the caller's list keeps its order.
std::vector<std::wstring> Reversed(std::vector<std::wstring> v) { return {v.rbegin(), v.rend()}; }

void Append(std::vector<std::wstring>& to, const std::vector<std::wstring>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// The size check comes first because the loop indexes both lists by the same i. A failed ASSERT
// leaves only this helper and the test goes on. Positions are reported from 1.
void ExpectSame(const std::vector<std::wstring>& expected, const std::vector<std::wstring>& got, const char* what) {
  ASSERT_EQ(expected.size(), got.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(expected[i], got[i]) << what << " #" << i + 1;
}

// Records service names through the trace hook and compares them with the tables, first for Init
// and then for Exit.
TEST(AppChain, InitAndExitFollowTheTablesAndLeaveEverySlotEmpty) {
  std::vector<std::wstring> created, released;
  // One hook serves both directions: made picks the list that the name is added to.
  ServiceSlots::Trace() = [&](const wchar_t* name, bool made) { (made ? created : released).push_back(name); };
  KorvaneApp* app = new KorvaneApp();
  EXPECT_EQ(app, KorvaneApp::Instance());
  EXPECT_EQ(static_cast<InfraApp*>(app), InfraApp::Instance());
  EXPECT_EQ(static_cast<ControlsApp*>(app), ControlsApp::Instance());
  EXPECT_STREQ(L"Korvane", app->ProgramInfo_Get()->productName.Text());
  EXPECT_EQ(142, app->ProgramInfo_Get()->build);
  // Constructing the application makes no traced service; that is left to Init.
  EXPECT_TRUE(created.empty());

  app->Init();
  std::vector<std::wstring> expected = Split(InfraOrder);
  Append(expected, Split(ControlsOrder));
  // RegistryManager stands in none of the tables, so it is added by hand between the controls and
  // the API services. The full list is 26 + 15 + 1 + 10 + 31 = 83 names.
  expected.push_back(L"RegistryManager");
  Append(expected, Split(ApiOrder));
  Append(expected, Split(GuiOrder));
  ExpectSame(expected, created, "created");
  EXPECT_EQ(26, app->InfraSlots_Get().Count());
  EXPECT_EQ(10, app->ApiSlots_Get().Count());
  EXPECT_EQ(15, app->ControlsSlots_Get().Count());
  EXPECT_EQ(31, app->GuiSlots_Get().Count());
  // The special folders' paths, read ahead on a pool thread by the first Init, are the system's.
  SpecFolderList* special = SpecFolderList::Instance();
  ASSERT_NE(special, nullptr);
  // Must hold before the loop, which uses one index for both Folders and Table.
  ASSERT_EQ(SpecFolderList::TableCount, special->Folders.Count_Get());
  for (int i = 0; i < special->Folders.Count_Get(); ++i) {
    String path;
    Result ignored;
    GetSpecialFolderPath(ignored, path, SpecFolderList::Table[i].csidl);
    EXPECT_STREQ(path.Text(), special->Folders[i]->Path.Text()) << "special folder #" << i;
  }

  app->Exit();
  // Exit runs the groups backwards, GUI first and infrastructure last, each reversed except the
  // controls, which have their own list.
  expected = Reversed(Split(GuiOrder));
  Append(expected, Reversed(Split(ApiOrder)));
  expected.push_back(L"RegistryManager");
  Append(expected, Split(ControlsExit));
  Append(expected, Reversed(Split(InfraOrder)));
  ExpectSame(expected, released, "released");
  EXPECT_TRUE(app->InfraSlots_Get().AllEmpty());
  EXPECT_TRUE(app->ApiSlots_Get().AllEmpty());
  EXPECT_TRUE(app->ControlsSlots_Get().AllEmpty());
  EXPECT_TRUE(app->BaseSlots_Get().AllEmpty());
  EXPECT_TRUE(app->GuiSlots_Get().AllEmpty());

  // Releasing the object after Exit releases no service.
  size_t after = released.size();
  app->ReleaseRef();
  EXPECT_EQ(after, released.size());
  EXPECT_EQ(nullptr, InfraApp::Instance());
  EXPECT_EQ(nullptr, ControlsApp::Instance());
  // The hook captures this test's local vectors by reference, so it is cleared before they go out
  // of scope.
  ServiceSlots::Trace() = nullptr;
}

TEST(AppChain, AnInitRunTwiceReplacesWhatTheSlotsHold) {
  KorvaneApp* app = new KorvaneApp();
  // Runs before the hook is set, so its creations are not recorded. The qualified name calls the
  // infrastructure base's Init alone, without virtual dispatch.
  app->InfraApp::Init();
  std::vector<std::wstring> created, released;
  ServiceSlots::Trace() = [&](const wchar_t* name, bool made) { (made ? created : released).push_back(name); };
  app->InfraApp::Init();
  ServiceSlots::Trace() = nullptr;
  // Each slot drops its service before its new one is made, so no singleton is made twice.
  EXPECT_EQ(26u, created.size());
  // The releases come in creation order, not reversed as in Exit, because the slots are replaced
  // one after another.
  EXPECT_EQ(created, released);
  app->ReleaseRef();
}

}  // namespace

// Configured toolbars: the XML of bars and entries, Assign, Rebuild keeping, moving, creating and
// dropping items, buttons following the commands' states, clicks raising commands with their
// parameters, program buttons run with dropped files by a full path only, one file dropped between
// buttons becoming a program entry, and a screenshot of configured bars docked in a frame.
#include <windows.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "controls/commands/CmdList.h"
#include "controls/commands/Command.h"
#include "controls/commands/FolderBrowserHistory.h"
#include "controls/commands/GuiToolbar.h"
#include "folders/FolderFd.h"
#include "folders/FolderPath.h"
#include "folders/images/FileImageLoader.h"
#include "folders/images/GuiImageManager.h"
#include "controls/docking/FrameDockContainer.h"
#include "foundation/ProgramPath.h"
#include "foundation/XmlNode.h"
#include "foundation/Holder.h"
#include "gui/DragDropArgs.h"
#include "gui/draw/DC.h"
#include "gui/draw/SkinManager.h"
#include "support/Pump.h"
#include "support/PumpUntilIdle.h"
#include "support/Screenshot.h"
#include "tests/controls/DockTestSupport.h"

using namespace wintest;
using docktest::Make;
using docktest::SaveFormFromScreen;

namespace {

// Turns wide text into UTF-8 so that a failed expectation prints readably. The length -1 has the
// conversion copy the terminator too, so the buffer can be returned as a C string.
std::string Narrow(const wchar_t* text) {
  char buffer[2048] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof(buffer), nullptr, nullptr);
  return buffer;
}

// The entries of a config as text: command names, "|" for a separator.
std::string Entries(ToolbarConfig* config) {
  std::string s;
  for (int i = 0; i < config->Count_Get(); ++i) {
    ToolItemConfig* item = config->Item_Get(i);
    if (!s.empty()) s += " ";
    // An entry that is neither command nor separator shows as the number of its empty command, so
    // Copy, a separator and a bare entry read "37 | 0".
    s += item->IsSeparator_Get() ? "|" : std::to_string(static_cast<int>(item->CmdType_Get()));
  }
  return s;
}

typedef std::vector<std::pair<const wchar_t*, const wchar_t*>> Attributes;

// A "Toolbar" element with its attributes and, when items is not null, an "Items" element holding
// one child per entry (named by its first attribute pair's value when the name is "name").
XmlNode* Element(XmlNode* parent, const wchar_t* name, const Attributes& attributes) {
  // Adds just one element. The caller passes the returned node as the next parent to hang an
  // "Items" element and its entries beneath it.
  XmlNode* node = XmlNode::AddNode(parent->children, name);
  for (const auto& a : attributes) XmlNode::SetAttribute(node->attributes, a.first, a.second);
  return node;
}

// Each case reads a hand-built tree into a new config that still holds its default entries, so the
// test can tell entries that were replaced from entries left alone. The second half writes a
// config and reads it into another one.
TEST(ToolbarConfigTest, XmlCases) {
  struct Case {
    const char* name;
    Attributes bar;
    // Tells a missing "Items" element apart from one that is there but empty; the defaults stay in
    // both cases.
    bool withItems;
    std::vector<std::pair<const wchar_t*, Attributes>> items;
    DockSide side;
    std::string entries;  // empty: the defaults stay
    bool visible;
  };
  // Taken from a new config instead of being spelled out, so a change to the default entries does
  // not break the cases.
  const std::string defaults = Entries(Make<ToolbarConfig>().Get());
  // In the third case Copy beats its separator flag and gives 37, "TRUE" in capitals still makes a
  // separator, the "Other" element adds nothing and the bare "Item" gives 0. In the fourth the
  // version stops the whole read, so the side stays Top although the XML says Left.
  const std::vector<Case> cases = {
    {"empty Items keeps the defaults", {{L"Version", L"3"}, {L"Side", L"Left"}}, true, {}, DockSideLeft, "", true},
    {"unknown side reads Top", {{L"Version", L"3"}, {L"Side", L"Middle"}, {L"IsVisible", L"false"}}, false, {},
     DockSideTop, "", false},
    {"command wins over separator", {{L"Version", L"3"}, {L"Side", L"Bottom"}}, true,
     {{L"Item", {{L"CmdType", L"Copy"}, {L"IsSeparator", L"True"}}}, {L"Item", {{L"IsSeparator", L"TRUE"}}},
      {L"Other", {}}, {L"Item", {}}},
     DockSideBottom, "37 | 0", true},
    {"another version is not read", {{L"Version", L"2"}, {L"Side", L"Left"}}, true, {{L"Item", {}}}, DockSideTop,
     "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<ToolbarConfig> config = Make<ToolbarConfig>();
    Holder<XmlNode> root;
    XmlNode* element = Element(root, L"Toolbar", c.bar);
    if (c.withItems) {
      XmlNode* items = Element(element, L"Items", {});
      for (const auto& item : c.items) Element(items, item.first, item.second);
    }
    config->ReadXml(element);
    EXPECT_EQ(config->Side_Get(), c.side);
    EXPECT_EQ(config->IsVisible_Get(), c.visible);
    EXPECT_EQ(Entries(config), c.entries.empty() ? defaults : c.entries);
  }
  // Written and read back.
  RefPtr<ToolbarConfig> config = Make<ToolbarConfig>();
  config->Side_Set(DockSideRight);
  config->Description_Set(L"QuickLaunch");
  // Goes in front of the default entries and moves them up by one, which is why the entry read
  // back is looked for at place 0.
  ToolItemConfig* run = config->InsertCommand(0, CmdType::Execute);
  run->Params_Set(L"Notepad.exe");
  run->Tooltip_Set(L"Editor");
  run->IsVisible_Set(false);
  run->IconPath_Get()->FilePath_Set(L"C:\\icons.dll");
  run->IconPath_Get()->IconIndex_Set(3);
  Holder<XmlNode> root;
  XmlNode* element = Element(root, L"Toolbar", {});
  config->WriteXml(element);
  RefPtr<ToolbarConfig> back = Make<ToolbarConfig>();
  // A new config starts with the same defaults that were just written. Clearing them first means
  // that matching entries can only have come from the XML.
  back->ClearChildren();
  back->ReadXml(element);
  EXPECT_EQ(back->Side_Get(), DockSideRight);
  EXPECT_TRUE(back->Description_Get().Equals(L"QuickLaunch"));
  EXPECT_EQ(Entries(back), Entries(config));
  ToolItemConfig* read = back->Item_Get(0);
  EXPECT_TRUE(read->Params_Get().Equals(L"Notepad.exe"));
  EXPECT_TRUE(read->Tooltip_Get().Equals(L"Editor"));
  EXPECT_FALSE(read->IsVisible_Get());
  EXPECT_TRUE(read->IconPath_Get()->FilePath_Get().Equals(L"C:\\icons.dll"));
  EXPECT_EQ(read->IconPath_Get()->IconIndex_Get(), 3);
  // A separator entry writes IsSeparator, a command none.
  XmlNode* items = XmlNode::FindItem(element->children, L"Items");
  // The fatal check ends the test before a null "Items" node is used below.
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(XmlNode::FindItem(items->children[0]->attributes, L"IsSeparator"), nullptr);
  // Place 2 is the second default entry, moved up by the inserted program entry. The check
  // therefore depends on the defaults having a separator there.
  EXPECT_NE(XmlNode::FindItem(items->children[2]->attributes, L"IsSeparator"), nullptr);
}

// Assigns twice into the same target: first over the default entries, then over the two entries
// left by the first call. The second call has to bring it from two entries to four.
TEST(ToolbarConfigTest, AssignReshapesTheEntries) {
  RefPtr<ToolbarConfig> source = Make<ToolbarConfig>();
  source->ClearChildren();
  source->InsertCommand(0, CmdType::Refresh);
  source->InsertSeparator(1);
  source->Item_Get(0)->Params_Set(L"p");
  source->Side_Set(DockSideLeft);
  source->Description_Set(L"Mine");
  RefPtr<ToolbarConfig> target = Make<ToolbarConfig>();
  target->Assign(*source);
  EXPECT_EQ(Entries(target), Entries(source));
  EXPECT_TRUE(target->Item_Get(0)->Params_Get().Equals(L"p"));
  EXPECT_EQ(target->Side_Get(), DockSideLeft);
  source->InsertCommand(2, CmdType::Copy);
  source->InsertCommand(3, CmdType::Move);
  target->Assign(*source);
  EXPECT_EQ(Entries(target), Entries(source));
  // A value that is none of the sides falls back to Top; the side was Left before, so the change
  // is visible.
  target->Side_Set(static_cast<DockSide>(0));
  EXPECT_EQ(target->Side_Get(), DockSideTop);
}

// A program button's name in the toolbar editor: the file name of what its text names.
TEST(ProgramPathTest, ProgramNameIsTheFileNameWithoutFolderQuotesOrArguments) {
  const struct {
    const wchar_t* text;
    const char* name;
  } cases[] = {
      {L"Notepad.exe", "Notepad.exe"},
      {L"cmd.exe", "cmd.exe"},
      {L"C:\\Tools\\korv-nowhere.exe", "korv-nowhere.exe"},
      {L"\"C:\\Program Files\\App\\app.exe\" /n", "app.exe"},
      {L"", ""},
  };
  for (const auto& c : cases) {
    // An empty name is compared as an empty string directly, without converting its text.
    String name = ProgramName(c.text);
    EXPECT_EQ(name.IsEmpty() ? std::string() : Narrow(name.Text()), c.name) << Narrow(c.text);
  }
}

// Walks a bare name through the Windows folder and the system folder, then a quoted path, and last
// a name that exists nowhere.
TEST(ProgramPathTest, ResolvedByFullPathOnly) {
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  String path;
  ASSERT_TRUE(ResolveProgramPath(L"Notepad.exe", path));
  EXPECT_EQ(Narrow(path.Text()), Narrow((std::wstring(windows) + L"\\Notepad.exe").c_str()));
  EXPECT_TRUE(ResolveProgramPath(L"cmd.exe", path));  // the system folder
  std::wstring quoted = L"\"" + std::wstring(windows) + L"\\notepad.exe";
  EXPECT_TRUE(ResolveProgramPath(quoted.c_str(), path));
  // The first character being the drive letter shows that the quotes were taken off the result.
  EXPECT_EQ(path.Text()[0], windows[0]);
  Result found;
  // A failed search reports an error status and hands the text back as it was given, so the caller
  // still has a name to show.
  FindProgram(found, L"korv-found-nowhere.exe", path);
  EXPECT_EQ(found.status, Result::StatusError);
  EXPECT_TRUE(path.Equals(L"korv-found-nowhere.exe"));
  Strings files;
  files.Add(L"C:\\");
  files.Add(L"C:\\a b\\c.txt");
  EXPECT_EQ(Narrow(QuoteArguments(files).Text()), "\"C:\\\\\" \"C:\\a b\\c.txt\"");
  EXPECT_TRUE(IsAbsoluteFilePath(L"\\\\server\\share"));
  EXPECT_FALSE(IsAbsoluteFilePath(L"relative\\x"));
  // A drive letter without a backslash is relative to the current folder of that drive, so it does
  // not count as absolute.
  EXPECT_FALSE(IsAbsoluteFilePath(L"C:x"));
}

// Gives each test a visible form with one bar on top, a command list and an empty config. The
// tests edit the config, call Rebuild and compare the bar's items with the entries.
class GuiToolbarTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The first list made is the main one the bars find their commands in.
    commands.Attach(new CmdList());
    // If a list from elsewhere were still the main one, the bar would follow commands the test
    // never touches. A fatal failure in SetUp also keeps the test body from running.
    ASSERT_EQ(CmdList::Instance(), commands.Get());
    form = Make<LogForm>();
    // The bounds are edges, not sizes: 100 to 700 makes the form 600 wide, the width the bar gets
    // below.
    form->SetBounds(100, 100, 700, 200);
    form->SetVisible(true);
    bar = Make<GuiToolbar>();
    bar->Side = DockSideTop;
    bar->Parent_Set(form);
    bar->SetBounds(0, 0, 600, 30);
    bar->SetVisible(true);
    config = Make<ToolbarConfig>();
    // A new config comes with default entries; without them the places in the tests start at 0.
    config->ClearChildren();
  }
  void TearDown() override { form->SetVisible(false); }
  // The entry of each item, as its place in the config ("?" for none).
  std::string Items() {
    std::string s;
    for (int i = 0; i < bar->Count_Get(); ++i) {
      ToolItem* item = bar->Item_Get(i);
      if (!s.empty()) s += " ";
      // Looks the entry up by identity, so the text shows which entry each item belongs to and not
      // just how many there are. "0 |1 2" is a button, a separator and a button in config order.
      int at = config->IndexOf(GuiToolbar::EntryOf(item));
      s += (dynamic_cast<ToolSeparator*>(item) ? "|" : "") + (at < 0 ? std::string("?") : std::to_string(at));
      // Checked on each call, so a Rebuild that moves items without renumbering them fails here as
      // well.
      EXPECT_EQ(item->Index, i);
    }
    return s;
  }
  // Null when the item is not a button, so callers pass only places that hold one.
  ToolButton* Button(int i) { return dynamic_cast<ToolButton*>(bar->Item_Get(i)); }

  // Members are destroyed in reverse order, so this reference to the commands is given up last,
  // after those to the bar and the config.
  RefPtr<CmdList> commands;
  RefPtr<LogForm> form;
  RefPtr<GuiToolbar> bar;
  RefPtr<ToolbarConfig> config;
};

TEST_F(GuiToolbarTest, RebuildKeepsMovesCreatesAndDrops) {
  ToolItemConfig* refresh = config->InsertCommand(0, CmdType::Refresh);
  ToolItemConfig* line = config->InsertSeparator(1);
  config->InsertCommand(2, CmdType::GotoPrevDir);
  bar->Rebuild(config);
  EXPECT_EQ(Items(), "0 |1 2");
  // Remembered as a pointer to show later that Rebuild moved this very item instead of making a
  // new one for the entry.
  ToolItem* kept = bar->Item_Get(0);
  EXPECT_TRUE(Button(2)->HasDropDown_Get());
  EXPECT_FALSE(Button(0)->HasDropDown_Get());
  // Move the first entry last, turn the separator into a command, add one in front.
  config->RemoveChild(refresh);
  RefPtr<ToolItemConfig> moved(refresh);
  (void)moved;
  config->InsertChild(config->Count_Get(), refresh);
  line->IsSeparator_Set(false);
  line->CmdType_Set(CmdType::Copy);
  config->InsertCommand(0, CmdType::Move);
  bar->Rebuild(config);
  // The config now holds Move, the former separator as Copy, GotoPrevDir and Refresh. No "|" is
  // left because the entry that changed its kind got a button, and the kept Refresh item went from
  // place 0 to 3.
  EXPECT_EQ(Items(), "0 1 2 3");
  EXPECT_EQ(bar->Item_Get(3), kept);
  EXPECT_EQ(bar->Count_Get(), 4);  // the separator of the old kind is gone
  // Fewer entries drop items from the end.
  while (config->Count_Get() > 1) config->RemoveChild(config->Item_Get(config->Count_Get() - 1));
  bar->Rebuild(config);
  EXPECT_EQ(Items(), "0");
}

TEST_F(GuiToolbarTest, ButtonsFollowTheCommandsAndRaiseThemWithParams) {
  CmdList* list = CmdList::Instance();
  ASSERT_NE(list, nullptr);
  ToolItemConfig* copy = config->InsertCommand(0, CmdType::Copy);
  copy->Params_Set(L"with params");
  config->InsertItem(1);  // neither command nor separator
  // With an empty tip of its own the button falls back to the command's hint, which is checked
  // below. The program button shows its program text instead.
  copy->Tooltip_Set(L"");
  ToolItemConfig* run = config->InsertCommand(2, CmdType::Execute);
  run->Params_Set(L"Notepad.exe");
  bar->Rebuild(config);
  Command* command = list->FindById(CmdType::Copy);
  EXPECT_TRUE(Button(0)->IsEnabled());
  EXPECT_FALSE(Button(1)->IsEnabled());
  EXPECT_TRUE(Button(1)->Image_Get().IsEmpty());
  EXPECT_TRUE(Button(1)->ToolTip_Get().IsEmpty());
  EXPECT_TRUE(Button(2)->ToolTip_Get().Equals(L"Notepad.exe"));
  EXPECT_TRUE(Button(0)->ToolTip_Get().Equals(command->Hint_Get().Text()));
  // Without the file icons the program button shows the command's image.
  EXPECT_EQ(Button(2)->Image_Get().Index_Get(), list->FindById(CmdType::Execute)->Image_Get().Index_Get());
  command->Enabled_Set(false);
  command->Checked_Set(true);
  // The queue is pumped between changing the command and looking at the button, so that a posted
  // update can arrive first.
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_FALSE(Button(0)->IsEnabled());
  EXPECT_TRUE(Button(0)->Checked_Get());
  command->Enabled_Set(true);
  command->Checked_Set(false);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_TRUE(Button(0)->IsEnabled());

  struct Raised : Object {
    std::vector<std::string> seen;
    void On(Object*&, CommandArgs& args) {
      // Joins id and parameters into one string, so a single comparison covers the number of
      // calls, their order and what they carried.
      seen.push_back(std::to_string(static_cast<int>(args.Command->Id_Get())) + ":" + Narrow(args.Params.Text()));
    }
  };
  RefPtr<Raised> raised = Make<Raised>();
  list->CommandInvoked.Bind(raised.Get(), &Raised::On);
  bar->OnButtonClick(Button(0));
  // This button's entry has no command, so the click must leave the record with the one Copy line.
  bar->OnButtonClick(Button(1));
  // No folder browser: the history drop-down falls through to a plain click.
  EXPECT_EQ(raised->seen, std::vector<std::string>{"37:with params"});
  // The list belongs to the fixture and outlives this local reference, so the handler is taken off
  // before the test body ends.
  list->CommandInvoked.Unbind(raised.Get());
}

// Making the loader and the image manager is what sets this test apart from the one before, where
// the program button had to make do with the command's image.
TEST_F(GuiToolbarTest, AProgramButtonShowsTheProgramsIcon) {
  RefPtr<FileImageLoader> loader;
  loader.Attach(new FileImageLoader());
  RefPtr<GuiImageManager> icons;
  icons.Attach(new GuiImageManager());
  ToolItemConfig* run = config->InsertCommand(0, CmdType::Execute);
  run->Params_Set(L"Notepad.exe");
  bar->Rebuild(config);
  ToolButton* button = Button(0);
  GuiFolderPtr* handle = dynamic_cast<GuiFolderPtr*>(button->FolderRef.Get());
  ASSERT_NE(handle, nullptr);
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  std::wstring expected = std::wstring(windows) + L"\\notepad.exe";
  // Compared without regard to case, because the entry says "Notepad.exe" and the expected path
  // "notepad.exe", which name the same file on Windows.
  EXPECT_EQ(_wcsicmp(GetFolderPathText(handle->Folder_Get(), true, false).Text(), expected.c_str()), 0);
  // The file's own icon arrives later through the handle's callback.
  SharedImage* extracted = nullptr;
  // The loader returns null until the icon has been extracted, so the lookup is repeated while
  // messages are pumped. The pump after it lets the callback put the image on the button.
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    extracted = loader->FileImage_Get(FolderFd::FilePath_Get(handle->Folder_Get()).Text(), true);
    return extracted != nullptr;
  }));
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(extracted->IsEmpty()) << "Wine has an icon for notepad.exe";
  if (!extracted->IsEmpty()) {
    EXPECT_EQ(button->Image_Get().List_Get(), extracted->List_Get());
    EXPECT_EQ(button->Image_Get().Index_Get(), extracted->Index_Get());
  }
  EXPECT_FALSE(button->Image_Get().IsEmpty());
  EXPECT_TRUE(button->IconSource.Equals(L"Notepad.exe"));
  // The same text again keeps the icon; a command entry drops the handle.
  bar->UpdateButtons();
  // The same handle pointer shows that unchanged text does not start a new icon request.
  EXPECT_EQ(button->FolderRef.Get(), handle);
  run->Params_Set(L"");
  bar->UpdateButtons();
  EXPECT_EQ(button->FolderRef.Get(), nullptr);
}

// A folder browser with a back history of paths; the toolbar finds it through the registry.
class FakeBrowser : public Object, public IFolderBrowserHistory {
public:
  int HistoryCount_Get(bool back) override { return back ? static_cast<int>(history.size()) : 0; }
  // No folder objects here, so a menu entry has only its text to go by.
  FolderBase* HistoryFolder_Get(bool, int) override { return nullptr; }
  String HistoryText_Get(bool, int index) override { return String(history[index].c_str()); }
  // Forward entries are stored as negative numbers, so forward 0 becomes -1 and cannot be mistaken
  // for back 0.
  void OpenHistoryEntry(bool back, int index) override { opened.push_back(back ? index : -1 - index); }
  std::vector<std::wstring> history;
  std::vector<int> opened;
};

// What runs inside the menu's own loop: a change of the browser, then the keys that choose an
// entry.
struct MenuScript {
  std::function<void()> change;
  int downs = 0;
  HWND owner = nullptr;
  bool ran = false;
};
// A timer callback gets no pointer of its own, so the running case is passed through this global.
// It is null whenever no menu is being driven.
MenuScript* script = nullptr;

// Runs from the menu's message loop while ShowDropDown is still waiting. It stops its timer first
// so that it fires once, then changes the browser, and only then posts the keys, so the choice is
// made against the changed state.
void CALLBACK MenuTick(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (!script || script->ran) return;
  script->ran = true;
  if (script->change) script->change();
  for (int i = 0; i < script->downs; ++i) PostMessageW(script->owner, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(script->owner, WM_KEYDOWN, VK_RETURN, 0);
}

// An id instead of a pointer, so the toolbar can look the browser up again after the menu without
// anyone holding on to it.
ObjectId activeBrowser;
IFolderBrowserHistory* ActiveBrowser() { return ObjectIndex::Find<IFolderBrowserHistory>(activeBrowser); }

TEST_F(GuiToolbarTest, HistoryMenuChecksTheBrowserAgainAfterTheMenu) {
  FolderBrowserHistory::Active = ActiveBrowser;
  config->InsertCommand(0, CmdType::GotoPrevDir);
  bar->Rebuild(config);
  ToolButton* back = Button(0);
  ASSERT_TRUE(back->HasDropDown_Get());
  struct Case {
    const char* name;
    int downs;
    int shrinkTo;      // -1: the history stays
    bool dropBrowser;  // the browser goes while the menu is open
    std::vector<int> opened;
  };
  // The first Down selects entry 0, so two of them and Return choose index 1. With the history cut
  // to one entry that index no longer exists, and with the browser gone nothing is left to open it
  // in; both must open nothing.
  const Case cases[] = {
    {"the second entry", 2, -1, false, {1}},
    {"the history shrank meanwhile", 2, 1, false, {}},
    {"the browser went meanwhile", 1, -1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<FakeBrowser> browser = Make<FakeBrowser>();
    browser->history = {L"C:\\one", L"C:\\two", L"C:\\three"};
    activeBrowser = browser->ObjectId_Get();
    FakeBrowser* watched = browser.Get();
    std::vector<int> opened;
    MenuScript run;
    run.downs = c.downs;
    run.owner = bar->Handle_Get();
    run.change = [&] {
      if (c.shrinkTo >= 0) watched->history.resize(c.shrinkTo);
      if (c.dropBrowser) browser = RefPtr<FakeBrowser>();
    };
    script = &run;
    // Set before the menu is shown, since ShowDropDown does not return until the menu closes.
    SetTimer(nullptr, 0, 50, MenuTick);
    bar->ShowDropDown(back);
    script = nullptr;
    EXPECT_TRUE(run.ran);
    // When the case released the browser there is no record to read and the list stays empty; what
    // counts then is that ShowDropDown comes back without the browser.
    if (browser.Get()) opened = browser->opened;
    EXPECT_EQ(opened, c.opened);
  }
  // No active browser: no menu, the plain click.
  activeBrowser = ObjectId();
  bar->ShowDropDown(back);
  // The hook is shared by the whole process, so it is cleared before other tests build their bars.
  FolderBrowserHistory::Active = nullptr;
}

// Adds a program button for a helper that lies next to the test executable, and a Refresh button
// behind it as a target that is not a program.
class ProgramDropTest : public GuiToolbarTest {
protected:
  void SetUp() override {
    GuiToolbarTest::SetUp();
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    folder.resize(folder.rfind(L'\\') + 1);
    program = folder + L"korv_argwriter.EXE";
    output = folder + L"argwriter-out.txt";
    // The tests take the file's existence as the sign that the program ran, so one left from an
    // earlier run has to go first.
    DeleteFileW(output.c_str());
    // A started process inherits the environment, which is how the helper learns where to write.
    SetEnvironmentVariableW(L"KORV_ARGS_OUT", output.c_str());
    ToolItemConfig* run = config->InsertCommand(0, CmdType::Execute);
    run->Params_Set(program.c_str());
    config->InsertCommand(1, CmdType::Refresh);
    bar->Rebuild(config);
    // Drag works out its points from the items' bounds, so they must be laid out before the first
    // drop.
    bar->DoLayout();
  }
  // A drag notification at an offset into item i.
  void Drag(DragDropArgs& args, int kind, int i, int offset, std::initializer_list<const wchar_t*> files) {
    args.Kind = kind;
    args.Format = DragDropArgs::FormatFiles;
    for (const wchar_t* f : files) args.Files.Add(f);
    RECT b = bar->Item_Get(i)->GetBounds();
    // The notification carries screen coordinates. In these tests offset 10 lands on the button
    // itself, 1 counts as the gap before it and 20 as the gap after it.
    POINT s = bar->ClientToScreen(b.left + offset, b.top + 5);
    args.X = s.x;
    args.Y = s.y;
  }
  std::wstring program;
  std::wstring output;
};

TEST_F(ProgramDropTest, TwoFilesRunTheProgramWithEachPathOneArgument) {
  DragDropArgs over;
  Drag(over, DragDropArgs::DragOver, 0, 10, {L"C:\\", L"C:\\a folder\\b c.txt"});
  bar->OnDragDrop(over);
  EXPECT_EQ(over.Effect, DROPEFFECT_LINK);
  DragDropArgs drop;
  Drag(drop, DragDropArgs::Drop, 0, 10, {L"C:\\", L"C:\\a folder\\b c.txt"});
  bar->OnDragDrop(drop);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return GetFileAttributesW(output.c_str()) != INVALID_FILE_ATTRIBUTES; }));
  std::ifstream in(output.c_str());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "C:\\\nC:\\a folder\\b c.txt\n");
  EXPECT_EQ(config->Count_Get(), 2);
  // Closed before the delete, because Windows may refuse to delete a file that is still open.
  in.close();
  DeleteFileW(output.c_str());
}

TEST_F(ProgramDropTest, RefusedDrops) {
  struct Case {
    const char* name;
    const wchar_t* params;
    std::vector<const wchar_t*> files;
  };
  const Case cases[] = {
    {"a bare name found nowhere", L"korv-found-nowhere.exe", {L"C:\\x.txt"}},
    {"a relative dropped path", nullptr, {L"relative.txt"}},
    {"an entry that is no path", nullptr, {L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.params) config->Item_Get(0)->Params_Set(c.params);
    DragDropArgs drop;
  Drag(drop, DragDropArgs::Drop, 0, 10, {});
    // Added here because Drag takes an initializer list, which cannot be made from the case's
    // vector.
    for (const wchar_t* f : c.files) drop.Files.Add(f);
    bar->OnDragDrop(drop);
    EXPECT_EQ(drop.Effect, 0);
  }
  testsupport::PumpUntilIdle();
  // SetUp deleted the file, so its absence after the pump shows that no refused drop started the
  // helper.
  EXPECT_EQ(GetFileAttributesW(output.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ProgramDropTest, OneFileBetweenButtonsAddsAProgramEntry) {
  // Two files between buttons: nothing.
  DragDropArgs two;
  Drag(two, DragDropArgs::Drop, 1, 1, {L"C:\\a.exe", L"C:\\b.exe"});
  bar->OnDragDrop(two);
  EXPECT_EQ(config->Count_Get(), 2);
  DragDropArgs one;
  // The gap before item 1 lies between the two buttons, so the new entry takes place 1 and Refresh
  // moves to 2.
  Drag(one, DragDropArgs::Drop, 1, 1, {L"C:\\tools\\viewer.exe"});
  bar->OnDragDrop(one);
  EXPECT_EQ(one.Effect, DROPEFFECT_LINK);
  ASSERT_EQ(config->Count_Get(), 3);
  EXPECT_EQ(config->Item_Get(1)->CmdType_Get(), CmdType::Execute);
  EXPECT_TRUE(config->Item_Get(1)->Params_Get().Equals(L"C:\\tools\\viewer.exe"));
  DragDropArgs after;
  // The bar has not been rebuilt, so its item 1 is still the Refresh button, whose entry is now at
  // 2. A drop behind it goes in at 3, the end.
  Drag(after, DragDropArgs::Drop, 1, 20, {L"C:\\last.exe"});
  bar->OnDragDrop(after);
  ASSERT_EQ(config->Count_Get(), 4);
  EXPECT_TRUE(config->Item_Get(3)->Params_Get().Equals(L"C:\\last.exe"));
  bar->Rebuild(config);
  EXPECT_EQ(bar->Count_Get(), 4);
}

// Sets the skin, builds a frame with three docked bars, waits for the program icons, then shows
// the form and saves the picture. The skin comes first so that the controls are made under it.
void ShootConfiguredBars(const wchar_t* skinName, const wchar_t* picture) {
  SkinManager::Instance()->SetCurrentSkin(SkinManager::Instance()->FindSkin(skinName));
  testsupport::PumpUntilIdle();
  RefPtr<CmdList> commands;
  commands.Attach(new CmdList());
  RefPtr<FileImageLoader> loader;
  loader.Attach(new FileImageLoader());
  RefPtr<GuiImageManager> icons;
  icons.Attach(new GuiImageManager());
  RefPtr<LogForm> form = Make<LogForm>();
  form->SetBounds(40, 40, 40 + 760, 40 + 320);
  form->BackgroundFill = true;
  RefPtr<FrameDockContainer> container = Make<FrameDockContainer>();
  container->Parent_Set(form);
  container->SetBounds(0, 0, 760, 320);
  container->SetVisible(true);
  container->Middle_Get()->BackgroundFill = true;

  // The three bars of a new configuration: two file bars on top, the quick launch bar on the left.
  std::vector<RefPtr<ToolbarConfig>> configs;
  std::vector<RefPtr<GuiToolbar>> bars;
  // Builds one bar from its lists, where None among the ids stands for a separator and the
  // programs follow as Execute entries. Config and bar are also put into the vectors, which hold
  // them until the function ends.
  auto add = [&](DockSide side, const std::vector<CmdType>& ids, const std::vector<const wchar_t*>& programs) {
    RefPtr<ToolbarConfig> config = Make<ToolbarConfig>();
    config->ClearChildren();
    config->Side_Set(side);
    for (CmdType id : ids) {
      if (id == CmdType::None) config->InsertSeparator(config->Count_Get());
      else config->InsertCommand(config->Count_Get(), id);
    }
    for (const wchar_t* p : programs) config->InsertCommand(config->Count_Get(), CmdType::Execute)->Params_Set(p);
    RefPtr<GuiToolbar> bar = Make<GuiToolbar>();
    FrameSideDocker* docker = container->Docker_Get(side);
    docker->InsertCtrl(docker->Count_Get(), bar);
    bar->Rebuild(config);
    configs.push_back(config);
    bars.push_back(bar);
  };
  add(DockSideTop, {CmdType::Refresh, CmdType::None, CmdType::Copy, CmdType::Move, CmdType::DelToBin,
                    CmdType::DelDirectly, CmdType::Rename, CmdType::NewDirectory, CmdType::Edit, CmdType::Pack,
                    CmdType::Unpack, CmdType::None, CmdType::GotoPrevDir, CmdType::GotoNextDir}, {});
  add(DockSideTop, {CmdType::FileViewList, CmdType::FileViewDetails, CmdType::FileViewIcons, CmdType::None,
                    CmdType::FileSortByName, CmdType::FileSortByExt, CmdType::None, CmdType::FileBrowser,
                    CmdType::Favorites, CmdType::History, CmdType::Search}, {});
  add(DockSideLeft, {}, {L"Notepad.exe", L"cmd.exe", L"regedit.exe"});
  // One checked and one disabled command, so that the picture shows these two states next to the
  // normal buttons.
  commands->FindById(CmdType::FileViewDetails)->Checked_Set(true);
  commands->FindById(CmdType::Unpack)->Enabled_Set(false);
  // The quick launch bar shows the programs' own icons once they are extracted.
  GuiToolbar* quick = bars.back().Get();
  EXPECT_TRUE(testsupport::PumpUntil([&] {
    // One item without a handle or an extracted icon makes the whole check fail and run again
    // after more messages, so the wait ends only when all programs are ready.
    for (int i = 0; i < quick->Count_Get(); ++i) {
      GuiFolderPtr* handle = dynamic_cast<GuiFolderPtr*>(quick->Item_Get(i)->FolderRef.Get());
      if (!handle || !loader->FileImage_Get(FolderFd::FilePath_Get(handle->Folder_Get()).Text(), true)) return false;
    }
    return true;
  }));
  form->SetVisible(true);
  container->DoLayout();
  testsupport::PumpUntilIdle();
  COLORREF face = 0;
  // The point is 10 pixels from the right edge of the 760 wide form, where the bar area should
  // show bare background, so its colour has to be the skin's face colour.
  EXPECT_TRUE(SaveFormFromScreen(form, picture, POINT{750, 5}, &face));
  EXPECT_EQ(face, GetCurrentSkin()->GetFaceColor());
  // Two bars on the top side but one row: they have to sit side by side.
  EXPECT_EQ(container->Docker_Get(DockSideTop)->RowCount_Get(), 1);
  form->SetVisible(false);
}

TEST(GuiToolbarScreenshot, TwoBarsOnTopOneOnTheLeft) {
  ShootConfiguredBars(L"Windows Default", L"controls-toolbars-system.png");
  ShootConfiguredBars(L"Aqua Silver", L"controls-toolbars-aqua.png");
  // The current skin is shared by all tests in the process, so the default one is put back.
  SkinManager::Instance()->SetCurrentSkin(SkinManager::Instance()->FindSkin(L"Windows Default"));
  testsupport::PumpUntilIdle();
}

}  // namespace

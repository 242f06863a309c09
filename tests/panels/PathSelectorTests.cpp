// The path selector: the path painter's hiding order and hit tests, the path texts of the kinds of
// folders, the list rebuilt for a folder with the levels it reads, the buttons, the subfolder menu
// and pictures of the selector with its list closed and open.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FolderTestSupport.h"
#include "PanelTestSupport.h"
#include "PanelFormSupport.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderMyComp.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FolderFtpItem.h"
#include "foundation/Strings.h"
#include "gui/draw/DC.h"
#include "panels/FolderPathPainter.h"
#include "panels/FolderSelector.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using paneltest::Narrow;
using paneltest::Resolve;

namespace {


// Wraps the stock font once, at the first call. Tests that lay out a path themselves to find where
// the selector drew a part depend on measuring with the font the selector uses.
Font& GuiFont() {
  static Font font(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  return font;
}

// Counts the levels the list reads.
class CountingSelector : public FolderSelector {
public:
  // Captions in the order the levels were read. Tests clear it just before a step, so what it
  // holds afterwards belongs to that step alone.
  std::vector<std::string> refreshed;

protected:
  // The caption is noted before the base class reads the level, so a level read from within
  // another would still be listed after it.
  void RefreshLevel(FolderDirectory* folder) override {
    refreshed.push_back(Narrow(folder->Caption_Get()));
    FolderSelector::RefreshLevel(folder);
  }
};

// The items of the list, indented by their depth, the selected one marked with *.
std::string ListText(FolderSelector& selector) {
  // An item "a" at depth 2 that is selected gives "..a*|". With no selection the index matches no
  // item and no star appears.
  std::string out;
  int selected = selector.Combo_Get().Combo->SelectedIndex();
  for (int i = 0; i < selector.ItemCount_Get(); ++i) {
    ComboBoxExItem* item = selector.Combo_Get().Items[i];
    out += std::string(item->Indent, '.') + Narrow(item->Text) + (i == selected ? "*" : "") + "|";
  }
  return out;
}

}  // namespace

TEST(PathPainter, HidesMiddlePartsOutwardsAndKeepsTheEnds) {
  HWND desktop = GetDesktopWindow();
  ClientDC dc(desktop);
  struct Case {
    const wchar_t* path;
    std::vector<std::string> steps;
  };
  // Each step is the text expected after the width shrinks once more. The first path repeats its
  // last step because the first and last parts are never hidden, even when the text no longer
  // fits; "aa\bb" has nothing to hide from the start.
  const Case cases[] = {
      {L"C:\\aaaa\\bbbb\\cccc\\dddd", {"C:\\aaaa\\...\\cccc\\dddd", "C:\\...\\cccc\\dddd", "C:\\...\\dddd", "C:\\...\\dddd"}},
      {L"aa\\bb\\cc\\dd", {"aa\\bb\\...\\dd", "aa\\...\\dd", "aa\\...\\dd"}},
      {L"aa\\bb", {"aa\\bb"}},
  };
  for (const Case& c : cases) {
    PathPainter painter;
    painter.Path_Set(c.path);
    painter.Layout(dc, &GuiFont(), RECT{0, 0, 2000, 20});
    EXPECT_EQ(Narrow(painter.DisplayText), testsupport::Narrow(c.path)) << "a path that fits stays whole";
    for (const std::string& expected : c.steps) {
      // One pixel less than the present text needs, so each layout must hide one more part if it
      // can. From the whole first path this gives "C:\aaaa\...\cccc\dddd", and measuring that text
      // gives the width for the next step.
      int width = dc.GetTextExtent(painter.DisplayText.Text(), -1, &GuiFont()).cx - 1;
      painter.Layout(dc, &GuiFont(), RECT{0, 0, width, 20});
      EXPECT_EQ(Narrow(painter.DisplayText), expected) << testsupport::Narrow(c.path);
    }
  }

  // Five parts with 1 and 2 hidden: C:, the ellipsis standing for part 2, cccc, dddd.
  PathPainter painter;
  painter.Path_Set(L"C:\\aaaa\\bbbb\\cccc\\dddd");
  painter.Layout(dc, &GuiFont(), RECT{0, 0, 2000, 20});
  // Exactly the width of the wanted text, without the pixel taken off above, so the layout stops
  // at this step.
  int width = dc.GetTextExtent(L"C:\\...\\cccc\\dddd", -1, &GuiFont()).cx;
  // The rectangle starts at 10 rather than 0, which shows that the part rectangles and the hit
  // tests use the coordinates of the rectangle passed in.
  painter.Layout(dc, &GuiFont(), RECT{10, 0, 10 + width, 20});
  ASSERT_EQ(painter.Shown.Count_Get(), 4);
  const RECT& ellipsis = painter.Shown[1]->Rect;
  EXPECT_TRUE(painter.Shown[1]->IsEllipsis);
  // PartAt answers with an index into the whole path, not into Shown. The ellipsis is Shown[1] and
  // stands for parts 1 and 2, so the answer is 2; likewise Shown[3] is part 4.
  EXPECT_EQ(painter.PartAt(POINT{(ellipsis.left + ellipsis.right) / 2, 10}), 2) << "the deepest hidden part";
  const RECT& first = painter.Shown[0]->Rect;
  EXPECT_EQ(first.left, 10);
  EXPECT_EQ(painter.PartAt(POINT{first.left, first.top}), 0) << "left and top are inside";
  // Only part 0 is ruled out, since this x may already belong to whatever follows it.
  EXPECT_NE(painter.PartAt(POINT{first.right, 5}), 0) << "the right edge is outside";
  EXPECT_EQ(painter.PartAt(POINT{first.left, 20}), -1) << "the bottom edge is outside";
  EXPECT_EQ(painter.PartAt(POINT{10 + width + 50, 5}), -1);
  const RECT& last = painter.Shown[3]->Rect;
  EXPECT_EQ(painter.PartAt(POINT{last.right - 1, 5}), 4);
}

TEST(FolderPathPainter, TextsOfLocalArchiveFtpAndShellItems) {
  std::wstring dir = testsupport::FreshDir(L"pathtext");
  CreateDirectoryW((dir + L"\\sub").c_str(), nullptr);
  // Holds every folder resolved below, so the plain pointers stay usable until the end of the
  // test.
  FolderPtrList keep;
  FolderBase* sub = Resolve(dir + L"\\sub", keep);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(Narrow(FolderPathPainter::PathText(sub)), testsupport::Narrow(dir) + "\\sub");
  std::wstring archive = testsupport::SandboxRoot() + L"\\panel-fixtures\\box.zip";
  FolderDirectory* zip = dynamic_cast<FolderDirectory*>(Resolve(archive, keep));
  ASSERT_NE(zip, nullptr);
  // The archive has to be read before its children can be searched for "dir".
  zip->Refresh(true);
  FolderDirectory* inZip = zip->Children.FindDir(L"dir");
  ASSERT_NE(inZip, nullptr);
  EXPECT_EQ(Narrow(FolderPathPainter::PathText(inZip)), testsupport::Narrow(archive) + "\\dir");
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  FolderMyComp* myComp = desktop->MyComp_Get();
  EXPECT_EQ(Narrow(FolderPathPainter::PathText(desktop)), Narrow(desktop->Caption_Get()));
  EXPECT_EQ(Narrow(FolderPathPainter::PathText(myComp)), Narrow(desktop->Caption_Get()) + "\\" + Narrow(myComp->Caption_Get()));
  // This site is made on its own, outside the folder tree. Name and caption differ so that the
  // check shows which of them is displayed: the caption.
  auto site = Make<FolderFtpSite>();
  site->Name_Set(L"example");
  site->Caption_Set(L"Example site");
  EXPECT_EQ(Narrow(FolderPathPainter::PathText(site.Get())), "Example site") << "an FTP site shows its display path";
  EXPECT_EQ(Narrow(FolderPathPainter::PathText(nullptr)), "");
  // The sandbox has to lie on drive S: for this to hold. The drive's text carries no trailing
  // backslash.
  EXPECT_EQ(Narrow(FolderPathPainter::PathText(sub->Drive_Get())), "S:") << "a drive root is a place on disk";

  // A hit on a part leads to that ancestor.
  HWND screen = GetDesktopWindow();
  ClientDC dc(screen);
  FolderPathPainter painter;
  painter.Path_Set(FolderPathPainter::PathText(sub).Text());
  painter.Layout(dc, &GuiFont(), RECT{0, 0, 3000, 20});
  // The last part shown is sub itself, so the one before it stands for its parent. The width of
  // 3000 leaves room for the whole path, so this is no ellipsis.
  const RECT& part = painter.Shown[painter.Shown.Count_Get() - 2]->Rect;
  EXPECT_EQ(painter.HitTest(dc, &GuiFont(), RECT{0, 0, 3000, 20}, POINT{part.left + 1, 5}, sub), sub->Parent_Get());
  // The point is inside the rectangle but beyond the end of the text, where no part answers.
  EXPECT_EQ(painter.HitTest(dc, &GuiFont(), RECT{0, 0, 3000, 20}, POINT{2999, 5}, sub), nullptr);
}

class PathSelectorTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = testsupport::FreshDir(L"selector");
    // Parents come before their children, as CreateDirectoryW needs. The tests count on b having
    // exactly two subfolders and on "empty" having none.
    for (const wchar_t* d : {L"\\a", L"\\a\\b", L"\\a\\b\\c", L"\\a\\b\\empty", L"\\a\\z"})
      CreateDirectoryW((root + d).c_str(), nullptr);
    // Tall enough to stand behind the open list, as the main window does.
    form = paneltest::ShowForm(500, 400);
    selector.Attach(new CountingSelector());
    selector->SetStyle(WS_CHILD | WS_VISIBLE);
    selector->Parent_Set(form);
    selector->SetBounds(0, 10, 500, 40);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
  }
  // Gives null when the path does not resolve or leads to something other than a directory. Each
  // resolved item is added to keep.
  FolderDirectory* Dir(const std::wstring& path) { return dynamic_cast<FolderDirectory*>(Resolve(path, keep)); }

  std::wstring root;
  // Members are destroyed in reverse order, so the selector's reference goes first, then the
  // form's, and the folders held here outlast both.
  FolderPtrList keep;
  RefPtr<Form> form;
  RefPtr<CountingSelector> selector;
};

TEST_F(PathSelectorTest, TheListFollowsTheFolderAndReadsOnlyWhatAJumpNeeds) {
  FolderDirectory* b = Dir(root + L"\\a\\b");
  ASSERT_NE(b, nullptr);
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  FolderMyComp* myComp = desktop->MyComp_Get();
  selector->SetFolder(b);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  std::string list = ListText(*selector);
  // The dots count the depth: the Desktop has 0, My Computer 1 and the drives 2, so the test
  // folder has 3, a has 4 and b has 5. This fits only while the test folder lies directly below
  // the drive.
  std::string line = "|..." + testsupport::Narrow(root.substr(root.rfind(L'\\') + 1)) + "|....a|.....b*|";
  EXPECT_NE(list.find("(S:)" + line), std::string::npos) << "the line down from the drive: " << list;
  // Searching backwards from position 0 can match only at the start, so this tests what the text
  // begins with.
  EXPECT_EQ(list.rfind(Narrow(desktop->Caption_Get()) + "|", 0), 0u) << "the Desktop stands first: " << list;
  EXPECT_NE(list.find("|." + Narrow(myComp->Caption_Get()) + "|"), std::string::npos) << list;
  EXPECT_NE(list.find("(C:)|.."), std::string::npos) << "the drives of My Computer: " << list;
  EXPECT_NE(list.find("(Z:)|"), std::string::npos) << list;
  // Folder z lies beside b under a. The drive's "(Z:)|" does not match, as it has a capital letter
  // and a colon and bracket before the bar.
  EXPECT_EQ(list.find("z|"), std::string::npos) << "siblings of ancestors are not listed";
  EXPECT_TRUE(selector->UpButton_Get().IsEnabled());

  // Down one level: nothing is read again; the items of the old line stay.
  FolderDirectory* c = Dir(root + L"\\a\\b\\c");
  selector->refreshed.clear();
  selector->SetFolder(c);
  EXPECT_TRUE(selector->refreshed.empty()) << selector->refreshed.size();
  // The star has moved from b to c, which stands one level deeper with six dots.
  EXPECT_NE(ListText(*selector).find("|.....b|......c*|"), std::string::npos) << ListText(*selector);

  // Across drives: the root, the Desktop, My Computer and the new drive are read; the sandbox
  // drive's item no longer locks its folder.
  int sandboxItem = -1;
  for (int i = 0; i < selector->ItemCount_Get(); ++i)
    if (Narrow(selector->ItemFolder_Get(i)->Caption_Get()).find("S:") != std::string::npos) sandboxItem = i;
  ASSERT_GE(sandboxItem, 0);
  // The folder is remembered instead of the item's index, because the next change of folder
  // rebuilds the list and moves the items.
  FolderBase* sandboxDrive = selector->ItemFolder_Get(sandboxItem);
  EXPECT_TRUE(selector->ItemLocked_Get(sandboxItem)) << "an expanded item locks its folder";
  FolderDirectory* windows = Dir(L"C:\\windows");
  ASSERT_NE(windows, nullptr);
  selector->refreshed.clear();
  selector->SetFolder(windows);
  // Four levels are read. The caption of the first one is not compared, only those of the three
  // that follow.
  ASSERT_EQ(selector->refreshed.size(), 4u);
  EXPECT_EQ(selector->refreshed[1], Narrow(desktop->Caption_Get()));
  EXPECT_EQ(selector->refreshed[2], Narrow(myComp->Caption_Get()));
  EXPECT_NE(selector->refreshed[3].find("C:"), std::string::npos) << selector->refreshed[3];
  // The drive is looked up again by its folder, since its old index no longer counts.
  for (int i = 0; i < selector->ItemCount_Get(); ++i) {
    if (selector->ItemFolder_Get(i) == sandboxDrive) {
      EXPECT_FALSE(selector->ItemLocked_Get(i));
    }
  }
  EXPECT_EQ(ListText(*selector).find("......c"), std::string::npos) << "the old line is gone";

  // The list is refilled with drawing off: afterwards the field shows the new selection and the
  // open list's scroll bar counts every item.
  ComboBox& box = *selector->Combo_Get().Combo;
  // Pending painting is finished first, so an update region found after the next call comes from
  // that call. Pumping between SetFolder and GetUpdateRect would paint the field and leave the
  // region empty.
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  selector->SetFolder(c);
  EXPECT_TRUE(GetUpdateRect(box.Handle_Get(), nullptr, FALSE)) << "the selection field is painted again";
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  box.SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{};
  // Windows needs the size filled in before the call. The same goes for SCROLLINFO below.
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(box.Handle_Get(), &info));
  SCROLLINFO scroll{};
  scroll.cbSize = sizeof(scroll);
  scroll.fMask = SIF_RANGE;
  // The open list is a window of its own, so the scroll range is read from hwndList and not from
  // the combo box.
  ASSERT_TRUE(GetScrollInfo(info.hwndList, SB_VERT, &scroll));
  // The range ends at the last index, counted from 0: a list of 12 items must give 11. A smaller
  // number would leave the last items out of the scroll range.
  EXPECT_EQ(scroll.nMax, selector->ItemCount_Get() - 1);
  box.SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
}

TEST_F(PathSelectorTest, ButtonsPickedEventsAndTheSubfolderMenu) {
  struct Picks : Object {
    int count = 0;
    void On(Object*&, EventArgs&) { ++count; }
  };
  auto picks = Make<Picks>();
  selector->FolderPicked.Bind(picks.Get(), &Picks::On);
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  selector->SetFolder(desktop);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_FALSE(selector->UpButton_Get().IsEnabled()) << "at the Desktop";
  EXPECT_FALSE(selector->RootButton_Get().IsEnabled());
  FolderDirectory* drive = Dir(L"C:\\");
  selector->SetFolder(drive);
  selector->SetFolder(drive);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_TRUE(selector->UpButton_Get().IsEnabled()) << "at a drive root";
  EXPECT_TRUE(selector->RootButton_Get().IsEnabled());
  // The Desktop is the first pick and C: the second; the repeated call for C: adds none.
  EXPECT_EQ(picks->count, 2) << "the same folder again is no change";

  RefPtr<FolderSelectorMenu> menu;
  menu.Attach(new FolderSelectorMenu());
  // Fill returns the number of entries. Here they are "c" and "empty", in that order.
  ASSERT_EQ(menu->Fill(Dir(root + L"\\a\\b")), 2);
  EXPECT_EQ(Narrow(menu->Item_Get(0)->Text_Get()), "c");
  EXPECT_EQ(Narrow(menu->Item_Get(1)->Text_Get()), "empty");
  // Resolving the path again gives the same folder object, so the pointers can be compared.
  EXPECT_EQ(FolderSelectorMenu::FolderOf(menu->Item_Get(1)), Dir(root + L"\\a\\b\\empty"));
  EXPECT_EQ(menu->Fill(Dir(root + L"\\a\\b\\empty")), 0) << "no menu for a folder without subfolders";
  // With no subfolders there is nothing to choose from, and the answer is null.
  EXPECT_EQ(FolderSelectorMenu::ShowSubfolders(Dir(root + L"\\a\\b\\empty"), form->Handle_Get()), nullptr);
}

TEST_F(PathSelectorTest, PathPartsLeadUpAndPictures) {
  FolderDirectory* c = Dir(root + L"\\a\\b\\c");
  selector->SetFolder(c);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  HWND combo = selector->Combo_Get().Combo->Handle_Get();
  // Makes the combo box paint at once, since PathRect is known only after the selection field has
  // drawn the path.
  RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  RECT path = selector->PathRect;
  ASSERT_GT(path.right, path.left) << "the selection field drew the path";
  FolderBase* part = selector->PathPartAt(POINT{path.left + 2, (path.top + path.bottom) / 2});
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part, c->Drive_Get()) << "the first part is the drive";
  // Five pixels beyond the right edge of the path there is no part, so the answer is null.
  EXPECT_EQ(selector->PathPartAt(POINT{path.right + 5, path.top}), nullptr);

  // A left click on the part "b" moves the selector there.
  ClientDC dc(combo);
  FolderPathPainter painter;
  painter.Path_Set(FolderPathPainter::PathText(c).Text());
  // A second painter given the same text, font and rectangle puts the parts where the selector
  // drew them. That yields a place to click without asking the selector for it.
  painter.Layout(dc, &GuiFont(), path);
  const RECT& b = painter.Shown[painter.Shown.Count_Get() - 2]->Rect;
  // The position is in the combo box's client coordinates, as mouse messages carry it. Both the
  // press and the release are sent, to make a whole click.
  SendMessageW(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(b.left + 2, (b.top + b.bottom) / 2));
  SendMessageW(combo, WM_LBUTTONUP, 0, MAKELPARAM(b.left + 2, (b.top + b.bottom) / 2));
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(selector->Folder_Get(), c->Parent_Get());
  EXPECT_FALSE(selector->Combo_Get().Combo->IsDroppedDown()) << "a click on a part does not open the list";
  EXPECT_TRUE(paneltest::ShootClient(selector->Handle_Get(), L"panels-path-selector.png"));

  selector->Combo_Get().Combo->SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_TRUE(selector->Combo_Get().Combo->IsDroppedDown());
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(selector->Combo_Get().Combo->Handle_Get(), &info));
  RECT dropped{};
  GetWindowRect(info.hwndList, &dropped);
  EXPECT_GT(dropped.bottom - dropped.top, 60) << "the list shows several rows";
  RECT bounds = selector->GetScreenBounds();
  // The picture reaches down to whichever ends lower, the selector or its open list.
  RECT area{bounds.left, bounds.top, bounds.right, dropped.bottom > bounds.bottom ? dropped.bottom : bounds.bottom};
  EXPECT_TRUE(testsupport::SaveScreenArea(area, L"panels-path-selector-list.png"));
  // A choice made in the open list counts when the list closes.
  FolderBase* a = c->Parent_Get()->Parent_Get();
  int index = -1;
  for (int i = 0; i < selector->ItemCount_Get(); ++i)
    if (selector->ItemFolder_Get(i) == a) index = i;
  ASSERT_GE(index, 0);
  // CB_SETCURSEL changes the selection without sending the parent a notification, so the selector
  // still reports the old folder. Closing the list is what makes it take up the choice.
  selector->Combo_Get().Combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  EXPECT_EQ(selector->Folder_Get(), c->Parent_Get()) << "not while the list is open";
  selector->Combo_Get().Combo->SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(selector->Folder_Get(), a);
}

// The part under the mouse is drawn again in red over itself: every red pixel of the selection
// field lies inside that part and on the text drawn there with the mouse away, for a path on disk,
// a shortened one, a name with an ampersand and paths of shell folders (the Control Panel's has
// spaces).
TEST_F(PathSelectorTest, TheHotPartIsDrawnOverItself) {
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  FolderMyComp* myComp = desktop->MyComp_Get();
  ASSERT_NE(myComp, nullptr);
  // Has My Computer read its children before the search through them below.
  myComp->Refresh(false);
  FolderDirectory* controlPanel = nullptr;
  // The match is by caption, so it needs a system that shows the English name. If none is found
  // the pointer stays null and the check at the start of that case fails.
  for (FolderBase* child = myComp->Children.First_Get(); child; child = child->Next_Get())
    if (child->Caption_Get().Equals(L"Control Panel")) controlPanel = dynamic_cast<FolderDirectory*>(child);
  CreateDirectoryW((root + L"\\a\\R&D").c_str(), nullptr);
  struct Case {
    const char* name;
    FolderDirectory* folder;
    int width;
    bool shortened;
  } cases[] = {{"on disk", Dir(root + L"\\a\\b\\c"), 500, false},
               {"shortened", Dir(root + L"\\a\\b\\c"), 150, true},
               {"an ampersand, drawn as it stands", Dir(root + L"\\a\\R&D"), 500, false},
               {"shell", desktop->FtpRoot_Get(), 500, false},
               {"control panel", controlPanel, 500, false}};
  HWND combo = selector->Combo_Get().Combo->Handle_Get();
  // The bottom right corner of the main screen, away from the form, so that no part is under the
  // mouse.
  POINT away{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.folder, nullptr);
    // The width decides the case: the same folder fits at 500 and must be shortened at 150.
    selector->SetBounds(0, 10, c.width, 40);
    selector->SetFolder(c.folder);
    SetCursorPos(away.x, away.y);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT path = selector->PathRect;
    POINT origin{0, 0};
    // Screen position of the combo box's client corner. Adding it turns the client coordinates of
    // PathRect into the screen coordinates GetPixel needs here.
    ClientToScreen(combo, &origin);
    int width = path.right - path.left, height = path.bottom - path.top;
    // The text as drawn with the mouse away: every pixel not of the field's background colour.
    std::vector<COLORREF> plain(static_cast<size_t>(width * height));
    std::map<COLORREF, int> counts;
    HDC screenDc = GetDC(nullptr);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        COLORREF p = GetPixel(screenDc, origin.x + path.left + x, origin.y + path.top + y);
        // Stored row by row: with a width of 100, the pixel at x 3, y 2 has index 203. The check
        // for red pixels below uses the same formula.
        plain[static_cast<size_t>(y * width + x)] = p;
        ++counts[p];
      }
    ReleaseDC(nullptr, screenDc);
    // The commonest colour is taken as the background, which holds as long as the text covers less
    // of the field than the space around it.
    COLORREF background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                          })->first;
    ClientDC dc(combo);
    FolderPathPainter painter;
    painter.Path_Set(FolderPathPainter::PathText(c.folder).Text());
    painter.Layout(dc, &GuiFont(), path);
    ASSERT_GE(painter.Shown.Count_Get(), 2);
    // The painter laid out here must agree with the case about shortening, or its rectangles would
    // not describe the text being tested.
    EXPECT_EQ(painter.DisplayText.Find(L"...") >= 0, c.shortened) << Narrow(painter.DisplayText);
    for (int i = 0; i < painter.Shown.Count_Get(); ++i) {
      RECT part = painter.Shown[i]->Rect;
      POINT at{(part.left + part.right) / 2, (part.top + part.bottom) / 2};
      POINT screen = at;
      ClientToScreen(combo, &screen);
      // Moves the real mouse pointer to the middle of the part, so the repaint that follows finds
      // it there. The desktop must therefore be visible and left alone while this runs.
      SetCursorPos(screen.x, screen.y);
      RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      EXPECT_TRUE(testsupport::PumpUntilIdle());
      screenDc = GetDC(nullptr);
      int red = 0, outside = 0, offText = 0;
      for (int x = path.left; x < path.right; ++x)
        for (int y = path.top; y < path.bottom; ++y) {
          COLORREF p = GetPixel(screenDc, origin.x + x, origin.y + y);
          // Only strong red counts: (255, 0, 0) passes, while a pale edge pixel such as (255, 128,
          // 128) is skipped.
          if (GetRValue(p) < 200 || GetGValue(p) > 80 || GetBValue(p) > 80) continue;
          ++red;
          if (x < part.left || x >= part.right) ++outside;
          // Position in the field is counted from the corner of path, as in the plain copy. A red
          // pixel where that copy has the background colour lies off the text.
          if (plain[static_cast<size_t>((y - path.top) * width + (x - path.left))] == background) ++offText;
        }
      ReleaseDC(nullptr, screenDc);
      EXPECT_GT(red, 0) << "part " << i << " is drawn in red";
      EXPECT_EQ(outside, 0) << "part " << i << ": red pixels beside it";
      EXPECT_EQ(offText, 0) << "part " << i << ": red pixels where its text is not (of " << red << ")";
      if (i == painter.Shown.Count_Get() - 1) {
        // The case is a reference into the array, so subtracting the array's start gives its
        // index, 0 to 4. Each case saves one picture, with its last part hot.
        std::wstring shot = L"panels-path-hot-" + std::to_wstring(&c - cases) + L".png";
        EXPECT_TRUE(paneltest::ShootClient(selector->Handle_Get(), shot));
      }
    }
    // The mouse leaves the field before the next case changes the width and the folder.
    SetCursorPos(away.x, away.y);
  }
  SetCursorPos(0, 0);
}

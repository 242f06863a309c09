// The filter editor on a real form: the filter it builds from its controls, its pages and its
// name history. The program runs a second time in another time zone (see CMakeLists.txt).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "FolderTestSupport.h"
#include "PanelFormSupport.h"
#include "folders/FolderFileLocal.h"
#include "panels/FileFilterCtrl.h"
#include "support/Pump.h"
#include "support/PumpUntilIdle.h"
#include "services/RecentEntryHistory.h"

namespace {

const int64_t Hour = DateTime::TicksPerHour;
const int64_t Minute = DateTime::TicksPerMinute;
const int64_t Second = DateTime::TicksPerSecond;

// A file written at a local wall-clock time, kept in UTC as the folder model keeps it.
RefPtr<FolderFileLocal> WrittenAt(int64_t local) {
  FILETIME localTime, utc;
  EXPECT_TRUE(DateTime::ToFileTime(DateTime(local), localTime));
  EXPECT_TRUE(LocalFileTimeToFileTime(&localTime, &utc));
  auto file = Make<FolderFileLocal>();
  file->Name_Set(L"a.txt");
  FileDirInfo info;
  info.Name.Assign(L"a.txt");
  info.Size.Value = 10;
  info.LastWriteTime = DateTime::FromFileTime(utc);
  file->Update(info);
  return file;
}

// A picker holds a date and a time together, so a test that cares for one half has to fill the
// other too. The bounds test puts misleading values there on purpose of contrast: 10:30 beside a
// date, 1 January 2020 beside the times.
void SetPicker(DateTimePicker& picker, int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  picker.SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
}

// A page chosen as a click chooses it: the tab control's notification to its parent.
void ChoosePage(FileFilterCtrl& editor, int page) {
  TabCtrl& tabs = editor.Tabs_Get();
  // Selecting a tab by message does not send TCN_SELCHANGE, so the notification is built by hand
  // below. Without it the tab would change but the editor would not switch its controls.
  tabs.SendMessage(TCM_SETCURSEL, page, 0);
  // The identifier is read from the real window, so the editor sees the same sender and number as
  // after a click.
  NMHDR header{tabs.Handle_Get(), static_cast<UINT_PTR>(GetDlgCtrlID(tabs.Handle_Get())), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageW(editor.Handle_Get(), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  testsupport::PumpUntilIdle();
}

// IsWindowVisible also takes the parents into account, so this is true only while the form and all
// windows between are shown.
bool Visible(Control& control) { return IsWindowVisible(control.Handle_Get()) != FALSE; }
bool Enabled(Control& control) { return IsWindowEnabled(control.Handle_Get()) != FALSE; }

class FileFilterCtrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Made before the first editor and released after it in TearDown, so the history is there for
    // as long as the fixture's editor follows it.
    history.Attach(new FileNameFilterHistory());
    form = paneltest::ShowForm(320, 200);
    editor = Show();
  }
  void TearDown() override {
    editor.Release();
    form.Release();
    history.Release();
  }
  // The top offset lets a second editor stand below the first on the same form; the pump lets it
  // finish its posted work before a test touches it.
  RefPtr<FileFilterCtrl> Show(int top = 0) {
    RefPtr<FileFilterCtrl> made;
    made.Attach(new FileFilterCtrl());
    made->Parent_Set(form.Get());
    made->SetBounds(0, top, 320, top + 200);
    made->SetVisible(true);
    EXPECT_TRUE(testsupport::PumpUntilIdle());
    return made;
  }

  RefPtr<FileNameFilterHistory> history;
  RefPtr<Form> form;
  RefPtr<FileFilterCtrl> editor;
};

TEST_F(FileFilterCtrlTest, BoundsAreTheUsersLocalDaysAndTimesOfDayInclusive) {
  const int64_t may5 = DateTime::DateToTicks(2024, 5, 5);
  ChoosePage(*editor, FileFilterCtrl::PageDate);
  editor->BeforeDateBox_Get().SetChecked(true);
  SetPicker(editor->BeforeDate_Get(), 2024, 5, 5, 10, 30, 0);
  // A filter is a separate value, so the controls can be set differently afterwards and both
  // filters used side by side in the table.
  FileFilter dateOnly = editor->BuildFilter();
  struct Case {
    const char* name;
    const FileFilter* filter;
    int64_t written;
    bool passes;
  };
  // Turned off again, or the date bound would also apply to the second filter, which is to test
  // the times of day alone.
  editor->BeforeDateBox_Get().SetChecked(false);
  editor->AfterTimeBox_Get().SetChecked(true);
  editor->BeforeTimeBox_Get().SetChecked(true);
  SetPicker(editor->AfterTime_Get(), 2020, 1, 1, 9, 0, 0);
  SetPicker(editor->BeforeTime_Get(), 2020, 1, 1, 17, 0, 0);
  FileFilter hours = editor->BuildFilter();
  // The picker said 10:30 on 5 May, yet 23:59 that day passes and the next midnight fails: only
  // the date counts, to the end of its day. The times of day include both ends to the second, so
  // 17:00:00 passes and 17:00:30 does not, whatever the year in the picker.
  const Case cases[] = {
      {"5 May 23:59 is before 5 May", &dateOnly, may5 + 23 * Hour + 59 * Minute, true},
      {"6 May 00:00 is not", &dateOnly, may5 + 24 * Hour, false},
      {"17:00:00 is within 09:00 to 17:00", &hours, may5 + 17 * Hour, true},
      {"17:00:30 is not", &hours, may5 + 17 * Hour + 30 * Second, false},
      {"09:00:00 is within", &hours, may5 + 9 * Hour, true},
      {"08:59:59 is not", &hours, may5 + 9 * Hour - Second, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.filter->Matches(WrittenAt(c.written)), c.passes) << c.name;
}

TEST_F(FileFilterCtrlTest, SizesAndThePagesControls) {
  ChoosePage(*editor, FileFilterCtrl::PageSize);
  EXPECT_FALSE(Visible(editor->MaskBox_Get()));
  EXPECT_FALSE(Visible(editor->BeforeDate_Get()));
  EXPECT_TRUE(Visible(editor->MinEditor_Get()));
  // The page shows the editor, but its check box is still off, and that keeps it disabled.
  EXPECT_FALSE(Enabled(editor->MinEditor_Get())) << "off at first";

  editor->MinBox_Get().SetChecked(true);
  editor->MaxBox_Get().SetChecked(true);
  editor->MinEditor_Get().Number_Get().Value_Set(2);
  // Setting the selection by message sends no change notification, so the size below depends on
  // the selection being read when the filter is built. Unit 1 multiplies by 1024: 2 becomes 2048.
  editor->MinEditor_Get().Unit_Get().SendMessage(CB_SETCURSEL, 1, 0);
  // A large number with the largest unit, 1000000000 * 1024^3 = 1073741824000000000, far past 32
  // bits, so a step done in a narrower type would show.
  editor->MaxEditor_Get().Number_Get().Value_Set(1000000000);
  editor->MaxEditor_Get().Unit_Get().SendMessage(CB_SETCURSEL, 3, 0);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(Enabled(editor->MinEditor_Get()));
  FileFilter filter = editor->BuildFilter();
  EXPECT_EQ(filter.SizeFilter.MinSizeOn, 1);
  EXPECT_EQ(filter.SizeFilter.MinSize.Value, 2048u);
  EXPECT_EQ(filter.SizeFilter.MaxSize.Value, 1073741824000000000ull);
  EXPECT_EQ(editor->MinEditor_Get().Unit_Get().Items.Count_Get(), 4);

  // "Max:" off: the editor is disabled and keeps its value.
  editor->MaxBox_Get().SetChecked(false);
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(Enabled(editor->MaxEditor_Get()));
  // Turning a bound off clears its flag in the filter, while the number stays in the control for
  // when the box is checked again.
  filter = editor->BuildFilter();
  EXPECT_EQ(filter.SizeFilter.MaxSizeOn, 0);
  EXPECT_EQ(editor->MaxEditor_Get().Number_Get().Value_Get(), 1000000000);

  ChoosePage(*editor, FileFilterCtrl::PageGeneral);
  EXPECT_TRUE(Visible(editor->MaskBox_Get()));
  EXPECT_FALSE(Visible(editor->MinEditor_Get()));
}

TEST_F(FileFilterCtrlTest, MasksGoToTheOneHistoryThatEveryEditorFollows) {
  RefPtr<FileFilterCtrl> second = Show(200);
  // Building a filter also records its mask in the history, so this call is made for that side
  // effect as much as for its result.
  FileFilter empty = editor->BuildFilter();
  EXPECT_EQ(history->Entries_Get().Count_Get(), 0) << "an empty mask adds nothing";
  EXPECT_EQ(empty.NameFilter.Patterns.Count_Get(), 0);

  editor->MaskBox_Get().SetText(L"*.txt;*.log");
  FileFilter named = editor->BuildFilter();
  EXPECT_EQ(named.NameFilter.Patterns.Count_Get(), 2);
  EXPECT_TRUE(named.Matches(WrittenAt(DateTime::DateToTicks(2024, 1, 1))));
  // Typed before any messages are pumped, so the new history entry reaches this editor when its
  // box already holds text.
  second->MaskBox_Get().SetText(L"typed");
  // The list is filled by a later message, so the test waits for it, and stops here if it does not
  // come because the next line reads entry 0.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return second->MaskBox_Get().Items.Count_Get() == 1; }));
  EXPECT_TRUE(second->MaskBox_Get().Items[0]->Text.Equals(L"*.txt;*.log"));
  EXPECT_TRUE(second->MaskBox_Get().GetText().Equals(L"typed")) << "the typed text stays";
  EXPECT_EQ(editor->MaskBox_Get().Items.Count_Get(), 1);
}

// The Size page, shown after the Date page, is painted whole in the panel's colour: nothing of
// the Date page's labels stays under or beside the size editors, and the check boxes stand on the
// panel's colour, not a rectangle of their own.
TEST_F(FileFilterCtrlTest, TheSizePageIsPaintedWholeInThePanelsColour) {
  editor->BeforeDateBox_Get().SetChecked(true);
  // The Date page has to be drawn first, or there would be nothing of it that could remain on the
  // Size page.
  ChoosePage(*editor, FileFilterCtrl::PageDate);
  ChoosePage(*editor, FileFilterCtrl::PageSize);
  editor->MaxBox_Get().SetChecked(false);
  testsupport::PumpUntilIdle();
  RECT page = editor->Tabs_Get().GetPageRect();
  // The page rectangle is in the tab control's coordinates. Mapping its two corners to the screen
  // puts it in the same space as the window rectangles collected below and the pixels read.
  MapWindowPoints(editor->Tabs_Get().Handle_Get(), nullptr, reinterpret_cast<POINT*>(&page), 2);
  // Leaves out a margin of two pixels along the page's edge.
  InflateRect(&page, -2, -2);
  // What the page's own controls draw: the number fields with their spin buttons, the unit
  // boxes, and of each check box its box and text.
  std::vector<RECT> drawn;
  for (FileSizeEditor* size : {&editor->MinEditor_Get(), &editor->MaxEditor_Get()})
    for (Control* c : {static_cast<Control*>(&size->Number_Get()), static_cast<Control*>(&size->Unit_Get())}) {
      RECT r;
      GetWindowRect(c->Handle_Get(), &r);
      drawn.push_back(r);
    }
  for (CheckBox* box : {&editor->MinBox_Get(), &editor->MaxBox_Get()}) {
    RECT r;
    GetWindowRect(box->Handle_Get(), &r);
    // The window may be wider than what the box draws. Only the drawn width is exempt, so the rest
    // of the window must show the panel's colour.
    r.right = r.left + box->AutoWidth_Get();
    drawn.push_back(r);
  }
  std::vector<uint32_t> pixels = testsupport::ReadScreen(page);
  const COLORREF panel = GetSysColor(COLOR_BTNFACE);
  // A COLORREF keeps red in its lowest byte, the pixels keep blue there, so the parts are put
  // together in the other order: red 1, green 2, blue 3 is 0x030201 as a COLORREF and 0x010203
  // here.
  const uint32_t want = (GetRValue(panel) << 16) | (GetGValue(panel) << 8) | GetBValue(panel);
  int width = page.right - page.left, off = 0;
  POINT first{-1, -1};
  for (int y = page.top; y < page.bottom; ++y)
    for (int x = page.left; x < page.right; ++x) {
      POINT p{x, y};
      bool inside = false;
      for (const RECT& r : drawn) inside = inside || PtInRect(&r, p);
      // The pixels lie row after row from the top left of the page, so screen coordinates are made
      // relative to it first.
      if (inside || pixels[static_cast<size_t>((y - page.top) * width + (x - page.left))] == want) continue;
      // Only the first stray pixel is kept, for the message; the others are just counted.
      if (off++ == 0) first = POINT{x - page.left, y - page.top};
    }
  EXPECT_EQ(off, 0) << "pixels of the page not in the panel's colour, the first at " << first.x << "," << first.y;
  EXPECT_TRUE(paneltest::ShootClient(form->Handle_Get(), L"filter-editor-size-after-date.png"));
}

TEST_F(FileFilterCtrlTest, Screenshots) {
  editor->MaskBox_Get().SetText(L"*.txt;*.doc");
  editor->AfterDateBox_Get().SetChecked(true);
  editor->MinBox_Get().SetChecked(true);
  editor->MinEditor_Get().Number_Get().Value_Set(64);
  // The index in this array is the number of the page chosen below. The controls of all three
  // pages are set before the loop, so each picture shows its page in use.
  const wchar_t* names[] = {L"filter-editor-general.png", L"filter-editor-date.png", L"filter-editor-size.png"};
  for (int page = 0; page < 3; ++page) {
    ChoosePage(*editor, page);
    EXPECT_TRUE(paneltest::ShootClient(form->Handle_Get(), names[page]));
  }
}

}  // namespace

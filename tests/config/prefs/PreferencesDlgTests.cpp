// The preferences dialog opened by its command over the real main window: the copy that only OK
// and Apply put in force, the save that follows OK, Apply's state, the pages kept while another
// shows, and a failed save reported once.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Configurable.h"
#include "shell/MainStatusBar.h"
#include "tests/config/prefs/PrefsFixture.h"

using prefstest::FindByCaption;

namespace {

// Each test sets the live GuiConfig values it depends on and pumps before opening the dialog,
// because all tests work on the instance that GuiConfig::Instance returns. The clicks happen in a
// lambda run inside the modal loop. What must hold after closing is checked once WithPrefs has
// returned, by which time it has pumped again.
class PreferencesDlgTest : public PrefsFixture {};

// A directory at the path counts as existing too, since only the attribute lookup has to succeed.
bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Counts the applies the settings ask of every configurable object.
class ApplyCounter : public Object, public Configurable {
public:
  void ApplyConfig() override { ++applies; }
  int applies = 0;
};

constexpr int FileViewPage = 2;
const wchar_t* const HiddenCaption = L"Show &hidden files";

// The table follows two rules: a value is in force when it was changed and the ending is not a
// plain Cancel, and a file is written only by OK with SaveSettingsOnExit off. OK without a change
// still saves, as the third case shows.
TEST_F(PreferencesDlgTest, OkAndApplyPutTheCopyInForceAndOkSavesUnlessAtExit) {
  enum Ending { Ok, Cancel, ApplyThenCancel };
  struct Case {
    bool change;
    bool saveOnExit;
    Ending ending;
    bool inForce;
    bool saved;
  } const cases[] = {
      {true, false, Ok, true, true},       {true, true, Ok, true, false},
      {false, false, Ok, false, true},     {false, true, Ok, false, false},
      {true, false, Cancel, false, false}, {true, false, ApplyThenCancel, true, false},
  };
  GuiConfig* live = GuiConfig::Instance();
  for (const Case& c : cases) {
    std::string name = std::string(c.change ? "change" : "none") + (c.saveOnExit ? " save-at-exit " : " ") +
                       (c.ending == Ok ? "OK" : c.ending == Cancel ? "Cancel" : "Apply+Cancel");
    // Every case starts from false, so one click on the check box always means true.
    live->FileView->ShowHidFiles->Value_Set(false);
    live->General->SaveSettingsOnExit->Value_Set(c.saveOnExit);
    testsupport::PumpUntilIdle();
    // A file saved by an earlier case would otherwise pass for a save by this one: the first case
    // writes it and the second expects none.
    DeleteFileW(file.c_str());
    WithPrefs([&](PreferencesDlg* dialog) {
      EXPECT_FALSE(ApplyEnabled(dialog)) << name;
      PrefPageBase* page = ShowPage(dialog, FileViewPage);
      HWND hidden = FindByCaption(page->Handle_Get(), HiddenCaption);
      // A failed assertion leaves only the lambda. WithPrefs then cancels the dialog, and the
      // checks after it still run for this case.
      ASSERT_NE(nullptr, hidden) << name;
      if (c.change) Click(hidden);
      EXPECT_EQ(c.change, ApplyEnabled(dialog)) << name;
      EXPECT_FALSE(live->FileView->ShowHidFiles->Value_Get()) << name << ": the copy is not in force yet";
      if (c.ending == ApplyThenCancel) {
        Click(dialog->ApplyButton->Handle_Get());
        EXPECT_TRUE(live->FileView->ShowHidFiles->Value_Get()) << name;
        EXPECT_TRUE(ApplyEnabled(dialog)) << name << ": Apply stays enabled";
        EXPECT_FALSE(FileExists(file)) << name << ": Apply never saves";
      }
      // After Apply this presses Cancel, which must not take back the applied value: inForce is
      // true for that case.
      Click(c.ending == Ok ? dialog->OkButton->Handle_Get() : dialog->CancelButton->Handle_Get());
    });
    EXPECT_EQ(c.inForce, live->FileView->ShowHidFiles->Value_Get()) << name;
    EXPECT_EQ(c.saved, FileExists(file)) << name;
    if (c.saved) {
      std::string saved = ReadAll(file);
      EXPECT_NE(std::string::npos, saved.find(c.inForce ? "<ShowHidFiles Value=\"True\"" : "<ShowHidFiles Value=\"False\""))
          << name;
    }
  }
}

TEST_F(PreferencesDlgTest, PagesKeepTheCopyAndOnlyShownPagesGetWindows) {
  GuiConfig* live = GuiConfig::Instance();
  live->Archives->ConfirmToRunPackedFile->Value_Set(false);
  live->General->SaveSettingsOnExit->Value_Set(true);
  testsupport::PumpUntilIdle();
  RefPtr<ApplyCounter> counter;
  counter.Attach(new ApplyCounter());
  testsupport::PumpUntilIdle();
  // Creating the counter and setting the values above may already have led to applies, so counting
  // starts after the pump.
  counter->applies = 0;

  WithPrefs([&](PreferencesDlg* dialog) {
    GuiConfig* copy = dialog->Copy_Get();
    EXPECT_NE(live, copy);
    EXPECT_EQ(live, GuiConfig::Instance()) << "the copy never becomes the main settings";
    // General shows first; the page of a node never selected has no window.
    EXPECT_NE(nullptr, dialog->Explorer_Get()->Page_Get(0)->Handle_Get());
    EXPECT_TRUE(IsWindowVisible(dialog->Explorer_Get()->Page_Get(0)->Handle_Get()));
    for (int i = 1; i < 8; ++i) EXPECT_EQ(nullptr, dialog->Explorer_Get()->Page_Get(i)->Handle_Get()) << i;

    PrefPageBase* fileView = ShowPage(dialog, FileViewPage);
    // Each click toggles its box and pumps, so an apply posted by a change would have run before
    // the zero count is checked below.
    for (const wchar_t* caption : {HiddenCaption, L"Show &system files", L"Refresh On Activate"})
      Click(FindByCaption(fileView->Handle_Get(), caption));
    PrefPageBase* general = ShowPage(dialog, 0);
    EXPECT_FALSE(IsWindowVisible(fileView->Handle_Get()));
    EXPECT_TRUE(IsWindowVisible(general->Handle_Get()));
    // Going to General and back shows that the page keeps its window and state: the same fileView
    // pointer is used again without a new lookup.
    ShowPage(dialog, FileViewPage);
    EXPECT_TRUE(Checked(FindByCaption(fileView->Handle_Get(), HiddenCaption)));
    EXPECT_TRUE(copy->FileView->ShowHidFiles->Value_Get());
    EXPECT_EQ(0, counter->applies) << "the copy's changes reach no configurable object";
    EXPECT_EQ(nullptr, dialog->Explorer_Get()->Page_Get(7)->Handle_Get());
    Click(dialog->OkButton->Handle_Get());
  });
  EXPECT_EQ(1, counter->applies) << "three changes, one apply";
  EXPECT_TRUE(live->FileView->ShowHidFiles->Value_Get());
  EXPECT_FALSE(live->Archives->ConfirmToRunPackedFile->Value_Get()) << "a page never shown keeps its section";

  counter->applies = 0;
  // The dialog is opened a second time on the values just applied, so its copy starts out equal to
  // them.
  WithPrefs([&](PreferencesDlg* dialog) { Click(dialog->OkButton->Handle_Get()); });
  EXPECT_EQ(0, counter->applies) << "OK without a change applies nothing";
}

// A folder in the place of the settings file: OK reports the failed save once, naming the file,
// and the values stay in force.
std::vector<std::wstring> reports;
// Joins the reasons of one result into one string, a line for each, so the size of the vector
// counts reports and not reasons.
void RecordReport(const Result& result) {
  std::wstring text;
  for (int i = 0; i < result.reasons.Count_Get(); ++i) text += std::wstring(result.reasons[i]->text.Text()) + L"\n";
  reports.push_back(text);
}

TEST_F(PreferencesDlgTest, AFailedSaveIsReportedOnceAndTheValuesStay) {
  GuiConfig* live = GuiConfig::Instance();
  live->General->SaveSettingsOnExit->Value_Set(false);
  live->Display->ShowStatusBar->Value_Set(true);
  testsupport::PumpUntilIdle();
  DeleteFileW(file.c_str());
  // CreateDirectoryW fails while a file has this name, hence the delete first. The directory then
  // makes the save fail.
  ASSERT_TRUE(CreateDirectoryW(file.c_str(), nullptr));
  reports.clear();
  Result::ReportHook previous = Result::ReportHook_Get();
  Result::ReportHook_Set(&RecordReport);
  WithPrefs([&](PreferencesDlg* dialog) {
    PrefPageBase* display = ShowPage(dialog, 1);
    Click(FindByCaption(display->Handle_Get(), L"Show &Status Bar"));
    Click(dialog->OkButton->Handle_Get());
  });
  // The hook and the directory are put back before the first assertion that could end the test, so
  // a failure here does not carry over into later tests.
  Result::ReportHook_Set(previous);
  RemoveDirectoryW(file.c_str());
  ASSERT_EQ(1u, reports.size());
  EXPECT_NE(std::wstring::npos, reports[0].find(L"The settings could not be saved to \"" + file + L"\"")) << reports[0].c_str();
  EXPECT_FALSE(live->Display->ShowStatusBar->Value_Get());
  EXPECT_FALSE(IsWindowVisible(form->StatusBar_Get()->Handle_Get())) << "the bar follows at once";
}

}  // namespace

// The dialogs of unpack, pack, split and combine on real windows: what each shows, what OK writes
// back into the task's record, the split dialog's arithmetic as the user switches between a number
// of parts and a size per part, and the size chooser's presets and typed sizes. A screenshot of
// each dialog goes to build/screenshots.
#include <gtest/gtest.h>

#include <vector>

#include "OperDialogTestSupport.h"
#include "controls/commands/CmdList.h"
#include "foundation/Localizable.h"
#include "foundation/ProgramInfo.h"
#include "operations/OperAskDlgCombine.h"
#include "operations/OperAskDlgPack.h"
#include "operations/OperAskDlgSplit.h"
#include "operations/OperAskDlgUnpack.h"
#include "operations/OperTask.h"
#include "support/ServiceStack.h"

namespace {

using namespace opdlgtest;
using dlgtest::Script;

// False until ShowModal has made the window and shown it, so a script step can use it to ask for
// another try.
bool Open(Dialog& d) { return d.Handle_Get() && IsWindowVisible(d.Handle_Get()); }
std::wstring Text(Window& w) { return W(w.GetText()); }

// The file tree and the services are made once for the whole suite, while the tasks, the dialogs
// and the folder items in held belong to a single test. A test fills a task's record, opens a
// dialog on it and lets a script act as the user, then compares the record.
class OperAskDlgPackTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    root = new std::wstring(MakeTree(L"opdlg-pack"));
    services = new testsupport::ServiceStack();
    services->Add<ProgramInfo>()->productName = L"Korvane";
    services->Add<LocalizeManager>();
    services->Add<CmdList>();
  }
  // The pointers are cleared so that nothing stale is left if the suite is set up again in the
  // same process.
  static void TearDownTestSuite() {
    delete services;
    services = nullptr;
    testsupport::RemoveTree(*root);
    delete root;
    root = nullptr;
  }
  static std::wstring Path(const wchar_t* relative) { return *root + L"\\" + relative; }

  // Each item is put in held, which keeps it referenced until the test ends, whatever the record
  // does with the plain pointer. The target is added last, so held.back() is the target in the
  // lines that follow.
  RefPtr<OperTask> NewTask(int32_t code, const std::vector<const wchar_t*>& sources, const wchar_t* target) {
    RefPtr<OperTask> task;
    task.Attach(new OperTask());
    task->Request.Code = code;
    for (const wchar_t* s : sources) {
      held.push_back(Local(Path(s)));
      task->Request.Sources.Add(held.back().Folder_Get());
    }
    held.push_back(Local(Path(target)));
    task->Request.Target.Assign(held.back().Folder_Get());
    held.back()->Path_Get(task->Request.TargetPath);
    return task;
  }

  // Shows dlg, runs look while it is open, takes a screenshot, presses OK.
  int ShowAndOk(OperAskDlg& dlg, const wchar_t* shot, const std::function<void()>& look) {
    // A step that returns false is tried again, and one that returns true is finished. The last
    // function is the way out when the script gives up: it closes the dialog, so that ShowModal
    // returns and the test fails instead of hanging.
    Script script({[&] {
                     if (!Open(dlg)) return false;
                     look();
                     dlgtest::ShootWindow(dlg.Handle_Get(), shot);
                     // Posted rather than sent, so this step has returned before the click is
                     // handled and the dialog closes.
                     PostMessageW(dlg.OkButton->Handle_Get(), BM_CLICK, 0, 0);
                     return true;
                   }},
                  [&] { EndDialog(dlg.Handle_Get(), IDABORT); });
    int result = dlg.ShowModal(nullptr);
    EXPECT_FALSE(script.GaveUp());
    return result;
  }

  static std::wstring* root;
  static testsupport::ServiceStack* services;
  std::vector<FolderPtr> held;
};
std::wstring* OperAskDlgPackTest::root = nullptr;
testsupport::ServiceStack* OperAskDlgPackTest::services = nullptr;

TEST_F(OperAskDlgPackTest, PackAndUnpackShowTheTargetAndTakeTheTypedOnes) {
  RefPtr<OperTask> pack = NewTask(OperCodePack, {L"Src\\report.txt"}, L"Src");
  pack->Request.Name = L"report.zip";
  RefPtr<OperAskDlgPack> packDlg;
  packDlg.Attach(new OperAskDlgPack());
  packDlg->Task = pack.Get();
  // Read while the dialog is open and compared after it has closed, since the controls have their
  // windows only during that time.
  std::wstring question, shownPath, shownName;
  int result = ShowAndOk(*packDlg, L"opdlg-pack.png", [&] {
    question = Text(*packDlg->Question);
    shownPath = Text(*packDlg->PathBox);
    shownName = Text(*packDlg->NameBox);
    // The label sits left of the name box, which ends where the path box ends.
    EXPECT_LE(packDlg->NameLabel->GetBounds().right, packDlg->NameBox->GetBounds().left);
    EXPECT_EQ(packDlg->NameBox->GetBounds().right, packDlg->PathBox->GetBounds().right);
    // Typed after the shown values were read. Both boxes differ from the record, so the checks
    // below prove that OK took the typed text.
    packDlg->PathBox->SetText(Path(L"Out").c_str());
    packDlg->NameBox->SetText(L"notes.zip");
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(question, L"Pack specified files to:");
  // The record was made with Src; the box shows it with a closing backslash.
  EXPECT_EQ(shownPath, Path(L"Src\\"));
  EXPECT_EQ(shownName, L"report.zip");
  EXPECT_EQ(W(pack->Request.Name), L"notes.zip");
  // Items are compared as pointers, which relies on the folder model giving the same item for the
  // same path.
  EXPECT_EQ(pack->Request.Target.Folder_Get(), Local(Path(L"Out")).Folder_Get());

  RefPtr<OperTask> unpack = NewTask(OperCodeUnpack, {L"pack.zip"}, L"Src");
  RefPtr<OperAskDlgUnpack> unpackDlg;
  unpackDlg.Attach(new OperAskDlgUnpack());
  unpackDlg->Task = unpack.Get();
  result = ShowAndOk(*unpackDlg, L"opdlg-unpack.png", [&] {
    question = Text(*unpackDlg->Question);
    unpackDlg->PathBox->SetText(Path(L"Out").c_str());
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(question, L"Unpack specified files to:");
  EXPECT_EQ(unpack->Request.Target.Folder_Get(), Local(Path(L"Out")).Folder_Get());
}

// The number of parts gives the size per part and the size per part the number, clamped to
// 1..999; the radio buttons enable one of the two; OK writes equal parts.
TEST_F(OperAskDlgPackTest, SplitTurnsEitherChoiceIntoEqualParts) {
  std::wstring file = Path(L"Src\\big.bin");
  // The size divides by neither 3 nor 7, so the rounding of the size per part shows.
  testsupport::WriteFileBytes(file, std::string(1234567, 'x'));
  RefPtr<OperTask> task = NewTask(OperCodeSplit, {L"Src\\big.bin"}, L"Out");
  task->Request.PartCount = 3;
  RefPtr<OperAskDlgSplit> dlg;
  dlg.Attach(new OperAskDlgSplit());
  dlg->Task = task.Get();
  std::wstring question, sizeText;
  std::vector<uint64_t> sizes;
  std::vector<int> counts;
  std::vector<bool> enabled;
  int step = 0;
  Script script({[&] {
                   // The size is zero until the dialog has worked it out from the three parts in
                   // the record, so the step waits for that and not just for the window.
                   if (!Open(*dlg) || dlg->SizeCombo->Value_Get().Value == 0) return false;
                   question = Text(*dlg->Question);
                   sizeText = Text(*dlg->SizeLabel);
                   sizes.push_back(dlg->SizeCombo->Value_Get().Value);
                   enabled = {dlg->CountEdit->IsEnabled(), dlg->SizeCombo->IsEnabled()};
                   dlgtest::ShootWindow(dlg->Handle_Get(), L"opdlg-split.png");
                   dlg->CountEdit->Value_Set(7);
                   return true;
                 },
                 [&] {
                   // The new size doesn't come at once after the count is set to 7. The step is
                   // tried again until the value differs from the one recorded before.
                   if (dlg->SizeCombo->Value_Get().Value == sizes.back()) return false;
                   sizes.push_back(dlg->SizeCombo->Value_Get().Value);
                   dlg->SizeRadio->SetChecked(true);
                   return true;
                 },
                 [&] {
                   // The group's rule moves the check on a later turn of the loop; the rule of the
                   // dialog's start may still come after the click.
                   if (dlg->CountRadio->IsChecked()) {
                     dlg->SizeRadio->SetChecked(true);
                     return false;
                   }
                   // Setting the selection from a program sends no CBN_SELCHANGE, so the
                   // notification is delivered by hand as if the user had picked the entry.
                   dlg->SizeCombo->SendMessage(CB_SETCURSEL, 3, 0);  // "1.44 MB"
                   dlg->SizeCombo->OnCommandReflect(CBN_SELCHANGE);
                   return true;
                 },
                 [&] {
                   // Still 7 until the picked size has been turned into a number of parts, so the
                   // step waits for it to change.
                   if (dlg->CountEdit->Value_Get() == 7) return false;
                   counts.push_back(dlg->CountEdit->Value_Get());
                   enabled.push_back(dlg->CountEdit->IsEnabled());
                   enabled.push_back(dlg->SizeCombo->IsEnabled());
                   ++step;
                   PostMessageW(dlg->OkButton->Handle_Get(), BM_CLICK, 0, 0);
                   return true;
                 }},
                [&] { EndDialog(dlg->Handle_Get(), IDABORT); });
  int result = dlg->ShowModal(nullptr);
  ASSERT_FALSE(script.GaveUp());
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(question, L"Split the file \"big.bin\" to:");
  EXPECT_EQ(sizeText, L"File size: 1,234,567 bytes");
  // Sizes are rounded up so that the parts cover the file: 1234567 / 3 is 411522.3 and gives
  // 411523, and 1234567 / 7 is 176366.7 and gives 176367.
  EXPECT_EQ(sizes, (std::vector<uint64_t>{411523, 176367}));
  // The picked 1.44 MB is 1509949 bytes, more than the whole file, so a single part is enough.
  EXPECT_EQ(counts, std::vector<int>{1});
  // Two pairs of count box and size box: by number of parts at the start, by size after the
  // switch.
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(task->Request.PartCount, 1);
  // OK writes the file's size divided by the count, here all of it, and not the 1509949 that was
  // picked.
  EXPECT_EQ(task->Request.PartSize.Value, 1234567u);
  EXPECT_EQ(task->Request.Target.Folder_Get(), Local(Path(L"Out")).Folder_Get());
}

// Presets picked and sizes typed give their bytes, a change raised once; a value set from outside
// selects its preset or shows itself.
TEST_F(OperAskDlgPackTest, TheSizeChooserReadsPresetsAndTypedSizes) {
  RefPtr<OperTask> task = NewTask(OperCodeSplit, {L"Src\\report.txt"}, L"Out");
  RefPtr<OperAskDlgSplit> dlg;
  dlg.Attach(new OperAskDlgSplit());
  dlg->Task = task.Get();
  FileSizeComboBox& combo = *dlg->SizeCombo;
  // A pick by index when typed is null, otherwise typed text. Units are binary and their case
  // doesn't matter: 2 mb is 2 * 1048576 and 1.5GB is 1.5 * 1073741824. A bare number is bytes, and
  // text that is no size gives 0.
  struct Picked {
    int index;
    const wchar_t* typed;
    uint64_t value;
  } picks[] = {{3, nullptr, 1509949}, {3, nullptr, 1509949}, {-1, L"2 mb", 2097152}, {-1, L"1.5GB", 1610612736},
               {-1, L"700", 700},     {-1, L"abc", 0},        {0, nullptr, 368640}};
  // 737280 is exactly 720 KB and has a preset; one byte more has none. The third value equals the
  // 360 KB preset in its low 32 bits only, so it would be selected wrongly if the comparison
  // dropped the high half. 5242880 is 5 MB, which isn't in the list.
  struct Set {
    uint64_t value;
    int selected;
  } sets[] = {{737280, 1}, {737281, -1}, {4294967296ull + 368640, -1}, {5242880, -1}};
  std::vector<uint64_t> values;
  std::vector<int> raised, selected;
  std::vector<std::wstring> shown;
  int changes = 0;
  // Derived from Object so that it can be bound to the event like any other receiver.
  struct Counter : Object {
    int* count;
    void On(Object*&, EventArgs&) { ++*count; }
  } counter;
  counter.count = &changes;
  combo.ValueChanged.Bind(&counter, &Counter::On);
  size_t next = 0;
  Script script({[&] {
                   if (!Open(*dlg)) return false;
                   for (const Picked& p : picks) {
                     int before = changes;
                     if (p.typed) {
                       // The selection is cleared first, so that the text is read as typed and not
                       // as the preset chosen before.
                       combo.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                       combo.SetText(p.typed);
                       combo.OnCommandReflect(CBN_EDITCHANGE);
                     } else {
                       combo.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(p.index), 0);
                       combo.OnCommandReflect(CBN_SELCHANGE);
                     }
                     values.push_back(combo.Value_Get().Value);
                     // The difference belongs to this pick alone, so a missing or doubled event
                     // shows at its own place in the list.
                     raised.push_back(changes - before);
                   }
                   // By size, so that the dialog leaves the chooser's value alone.
                   dlg->SizeRadio->SetChecked(true);
                   return true;
                 },
                 [&] {
                   // The group's rule of the dialog's start may still come after the click.
                   if (!dlg->CountRadio->IsChecked()) return true;
                   dlg->SizeRadio->SetChecked(true);
                   return false;
                 },
                 [&] {
                   // Each value set from outside shows on the control's next update.
                   if (next > 0) {
                     // Each turn reads what the previous turn set and then sets the next value,
                     // returning false to let the control update in between. Four values therefore
                     // take five turns, the last of which only reads and cancels.
                     selected.push_back(static_cast<int>(combo.SendMessage(CB_GETCURSEL, 0, 0)));
                     shown.push_back(Text(combo));
                   }
                   if (next == sizeof sets / sizeof sets[0]) {
                     PostMessageW(dlg->CancelButton->Handle_Get(), BM_CLICK, 0, 0);
                     return true;
                   }
                   combo.Value_Set(FileSize(sets[next++].value));
                   return false;
                 }},
                [&] { EndDialog(dlg->Handle_Get(), IDABORT); });
  dlg->ShowModal(nullptr);
  ASSERT_FALSE(script.GaveUp());
  EXPECT_EQ(values, (std::vector<uint64_t>{1509949, 1509949, 2097152, 1610612736, 700, 0, 368640}));
  // The second pick repeats the first, so the value stays at 1509949 and no change is raised.
  EXPECT_EQ(raised, (std::vector<int>{1, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(selected, (std::vector<int>{1, -1, -1, -1}));
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], L"720 KB");
  EXPECT_EQ(shown[3], L"5 MB");
}

TEST_F(OperAskDlgPackTest, CombineListsThePartsAndTakesTheOutputPath) {
  RefPtr<OperTask> task = NewTask(OperCodeCombine, {L"Src\\report.txt", L"Src\\notes.txt"}, L"Out");
  // The proposed output name, which the dialog joins to the target folder in one box.
  task->Request.Name = L"report.out";
  RefPtr<OperAskDlgCombine> dlg;
  dlg.Attach(new OperAskDlgCombine());
  dlg->Task = task.Get();
  std::wstring question, output;
  int rows = 0;
  int result = ShowAndOk(*dlg, L"opdlg-combine.png", [&] {
    question = Text(*dlg->Question);
    output = Text(*dlg->OutputBox);
    rows = dlg->PartsList->Items.Count_Get();
    // A different folder and a different name, so that both halves of the typed path can be
    // checked.
    dlg->OutputBox->SetText(Path(L"Src\\joined.bin").c_str());
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(question, L"Combine 2 files:");
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(output, Path(L"Out\\report.out"));
  // OK splits the typed path at its last part: joined.bin becomes the name and Src the target
  // folder.
  EXPECT_EQ(W(task->Request.Name), L"joined.bin");
  EXPECT_EQ(task->Request.Target.Folder_Get(), Local(Path(L"Src")).Folder_Get());
}

}  // namespace

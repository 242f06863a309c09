#pragma once
// The program with its main window shown, and the preferences dialog opened through its command:
// a test's body runs inside the dialog's modal loop and works it as a user would.
#include <functional>
#include <string>

#include "config/prefs/PreferencesDlg.h"
#include "gui/WindowMap.h"
#include "shell/KorvaneForm.h"
#include "tests/config/prefs/ModalRun.h"
#include "tests/shell/ShownFormFixture.h"

class PrefsFixture : public ShownFormFixture {
protected:
  // Runs Preferences (command 18) with body inside the dialog; a body that returns early (a
  // failed assertion) leaves the dialog cancelled.
  void WithPrefs(const std::function<void(PreferencesDlg* dialog)>& body) {
    prefstest::During([] { CmdList::ExecuteById(CmdType::Preferences); },
                      [&] {
                        HWND h = prefstest::ShownDialogOtherThan(nullptr);
                        auto* dialog = dynamic_cast<PreferencesDlg*>(WindowMap::Find(h));
                        EXPECT_NE(nullptr, dialog) << "no preferences dialog";
                        if (dialog) {
                          EXPECT_EQ(form->Handle_Get(), GetWindow(h, GW_OWNER));
                          body(dialog);
                        }
                        if (IsWindow(h)) PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
                      });
    testsupport::PumpUntilIdle();
  }

  static PrefPageBase* ShowPage(PreferencesDlg* dialog, int index) {
    dialog->Explorer_Get()->SelectPage(index);
    testsupport::PumpUntilIdle();
    return dialog->Explorer_Get()->Page_Get(index);
  }
  static void Click(HWND control) {
    SendMessageW(control, BM_CLICK, 0, 0);
    testsupport::PumpUntilIdle();
  }
  static bool Checked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  static bool ApplyEnabled(PreferencesDlg* dialog) { return IsWindowEnabled(dialog->ApplyButton->Handle_Get()) != 0; }
};

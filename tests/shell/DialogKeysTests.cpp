// The keyboard in every dialog of the program, opened by its command over the real main window
// and worked with real keys through the input queue: Tab goes round the dialog's inputs and
// buttons and comes back where it started, Shift+Tab goes the same way back, and in a text box
// the arrows move the caret. The FTP editor's name and host fill from the keyboard; a button that
// disables itself passes the focus on.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "DispatchTestSupport.h"
#include "EditorTestSupport.h"
#include "ShownPanelsFixture.h"
#include "config/editors/FtpEditor.h"
#include "config/editors/MenuEditor.h"
#include "config/editors/ToolbarsEditor.h"
#include "controls/DialogTestSupport.h"
#include "controls/commands/ToolsCtrl.h"
#include "controls/views/ScrollableCtrl.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/HookManager.h"
#include "gui/WindowMap.h"
#include "operations/OperAskDlgCombine.h"
#include "operations/OperAskDlgCopyMove.h"
#include "operations/OperAskDlgPack.h"
#include "operations/OperAskDlgSplit.h"
#include "panels/FolderBrowser.h"
#include "panels/LayoutCtrl.h"
#include "services/FolderHotlistManager.h"
#include "shell/MainCtrl.h"
#include "tools/FolderHotlistEditor.h"

using namespace dispatchtest;
using testsupport::PumpUntil;

namespace {

// Counts the key releases the thread takes from its queue: once a key's release is taken, its
// press has been handled.
struct KeyUps : Object {
  int count = 0;
  void On(Object*&, KeyArgs& a) {
    if (a.HookCode == HC_ACTION && !a.Down) ++count;
  }
};

std::wstring ClassOf(HWND h) {
  wchar_t name[32] = {};
  GetClassNameW(h, name, 32);
  return name;
}

bool UsableIn(HWND dialog, HWND h) {
  if (!IsWindowVisible(h)) return false;
  for (HWND w = h; w && w != dialog; w = GetParent(w))
    if (!IsWindowEnabled(w)) return false;
  return true;
}

// The controls a person works in the dialog, as its windows show them: text boxes, buttons and
// check boxes (of radio buttons the checked one), combo boxes, lists and trees, the program's own
// lists among them; never a label, a group box, a panel or the parts inside a control.
struct InputSearch {
  HWND dialog;
  std::vector<HWND> found;
};

BOOL CALLBACK TakeInput(HWND h, LPARAM param) {
  auto* s = reinterpret_cast<InputSearch*>(param);
  if (!UsableIn(s->dialog, h)) return TRUE;
  for (HWND found : s->found)
    if (IsChild(found, h)) return TRUE;
  std::wstring cls = ClassOf(h);
  LONG style = GetWindowLongW(h, GWL_STYLE);
  bool input = false;
  if (cls == L"Button") {
    LONG type = style & BS_TYPEMASK;
    bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    input = type != BS_GROUPBOX && (!radio || SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED);
  } else if (cls == L"Edit") {
    input = ClassOf(GetParent(h)) != L"ComboBox";
  } else if (cls == L"ComboBox" || cls == L"ListBox" || cls == WC_LISTVIEWW || cls == WC_TREEVIEWW) {
    input = true;
  } else if (cls == L"Window") {
    input = dynamic_cast<ScrollableCtrl*>(WindowMap::Find(h)) != nullptr;
  }
  if (input) s->found.push_back(h);
  return TRUE;
}

std::vector<HWND> InputsAndButtons(HWND dialog) {
  InputSearch search{dialog, {}};
  EnumChildWindows(dialog, TakeInput, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Pumps as the dialog's own modal loop does, the dialog manager first, until done() holds.
bool PumpDialogUntil(HWND dialog, const std::function<bool()>& done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (GetTickCount() - start >= timeoutMs) return done();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

int IndexOfFocus(const std::vector<HWND>& stops, HWND focus) {
  for (size_t i = 0; focus && i < stops.size(); ++i)
    if (stops[i] == focus || IsChild(stops[i], focus)) return static_cast<int>(i);
  return -1;
}

std::wstring TextOf(HWND h) {
  wchar_t text[256] = {};
  GetWindowTextW(h, text, 256);
  return text;
}

// One dialog: the command that opens it, what the test makes ready before and inside it, the text
// box whose caret the arrows move and the control Tab must reach from it.
struct Row {
  const char* name;
  CmdType command;
  std::function<void(Window*)> prepare;
  std::function<Window*(Window*)> textBox;
  std::function<Window*(Window*)> afterText;
  std::function<void(Window*, editortest::Checks&, const std::function<bool(WORD, bool)>&)> extra;
};

template <class D> D* As(Window* w) { return dynamic_cast<D*>(w); }

class DialogKeys : public ShownPanelsFixture {};

}  // namespace

TEST_F(DialogKeys, TabShiftTabAndTheArrowsWorkInEveryDialog) {
  Box box(L"dialog-keys");
  box.File(L"a.txt");
  box.File(L"parts.001");
  box.File(L"parts.002");
  box.Dir(L"out");
  FolderBrowser* left = Panel(1);
  FolderBrowser* right = Panel(2);
  ASSERT_TRUE(left && right);
  Show(right, box.At(L"out"));
  Show(left, box.dir);
  FolderListView* view = left->List->View_Get();
  ASSERT_TRUE(PumpUntil([&] { return view->Count_Get() >= 3; }));
  // The rows whose names begin so are selected, the first focused.
  auto selectRows = [&](const wchar_t* prefix) {
    SetFocus(view->Handle_Get());
    testsupport::PumpUntilIdle();
    view->SelectedFolders_Get().Clear();
    for (int i = view->Count_Get() - 1; i >= 0; --i) {
      if (std::wstring(view->FolderAt(i)->Name_Get().Text()).rfind(prefix, 0) != 0) continue;
      view->SelectedFolders_Get().Select(view->FolderAt(i));
      view->FocusedFolder_Set(view->FolderAt(i));
    }
    testsupport::PumpUntilIdle();
  };
  FtpManager::Instance()->Root_Get()->AddSite(String(L"Site"));
  FolderHotlistManager::Instance()->AddFolder(Local(box.dir).Folder_Get());

  const Row rows[] = {
      {"Preferences", CmdType::Preferences, nullptr, nullptr, nullptr, nullptr},
      {"FTP Sites", CmdType::ConfigureFtp,
       [](Window* d) {
         auto* e = As<FtpEditor>(d);
         e->Tree->SelectNode(e->NodeOf(e->Copy->FindByPath(L"Site")));
         e->UpdateNow(0);
       },
       [](Window* d) { return As<FtpEditor>(d)->NameBox.Get(); }, [](Window* d) { return As<FtpEditor>(d)->HostBox.Get(); },
       nullptr},
      {"Customize Toolbars", CmdType::CustomizeToolbars,
       [](Window* d) {
         auto* e = As<ToolbarsEditor>(d);
         e->ItemList->FocusedIndex_Set(0);
         e->UpdateNow(0);
       },
       [](Window* d) { return As<ToolbarsEditor>(d)->TooltipBox.Get(); }, nullptr, nullptr},
      {"Edit Main Menu", CmdType::EditMainMenu,
       [](Window* d) {
         auto* e = As<MenuEditor>(d);
         MenuItemConfig* item = e->Copy->AddCommand(CmdType::About);
         e->UpdateNow(0);
         e->Tree->SelectNode(e->NodeOf(item));
         e->UpdateNow(0);
         e->UserTextCheck->SendMessage(BM_CLICK, 0, 0);
         e->UpdateNow(0);
       },
       [](Window* d) { return As<MenuEditor>(d)->UserTextBox.Get(); }, nullptr, nullptr},
      {"Folder hotlist", CmdType::EditFolderHotlist,
       [](Window* d) {
         auto* e = As<FolderHotlistEditor>(d);
         e->UpdateNow(0);
         e->List->SelectedIndex_Set(0);
         e->UpdateNow(0);
       },
       nullptr, nullptr,
       // Space on Remove removes the only entry and disables the button: the focus goes on to a
       // control that takes the keyboard.
       [](Window* d, editortest::Checks& check, const std::function<bool(WORD, bool)>& press) {
         auto* e = As<FolderHotlistEditor>(d);
         e->RemoveButton->SetFocus(true);
         check(press(VK_SPACE, false) && PumpDialogUntil(d->Handle_Get(), [&] { return !e->RemoveButton->IsEnabledSelf(); }, 5000),
               "Folder hotlist: Space removes and disables Remove");
         HWND focus = GetFocus();
         check(IndexOfFocus(InputsAndButtons(d->Handle_Get()), focus) >= 0, "Folder hotlist: the focus went on to a control");
       }},
      {"Copy", CmdType::Copy, nullptr, [](Window* d) { return As<OperAskDlgCopyMove>(d)->PathBox.Get(); }, nullptr, nullptr},
      {"Pack", CmdType::Pack, nullptr, [](Window* d) { return As<OperAskDlgPack>(d)->NameBox.Get(); }, nullptr, nullptr},
      {"Split", CmdType::SplitFile, nullptr, [](Window* d) { return As<OperAskDlgSplit>(d)->PathBox.Get(); }, nullptr,
       nullptr},
      {"Combine", CmdType::CombineFiles, nullptr, [](Window* d) { return As<OperAskDlgCombine>(d)->OutputBox.Get(); },
       nullptr, nullptr},
      {"Delete", CmdType::DelDirectly, nullptr, nullptr, nullptr, nullptr},
  };

  KeyUps ups;
  HookManager::Current()->KeyHook.Bind(&ups, &KeyUps::On);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    selectRows(row.command == CmdType::CombineFiles ? L"parts." : L"a.txt");
    editortest::Checks check;
    std::string name = row.name;
    HWND dialog = nullptr;
    // A key pressed into the dialog through the input queue, its handling done.
    auto press = [&](WORD key, bool shift) {
      if (!PumpDialogUntil(dialog, 
              [&] {
                if (GetForegroundWindow() == dialog) return true;
                SetForegroundWindow(dialog);
                return false;
              },
              10000))
        return false;
      int want = ups.count + (shift ? 2 : 1);
      dlgtest::PressKey(key, shift);
      return PumpDialogUntil(dialog, [&] { return ups.count >= want; }, 10000);
    };
    auto type = [&](const char* text) {
      for (const char* c = text; *c; ++c) press(*c == '.' ? VK_OEM_PERIOD : static_cast<WORD>(toupper(*c)), false);
    };
    dlgtest::Script script(
        {[&] {
           dialog = dlgtest::FindThreadWindow(GetCurrentThreadId(), L"#32770");
           return dialog && IsWindowVisible(dialog) && testsupport::PumpUntilIdle(0);
         },
         [&] {
           Window* d = WindowMap::Find(dialog);
           if (!d) {
             // A message instead of the dialog.
             check(false, name + ": the dialog did not open: '" + testsupport::Narrow(TextOf(GetDlgItem(dialog, 0xFFFF)).c_str()) + "'");
             PostMessageW(dialog, WM_COMMAND, IDOK, 0);
             return true;
           }
           if (row.prepare) row.prepare(d);
           testsupport::PumpUntilIdle(0);
           Window* text = row.textBox ? row.textBox(d) : nullptr;
           if (text) {
             // Typed into the box, the caret moved back two places by the arrows: the letter lands
             // there.
             text->SetFocus(true);
             text->SendMessage(EM_SETSEL, 0, -1);
             type("abcd");
             press(VK_END, false);
             press(VK_LEFT, false);
             press(VK_LEFT, false);
             type("x");
             check(TextOf(text->Handle_Get()) == L"abxcd", name + ": the arrows move the caret, text '" +
                                                                 testsupport::Narrow(TextOf(text->Handle_Get()).c_str()) + "'");
             press(VK_RIGHT, false);
             type("y");
             check(TextOf(text->Handle_Get()) == L"abxcyd", name + ": Right moves it on");
           }
           if (row.afterText) {
             press(VK_TAB, false);
             Window* next = row.afterText(d);
             check(GetFocus() == next->Handle_Get(), name + ": Tab from the text box reaches the next field");
             type("host.example");
             check(TextOf(next->Handle_Get()) == L"host.example", name + ": typed after Tab into the next field");
             check(TextOf(text->Handle_Get()) == L"abxcyd", name + ": nothing more in the first box");
             // The only row with a field after its text box is the site editor's.
             dlgtest::ShootWindow(dialog, L"ftp-editor-host-after-tab.png");
             text->SetFocus(true);
           }
           std::vector<HWND> stops = InputsAndButtons(dialog);
           int count = static_cast<int>(stops.size());
           int start = IndexOfFocus(stops, GetFocus());
           check(count >= 2 && start >= 0, name + ": starts on one of " + std::to_string(count) + " controls");
           std::vector<int> forward, back;
           for (int i = 0; i < count; ++i) {
             press(VK_TAB, false);
             forward.push_back(IndexOfFocus(stops, GetFocus()));
           }
           for (int i = 0; i < count; ++i) {
             press(VK_TAB, true);
             back.push_back(IndexOfFocus(stops, GetFocus()));
           }
           std::vector<bool> seen(static_cast<size_t>(count), false);
           for (int at : forward)
             if (at >= 0) seen[static_cast<size_t>(at)] = true;
           int visited = 0;
           for (bool s : seen) visited += s ? 1 : 0;
           check(visited == count, name + ": Tab reached " + std::to_string(visited) + " of " + std::to_string(count));
           check(!forward.empty() && forward.back() == start, name + ": Tab comes round to where it started");
           for (int i = 0; i + 1 < count; ++i)
             check(back[static_cast<size_t>(i)] == forward[static_cast<size_t>(count - 2 - i)],
                   name + ": Shift+Tab goes back, step " + std::to_string(i));
           if (row.extra) row.extra(d, check, press);
           editortest::End(d, IDCANCEL);
           return true;
         }},
        editortest::CancelAny);
    RunCommand(row.command);
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(script.GaveUp());
    check.Report();
    testsupport::PumpUntilIdle();
  }
  HookManager::Current()->KeyHook.Unbind(&ups);
}

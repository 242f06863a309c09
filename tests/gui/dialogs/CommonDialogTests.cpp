// The filter string of the file dialogs, and the save, colour and font dialogs of the system run
// for real, answered by a driver thread that finds the dialog window of the GUI thread.
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "controls/DialogTestSupport.h"
#include "gui/resources/CommonDialogs.h"

namespace {

std::wstring Whole(const String& s) { return std::wstring(s.Text(), static_cast<size_t>(s.Length_Get())); }

TEST(FileFilters, TextOfTheFiltersLastAddedFirst) {
  struct Case {
    const char* name;
    std::function<void(FileDialogBase&)> add;
    std::wstring expected;
  } cases[] = {
      {"default only", nullptr, std::wstring(L"All files (*.*)\0*.*\0\0", 21)},
      {"two patterns",
       [](FileDialogBase& d) { d.AddFilter(L"Text", L"*.txt;*.log"); },
       std::wstring(L"Text (*.txt;*.log)\0*.txt;*.log\0All files (*.*)\0*.*\0\0", 52)},
      {"no patterns", [](FileDialogBase& d) { d.AddFilter(L"Nothing", L""); },
       std::wstring(L"Nothing\0\0All files (*.*)\0*.*\0\0", 30)},
  };
  for (const Case& c : cases) {
    SaveFileDialog dialog;
    if (c.add) c.add(dialog);
    EXPECT_EQ(Whole(dialog.FilterText()), c.expected) << c.name;
  }
  // Longer than any fixed buffer: the text is as long as its filters.
  SaveFileDialog big;
  std::wstring patterns;
  for (int i = 0; i < 300; ++i) patterns += L"*.e" + std::to_wstring(i) + L";";
  patterns.pop_back();
  big.AddFilter(L"Many", patterns.c_str());
  std::wstring text = Whole(big.FilterText());
  EXPECT_GT(text.size(), 2048u);
  std::wstring expected = L"Many (" + patterns + L")" + std::wstring(1, L'\0') + patterns +
                         std::wstring(L"\0All files (*.*)\0*.*\0\0", 22);
  EXPECT_TRUE(text == expected);
}

// Waits on its own thread for a dialog window of the GUI thread, acts on it and lets it go.
class Driver {
public:
  Driver(const wchar_t* className, std::function<void(HWND)> act)
      : _gui(GetCurrentThreadId()), _thread([this, className, act] {
          DWORD start = GetTickCount();
          while (GetTickCount() - start < testsupport::kPatienceMs) {
            HWND dialog = dlgtest::FindThreadWindow(_gui, className);
            if (dialog) {
              act(dialog);
              found = true;
              return;
            }
            Sleep(20);
          }
        }) {}
  ~Driver() { _thread.join(); }
  bool found = false;

private:
  DWORD _gui;
  std::thread _thread;
};

std::wstring TempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + name;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(file);
  return path;
}

void TypeFileName(HWND dialog, const std::wstring& path) {
  // The name box: a combo box in the explorer-style dialog, an edit in the old one.
  if (!SetDlgItemTextW(dialog, 0x47c, path.c_str())) SetDlgItemTextW(dialog, 0x480, path.c_str());
}

TEST(CommonDialog, SaveTakesTheTypedPathAndCancelGivesNothing) {
  std::wstring path = TempFile(L"korv-save-target.txt");
  {
    SaveFileDialog dialog;
    String chosen;
    {
      Driver driver(L"#32770", [&](HWND d) {
        TypeFileName(d, path);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
      });
      chosen = dialog.Execute(nullptr, L"C:\\nowhere\\start.txt");
    }
    EXPECT_EQ(std::wstring(chosen.Text()), path);
  }
  {
    SaveFileDialog dialog;
    String chosen = L"x";
    {
      Driver driver(L"#32770", [](HWND d) { PostMessageW(d, WM_COMMAND, IDCANCEL, 0); });
      chosen = dialog.Execute(nullptr, path.c_str());
    }
    EXPECT_TRUE(chosen.IsEmpty());
  }
  DeleteFileW(path.c_str());
}

TEST(CommonDialog, ColourConfirmedOrCancelled) {
  ColorDialog dialog;
  COLORREF color = RGB(1, 2, 3);
  {
    Driver driver(L"#32770", [](HWND d) { PostMessageW(d, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_FALSE(dialog.Execute(nullptr, color, RGB(200, 100, 50)));
  }
  EXPECT_EQ(color, RGB(1, 2, 3));
  {
    Driver driver(L"#32770", [](HWND d) { PostMessageW(d, WM_COMMAND, IDOK, 0); });
    EXPECT_TRUE(dialog.Execute(nullptr, color, RGB(200, 100, 50)));
  }
  EXPECT_EQ(color, RGB(200, 100, 50));  // the initial colour, confirmed unchanged
}

TEST(CommonDialog, FontConfirmedCopiesTheWholeAnswer) {
  FontDialog dialog;
  LogFont initial;
  initial.SetFaceName(L"Tahoma");
  initial.lf.lfHeight = -13;
  initial.lf.lfWeight = FW_BOLD;
  LogFont out;
  std::memset(&out.lf, 0xAB, sizeof(out.lf));
  LOGFONTW untouched = out.lf;
  {
    Driver driver(L"#32770", [](HWND d) { PostMessageW(d, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_FALSE(dialog.Execute(initial, nullptr, out));
  }
  EXPECT_EQ(std::memcmp(&out.lf, &untouched, sizeof(LOGFONTW)), 0);
  {
    Driver driver(L"#32770", [](HWND d) { PostMessageW(d, WM_COMMAND, IDOK, 0); });
    EXPECT_TRUE(dialog.Execute(initial, nullptr, out));
  }
  // Fonts are substituted here: the face may differ, but every field is the dialog's answer.
  EXPECT_NE(out.lf.lfFaceName[0], 0);
  EXPECT_LT(wcslen(out.lf.lfFaceName), static_cast<size_t>(LF_FACESIZE));
  EXPECT_NE(static_cast<unsigned>(out.lf.lfHeight), 0xABABABABu);
  EXPECT_NE(static_cast<unsigned>(out.lf.lfWeight), 0xABABABABu);
  EXPECT_NE(out.lf.lfCharSet, 0xAB);
  EXPECT_NE(out.lf.lfItalic, 0xAB);
}

}  // namespace

#pragma once
// The program's services made once, and two shown lists side by side (left side 1, right side 2)
// over sandbox folders, for the tests of the command dispatch and the command states.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "controls/commands/CmdList.h"
#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "gui/Form.h"
#include "panels/DirFolderList.h"
#include "panels/FolderListView.h"
#include "shell/KorvaneApp.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

namespace dispatchtest {

// A sandbox folder of the test's own.
struct Box : testsupport::SandboxFolder {
  using SandboxFolder::SandboxFolder;
  void File(const std::wstring& name, int64_t ageSeconds = 0) {
    SandboxFolder::File(name);
    if (ageSeconds) SetAge(name, ageSeconds);
  }
  // Moves the file's last-write time ageSeconds back from a fixed moment.
  void SetAge(const std::wstring& name, int64_t ageSeconds) {
    HANDLE h = CreateFileW(At(name).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ULARGE_INTEGER t;
    t.QuadPart = 133500000000000000ULL - static_cast<uint64_t>(ageSeconds) * 10000000ULL;
    FILETIME ft{t.LowPart, t.HighPart};
    SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
  }
};

// The folder of an existing path in this thread's tree.
inline FolderPtr Local(const std::wstring& path) {
  return RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
}

// Row names of a list's first column, joined by "|"; selected rows marked with "*".
inline std::string Rows(FolderListBase& list, bool marks = false) {
  std::string out;
  for (int i = 0; i < list.Count_Get(); ++i) {
    String text;
    list.FolderListBase::GetItemText(i, 0, text);
    out += (i ? "|" : "") + testsupport::Narrow(text.Text());
    if (marks && list.SelectedFolders_Get().IsSelected(list.FolderAt(i))) out += "*";
  }
  return out;
}

// Only the selected rows' names, joined by "|".
inline std::string Selected(FolderListBase& list) {
  std::string out;
  for (int i = 0; i < list.Count_Get(); ++i) {
    if (!list.SelectedFolders_Get().IsSelected(list.FolderAt(i))) continue;
    String text;
    list.FolderListBase::GetItemText(i, 0, text);
    out += (out.empty() ? "" : "|") + testsupport::Narrow(text.Text());
  }
  return out;
}

#ifdef KORV_ARGWRITER
// While it lives, files of the type ".kvtest" open with the tests' argument writer, which writes
// its arguments, one per line, into the file named by KORV_ARGS_OUT (set to out).
struct ArgWriterType {
  explicit ArgWriterType(const std::wstring& out) {
    std::wstring writer = L"Z:" KORV_ARGWRITER;
    for (auto& c : writer)
      if (c == L'/') c = L'\\';
    std::wstring command = L"\"" + writer + L"\" \"%1\"";
    RegSetValueW(HKEY_CLASSES_ROOT, L".kvtest", REG_SZ, L"KorvTest.File", 0);
    RegSetValueW(HKEY_CLASSES_ROOT, L"KorvTest.File\\shell\\open\\command", REG_SZ, command.c_str(), 0);
    SetEnvironmentVariableW(L"KORV_ARGS_OUT", out.c_str());
  }
  ~ArgWriterType() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"KorvTest.File");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L".kvtest");
  }
};
#endif

// Raises a command as a key or menu would, then lets its state run happen.
inline void RunCommand(CmdType id, const wchar_t* params = nullptr) {
  CommandArgs args;
  if (params) args.Params = params;
  CmdList::ExecuteById(id, &args);
  testsupport::PumpUntilIdle();
}
inline Command* Cmd(CmdType id) { return CmdList::Instance()->FindById(id); }

// Two lists side by side in a shown form, each a panel's list with its parent row.
class TwoLists : public ::testing::Test {
protected:
  void SetUp() override {
    form.Attach(new Form());
    form->SetStyle(WS_POPUP | WS_BORDER);
    form->EnsureHandle();
    for (int i = 0; i < 2; ++i) {
      lists[i].Attach(new DirFolderList());
      lists[i]->SetStyle(lists[i]->Style_Get() | WS_VISIBLE);
      lists[i]->Side_Set(static_cast<uint32_t>(i + 1));
      lists[i]->Parent_Set(form.Get());
      lists[i]->SetBounds(i * 300, 0, 300, 300);
      lists[i]->ShowParentRow_Set(true);
    }
    SetWindowPos(form->Handle_Get(), HWND_TOP, 40, 40, 610, 310, SWP_SHOWWINDOW);
    SetForegroundWindow(form->Handle_Get());
    testsupport::PumpUntilIdle();
  }
  void TearDown() override {
    for (auto& list : lists) {
      list->Parent_Set(nullptr);
      list.Release();
    }
    form->DestroyHandle();
    form.Release();
    testsupport::PumpUntilIdle();
  }
  FolderListView* View(int i) { return lists[i]->View_Get(); }
  // Shows the folder in list i and waits for its rows.
  void Show(int i, const std::wstring& path, int rows) {
    FolderPtr folder = Local(path);
    ASSERT_FALSE(folder.IsEmpty());
    lists[i]->SetFolder(folder.As<FolderDirectory>());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return View(i)->Count_Get() == rows; })) << Rows(*View(i));
    testsupport::PumpUntilIdle();
  }
  // The keyboard focus into list i, so that it becomes the active list.
  void Activate(int i) {
    SetFocus(View(i)->Handle_Get());
    testsupport::PumpUntilIdle();
  }
  // The row of list i named name.
  FolderBase* Row(int i, const char* name) {
    for (int k = 0; k < View(i)->Count_Get(); ++k) {
      FolderBase* folder = View(i)->FolderAt(k);
      if (folder && testsupport::Narrow(folder->Name_Get().Text()) == name) return folder;
    }
    ADD_FAILURE() << "no row " << name << " in " << Rows(*View(i));
    return nullptr;
  }
  RefPtr<Form> form;
  RefPtr<DirFolderList> lists[2];
};

}  // namespace dispatchtest

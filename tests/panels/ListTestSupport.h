#pragma once
// Shown folder lists on a real form, sandbox folders as the folder model sees them, a recording
// listener of the command list and a quick filter of the tests' own.
#include <windows.h>

#include <string>
#include <vector>

#include "FolderServices.h"
#include "controls/commands/CmdList.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/RootFolders.h"
#include "gui/Form.h"
#include "panels/DirFolderList.h"
#include "panels/FileNamePattern.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "support/Screenshot.h"
#include "support/Texts.h"

namespace listtest {

// The "FileView" options of the main settings tree (kept in a file of their own: the settings'
// view-mode enumeration shares its name with the list toolkit's).
void SetVisibilityOptions(bool showHidden, bool showSystem);
void SetTipOptions(bool always, bool ifNotDetails, bool ifTruncated);

// A top-level form shown at a fixed place with a child control filling its client area.
template <class C> struct ShownCtrl {
  explicit ShownCtrl(int width = 520, int height = 300) {
    form.Attach(new Form());
    form->SetStyle(WS_POPUP | WS_BORDER);
    form->EnsureHandle();
    ctrl.Attach(new C());
    ctrl->SetStyle(ctrl->Style_Get() | WS_VISIBLE);
    ctrl->Parent_Set(form.Get());
    ctrl->SetBounds(0, 0, width, height);
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, WS_POPUP | WS_BORDER, FALSE, 0);
    SetWindowPos(form->Handle_Get(), HWND_TOP, 40, 40, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
    testsupport::PumpUntilIdle();
  }
  ~ShownCtrl() {
    ctrl->Parent_Set(nullptr);
    ctrl.Release();
    form->DestroyHandle();
    form.Release();
    testsupport::PumpUntilIdle();
  }
  void Hide() {
    ShowWindow(form->Handle_Get(), SW_HIDE);
    testsupport::PumpUntilIdle();
  }
  void Show() {
    ShowWindow(form->Handle_Get(), SW_SHOWNA);
    testsupport::PumpUntilIdle();
  }
  RefPtr<Form> form;
  RefPtr<C> ctrl;
};

// The folder of an existing local path in this thread's tree.
inline FolderPtr Local(const std::wstring& path) {
  return RootFolders::ThreadDesktop_Get()->LocalFolderFromText(path.c_str());
}

// The row texts of a list's first column, joined by "|".
inline std::string RowNames(FolderListBase& list) {
  std::string out;
  for (int i = 0; i < list.Count_Get(); ++i) {
    String text;
    list.FolderListBase::GetItemText(i, 0, text);
    out += (i ? "|" : "") + testsupport::Narrow(text.Text());
  }
  return out;
}

// Records the commands the command list raises.
class CommandRecorder : public Object {
public:
  CommandRecorder() { CmdList::Instance()->CommandInvoked.Bind(this, &CommandRecorder::On); }
  ~CommandRecorder() override { CmdList::Instance()->CommandInvoked.Unbind(this); }
  void On(Object*&, CommandArgs& args) {
    ids.push_back(static_cast<int>(args.Command->Id_Get()));
    params.push_back(testsupport::Narrow(args.Params.Text()));
    sources.push_back(args.Source.Folder_Get());
    targets.push_back(args.Target.Folder_Get());
  }
  std::vector<int> ids;
  std::vector<std::string> params;
  std::vector<FolderBase*> sources;
  std::vector<FolderBase*> targets;
};

// A quick filter on names: while on, a file passes when the mask matches its name; directories
// always pass.
class NameFilter : public IFolderListFilter {
public:
  bool Passes(FolderBase* folder) override {
    if (!folder) return false;
    if (!on || FolderBase::IsPlainDirectoryFolder(folder)) return true;
    return pattern->Matches(folder->Name_Get().Text());
  }
  NameFilter() { pattern.Attach(new FileNamePattern()); }
  bool on = false;
  RefPtr<FileNamePattern> pattern;
};

}  // namespace listtest

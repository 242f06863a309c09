#pragma once
// The ground both multi-rename benchmarks share: the program's services, a folder of numbered
// files made untimed in the sandbox, and a shown multi-rename tab holding them.
#include <windows.h>

#include <cstdio>
#include <string>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderPtr.h"
#include "folders/RootFolders.h"
#include "foundation/FileSystem.h"
#include "foundation/MsgrManager.h"
#include "gui/Form.h"
#include "shell/KorvaneApp.h"
#include "support/PumpUntilIdle.h"
#include "tools/MultiRenameTool.h"

namespace bench {

inline std::wstring NumberedName(int i) {
  wchar_t name[32];
  swprintf(name, 32, L"f%05d.jpg", i);
  return name;
}

// count files of one byte named f00000.jpg and on in a new folder dir.
inline bool MakeNumberedFiles(const std::wstring& dir, int count) {
  CreateDirectoryW(dir.c_str(), nullptr);
  for (int i = 0; i < count; ++i) {
    HANDLE h = CreateFileW((dir + L"\\" + NumberedName(i)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(h, "x", 1, &written, nullptr) && written == 1;
    CloseHandle(h);
    if (!ok) return false;
  }
  return true;
}

// The program's services for the run.
class ProgramRun {
public:
  ProgramRun() : app(new KorvaneApp()) { app->Init(); }
  ~ProgramRun() {
    testsupport::PumpUntilIdle();
    app->Exit();
    app->ReleaseRef();
  }
  KorvaneApp* app;
};

// A multi-rename tab shown in a bordered popup form of its own.
class ShownTool {
public:
  ShownTool(int width, int height) {
    form.Attach(new Form());
    form->SetStyle(WS_POPUP | WS_BORDER);
    form->EnsureHandle();
    tool.Attach(new MultiRenameTool());
    tool->SetStyle(tool->Style_Get() | WS_VISIBLE);
    tool->Parent_Set(form.Get());
    tool->SetBounds(0, 0, width, height);
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, WS_POPUP | WS_BORDER, FALSE, 0);
    SetWindowPos(form->Handle_Get(), HWND_TOP, 40, 40, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
    testsupport::PumpUntilIdle();
  }
  ~ShownTool() {
    tool->Parent_Set(nullptr);
    tool.Release();
    form->DestroyHandle();
    form.Release();
    testsupport::PumpUntilIdle();
  }
  RefPtr<Form> form;
  RefPtr<MultiRenameTool> tool;
};

// The files of dir put into the tab; false when the folder could not be listed whole.
inline bool AddFolderFiles(MultiRenameTool& tool, const std::wstring& dir, int count) {
  FolderPtr folder = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(dir.c_str());
  auto* directory = dynamic_cast<FolderDirectory*>(folder.Folder_Get());
  if (!directory) return false;
  directory->Refresh(true);
  FolderPtrList files;
  for (FolderBase* child = directory->Children.First_Get(); child; child = child->Next_Get()) files.Add(child);
  tool.List->AddItems(files);
  testsupport::PumpUntilIdle();
  return tool.List->Folders_Get().Count_Get() == count;
}

// Pumps until nothing waits: no message (timers aside), no paint, no posted or delayed call. Unlike
// the tests' pump it does not wait a while to be sure, which would be timed too.
inline void PumpIdle() {
  for (;;) {
    testsupport::PumpWaiting();
    MsgrManager* calls = MsgrManager::Current();
    bool quiet = HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) == 0 &&
                 (!calls || (calls->PendingAsyncCalls_Get() == 0 && calls->PendingDelayedCalls_Get() == 0));
    if (quiet) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
}

// The pattern typed into the form, then every name set and the list painted.
inline void SetNamePattern(MultiRenameTool& tool, const wchar_t* pattern) {
  tool.Options->NamePattern->SetText(pattern);
  PumpIdle();
}

}  // namespace bench

#include "shell/app/InstallBaseApp.h"

#include <windows.h>

#include "foundation/Path.h"
#include "foundation/ProcessesManager.h"

InstallBaseApp::InstallBaseApp() = default;
InstallBaseApp::~InstallBaseApp() = default;

String InstallBaseApp::RunningPath_Get() const {
  // The folder comes from the module's own path: the command line is written by whoever started
  // the program and may name any folder.
  String file(ProgramInfo_Get()->shortName);
  file.Append(L".exe");
  return CombinePath(CommandLine_Get().ProgramFolder_Get().Text(), file.Text());
}

bool InstallBaseApp::CheckNotRunning() { return CheckNotRunningAt(RunningPath_Get()); }

bool InstallBaseApp::CheckNotRunningAt(const String& path) {
  ProcessesManager* processes = ProcessesManager::Instance();
  if (!processes) return true;
  if (!processes->FindByPath(path)) return true;
  String text(L"%s is running. Please close application.");
  text.ReplaceFirstS(ProgramInfo_Get()->productName.Text());
  MessageBoxW(nullptr, text.Text(), ProgramInfo_Get()->productName.Text(), MB_ICONEXCLAMATION | MB_OK);
  return false;
}

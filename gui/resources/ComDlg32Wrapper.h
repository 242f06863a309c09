#pragma once
// The common dialogs (comdlg32) bound on first use: few commands open them, and importing the
// library (which pulls in the printing support) slowed every start of the program.
#include <windows.h>
#include <commdlg.h>

#include "foundation/SystemLibrary.h"

class ComDlg32Wrapper : public SystemLibraryOf<ComDlg32Wrapper> {
public:
  decltype(&::GetSaveFileNameW) GetSaveFileNameW = nullptr;
  decltype(&::ChooseColorW) ChooseColorW = nullptr;
  decltype(&::ChooseFontW) ChooseFontW = nullptr;

private:
  friend class SystemLibraryOf<ComDlg32Wrapper>;
  ComDlg32Wrapper() : SystemLibraryOf(L"comdlg32.dll") {}
  void BindEntryPoints() override;
};

#pragma once
// Holders of the shell's context menu of items. The shell's entries take the command ids 1 to
// 9999 of the menu they are merged into; every call answers a Result, never an HRESULT.
#include <windows.h>
#include <shlobj.h>

#include "foundation/InUnknown.h"

class InContextMenu : public InUnknown {
public:
  InContextMenu() : InUnknown(IID_IContextMenu) {}
  IContextMenu* Get() const { return static_cast<IContextMenu*>(_interface); }

  // Adds the shell's entries at the top of menu.
  void QueryContextMenu(Result& out, HMENU menu, UINT flags);
  void InvokeCommand(Result& out, CMINVOKECOMMANDINFO& info);

  static constexpr UINT FirstCommandId = 1;
  static constexpr UINT LastCommandId = 9999;
};

class InContextMenu2 : public InUnknown {
public:
  InContextMenu2() : InUnknown(IID_IContextMenu2) {}
  IContextMenu2* Get() const { return static_cast<IContextMenu2*>(_interface); }

  // Hands an owner-draw or pop-up message of the menu to the shell's entries.
  void HandleMenuMsg(Result& out, UINT message, WPARAM wParam, LPARAM lParam);
};

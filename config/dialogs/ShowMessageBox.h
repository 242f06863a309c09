#pragma once
// The program's plain message box: a Windows message box whose caption is always the product
// name, owned by the given window or, when none is given, by the main form. The main form lives
// in the shell, above this layer: the shell puts its accessor into MainForm at start.
#include <windows.h>

class Window;

// The pressed button's id (IDOK, IDYES, ...). The style is a | b | c. Without an owner and
// without a main form the box has no owner.
int ShowMessageBox(Window* owner, const wchar_t* text, UINT a, UINT b = 0, UINT c = 0);
// The same over a window known only by its handle (null: the main form, as above).
int ShowMessageBoxOver(HWND owner, const wchar_t* text, UINT a, UINT b = 0, UINT c = 0);

struct MessageBoxHooks {
  // The main form, or null while there is none.
  static inline Window* (*MainForm)() = nullptr;
};

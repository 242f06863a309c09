#include "shell/MainStatusBar.h"

#include <commctrl.h>

MainStatusBar::MainStatusBar() {
  SetStyle(Style_Get() | SBARS_SIZEGRIP);
  _drive = AddPanel(210);
  _selection = AddPanel(80);
}

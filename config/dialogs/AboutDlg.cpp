#include "config/dialogs/AboutDlg.h"

#include <windows.h>

int AboutDlg::ShowModal(Widget* owner) {
  LastOwner = owner;
  ++Shown;
  return IDCANCEL;
}

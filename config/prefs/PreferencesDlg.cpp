#include "config/prefs/PreferencesDlg.h"

#include <windows.h>

int PreferencesDlg::ShowModal(Widget* owner) {
  LastOwner = owner;
  ++Shown;
  return IDCANCEL;
}

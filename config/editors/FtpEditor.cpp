#include "config/editors/FtpEditor.h"

#include <windows.h>

int FtpEditor::ShowDialog(FtpGroup* group, int mode) {
  LastCall.Group = group;
  LastCall.Mode = mode;
  ++Calls;
  return IDCANCEL;
}

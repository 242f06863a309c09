#include "config/editors/FtpEditor.h"

#include <windows.h>

int FtpEditor::ShowDialog(FtpGroup* group, int mode) {
  LastGroup = group;
  LastMode = mode;
  ++Calls;
  return IDCANCEL;
}

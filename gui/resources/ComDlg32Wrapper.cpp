/*
 * Binds the dialog functions under their exported wide-character names.
 */
#include "gui/resources/ComDlg32Wrapper.h"

void ComDlg32Wrapper::BindEntryPoints() {
  Bind("GetSaveFileNameW", GetSaveFileNameW);
  Bind("ChooseColorW", ChooseColorW);
  Bind("ChooseFontW", ChooseFontW);
}

#include "config/editors/ToolbarsEditor.h"

#include <windows.h>

int ToolbarsEditor::ShowDialog(GuiToolbar* toolbar) {
  LastToolbar = toolbar;
  ++Shown;
  return IDCANCEL;
}

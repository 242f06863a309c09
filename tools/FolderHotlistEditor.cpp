#include "tools/FolderHotlistEditor.h"

#include <windows.h>

int FolderHotlistEditor::ShowModal(Widget* owner) {
  LastOwner = owner;
  ++Shown;
  return IDCANCEL;
}

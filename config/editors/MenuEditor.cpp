#include "config/editors/MenuEditor.h"

#include <windows.h>

int MenuEditor::ShowModal(Widget* owner) {
  LastOwner = owner;
  LastMode = Mode_;
  ++Shown;
  return IDCANCEL;
}

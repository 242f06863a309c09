#include "gui/resources/ToolTipManager.h"

void ToolTipManager::Show(Window*, int, int, const wchar_t* text, int) {
  _text.Assign(text);
  _visible = true;
}

void ToolTipManager::Hide() { _visible = false; }

#pragma once
// The context menu shared by the strips of layout tabs and of tool groups: add, rename, close
// (enabled with more than one tab), hide the tabs; and the rename prompt both use.
#include "foundation/String.h"

class Window;

enum class TabStripChoice { None, Add, Rename, Close, HideTabs };

// Tracks the menu at the cursor for owner and answers the choice.
TabStripChoice TrackTabStripMenu(Window* owner, const String& addText, const String& closeText, bool canClose);
// The input dialog with "Enter new name:" and the name as its start; true and the entered text in
// name when confirmed.
bool AskNewName(Window* owner, String& name);

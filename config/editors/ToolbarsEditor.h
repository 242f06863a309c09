#pragma once
// The toolbar editor. Until it is built it opens no window: it notes the toolbar it was asked to
// preselect and answers as if the user had cancelled.
class GuiToolbar;

class ToolbarsEditor {
public:
  // Modal over the main window, with toolbar (or none) chosen at the start; IDOK or IDCANCEL.
  static int ShowDialog(GuiToolbar* toolbar);

  static inline GuiToolbar* LastToolbar = nullptr;
  static inline int Shown = 0;
};

#pragma once
#include <windows.h>

#include <string>

class GuiTool;

// The rows the panel's list shows; 0 for a tool that is no panel.
int ProbePanelRows(GuiTool* tool);
// The name of the row the panel's list has focused; empty without one.
std::wstring ProbePanelFocusedRow(GuiTool* tool);
// Whether the panel's list holds the keyboard focus.
bool ProbePanelHasFocus(GuiTool* tool);
// The panel navigates to the local folder at path; false when it is no panel or no folder is there.
bool ProbePanelNavigate(GuiTool* tool, const std::wstring& path);
// The list's view mode, and its sort as "type,direction"; empty for a tool that is no panel.
std::wstring ProbePanelView(GuiTool* tool);
std::wstring ProbePanelSort(GuiTool* tool);
// Where the list's Size column header stands on the screen; false without one.
bool ProbePanelSizeHeader(GuiTool* tool, RECT& screen);
// A search tab's state: whether it runs, and where its mask box, search-in box and "&Search" button
// stand on the screen, with the boxes' texts and which of them holds the keyboard focus.
struct ProbeSearch {
  bool running = false;
  RECT mask{}, searchIn{}, start{};
  std::wstring maskText, searchInText;
  bool maskFocused = false, searchInFocused = false;
};
// False for a tool that is no search tab.
bool ProbeSearchTool(GuiTool* tool, ProbeSearch& out);

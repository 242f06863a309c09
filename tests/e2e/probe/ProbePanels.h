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
// A box of the search form: where it stands on the screen, its text, whether it holds the
// keyboard focus, and the texts its drop-down list offers ("|"-joined).
struct ProbeSearchBox {
  RECT rect{};
  std::wstring text, items;
  bool focused = false;
};
// A search tab's state: whether it runs, its mask, search-in and text boxes, where its text switch
// and "&Search" button stand, and its hits.
struct ProbeSearch {
  bool running = false;
  ProbeSearchBox mask, searchIn, text;
  RECT textSwitch{}, start{};
  // The "<" or ">" of the options' section, and the hits' column header (empty while it has no
  // window).
  RECT fold{}, hitsHeader{};
  bool textSwitchOn = false;
  // The hits' names, "|"-joined, and whether the hits' list holds the keyboard focus.
  std::wstring hits;
  bool hitsFocused = false;
};
// False for a tool that is no search tab.
bool ProbeSearchTool(GuiTool* tool, ProbeSearch& out);
// Selects the search tab's hit of that name alone, with the keyboard focus on the hits' list;
// false for a tool that is no search tab or a name no hit has.
bool ProbeSearchFocusHit(GuiTool* tool, const std::wstring& name);
// The active panel's drives bar (shown, flat) and list: right-button selection, whether its
// first row has a tip, and a pixel of its empty background as "rrggbb" of a COLORREF ("bbggrr").
std::wstring ProbeListLook();
// A colour as the six hex digits of its COLORREF.
std::wstring ProbeColorText(COLORREF color);

#pragma once
#include <string>

class GuiTool;

// A viewer tab as "mode,locked,kind,file" (the file's name, empty without one); empty for a tool
// that is no viewer.
std::wstring ProbeViewer(GuiTool* tool);
// Screen rectangles of the viewer's parts as "left,top,right,bottom": "lock", "text" (the mode
// button), "canvas", "actual" (the picture's actual-size button); empty when missing.
std::wstring ProbeViewerPart(GuiTool* tool, const wchar_t* part);
// Whether the viewer's canvas shows a scroll bar.
bool ProbeViewerBars(GuiTool* tool);

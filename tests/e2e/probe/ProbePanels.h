#pragma once
class GuiTool;

// The rows the panel's list shows; 0 for a tool that is no panel.
int ProbePanelRows(GuiTool* tool);

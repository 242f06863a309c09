#pragma once
#include <string>

class GuiTool;

// Answers "state" and "node NAME" about the navigator of the panel tool (see TreeProbe.cpp).
std::wstring ProbeTree(GuiTool* tool, const std::wstring& request);

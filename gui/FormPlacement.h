#pragma once
// A window placement in an XML element, for the main window's stored layout.
#include <windows.h>

class XmlNode;

// "Flags" and "ShowCmd" as unsigned decimal, "MinPos" and "MaxPos" (X, Y) and "NormalPos" (Left,
// Top, Right, Bottom) as signed decimal; present items are overwritten.
void WritePlacementXml(XmlNode* element, const WINDOWPLACEMENT& placement);
// Missing items read as 0.
WINDOWPLACEMENT ReadPlacementXml(XmlNode* element);
// Whether the element's "NormalPos" is a rectangle a window can take: four plain decimal numbers
// of 32 bits, at least as wide and tall as the smallest window, on some monitor.
bool NormalPosUsable(XmlNode* element);

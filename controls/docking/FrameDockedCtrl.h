#pragma once
// A bar docked in a side docker of the frame: a grip at its leading end, margins around its
// content, and a live drag by the grip that moves the bar between places, rows and sides at every
// mouse move.
#include "controls/docking/DockCtrlBase.h"

class FrameDockedCtrl : public DockCtrlBase {
public:
  FrameDockedCtrl() = default;

  void OnMouseMove(MouseArgs& args) override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void GetCursor(int x, int y, Cursor*& cursor) override;
  void UpdateSkin() override;

  // The size of the content, without margins and grip, for orientation 1 (horizontal) or 2
  // (vertical); a negative limit means no limit along the bar.
  virtual SIZE Measure(int orientation, int limit);

  SIZE GetPreferredSize(int orientation);
  RECT GetGripRect();
  RECT GetContentRect();
  bool IsVertical() const { return IsVerticalSide(Side); }

  int GripLength = 8;
  int LeadingMargin = 2;
  int NearMargin = 1;
  int TrailingMargin = 2;
  int FarMargin = 1;
  bool GripVisible = true;

private:
  int GripExtent() const { return GripVisible ? GripLength : 0; }
};

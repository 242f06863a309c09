#pragma once
// The main window's status bar: the drive panel and the selection panel, which stretches to the
// right edge. Their texts come with the file panels.
#include "controls/StatusBar.h"

class MainStatusBar : public StatusBar {
public:
  MainStatusBar();

  Panel* DrivePanel_Get() const { return _drive; }
  Panel* SelectionPanel_Get() const { return _selection; }

private:
  Panel* _drive;
  Panel* _selection;
};

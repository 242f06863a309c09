#pragma once
// The viewer tab. Until the text, hex and image viewers are built it shows nothing: it keeps the
// file it was given (by object id, so a file that goes is simply gone), its view mode and the
// state of its lock button.
#include "controls/commands/GuiTool.h"

class FolderBase;

class ViewerTool : public GuiTool {
public:
  enum ViewMode { ModeAutomatic = 1, ModeImage = 2, ModeText = 3, ModeHex = 4 };

  ViewerTool();

  // The shown file; null when none or when it has gone.
  FolderBase* File_Get() const;
  void File_Set(FolderBase* file);
  int ViewMode_Get() const { return _viewMode; }
  void ViewMode_Set(int mode) { _viewMode = mode; }
  // The lock button: a locked viewer keeps its file when another is focused. A change posts an
  // update of the viewer.
  bool Locked_Get() const { return _locked; }
  void Locked_Set(bool locked);

private:
  ObjectId _file;
  int _viewMode = ModeAutomatic;
  bool _locked = false;
};

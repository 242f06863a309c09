#pragma once
// The base of the panel's strips that list My Computer's items and follow the panel's folder (the
// path selector, the drives bar): they update when drives come and go, when they are shown again
// and when the Refresh command activates the controls that follow folders.
#include "controls/GuiCtrl.h"
#include "folders/GuiFolderPtr.h"
#include "panels/FolderBrowsable.h"

class DriveListCtrl : public GuiCtrl, public IGuiFolderPtrCallback, public FolderBrowsable {
public:
  DriveListCtrl();
  ~DriveListCtrl() override;

  // Posts an update when shown.
  void OnActivated(bool forced) override;
  void OnShownChanged() override;

protected:
  // Fills the strip right of the main child, down to bottom, with the face colour, then paints.
  void PaintBeside(DC& dc, const RECT& updateRect, const RECT& child, int bottom);

private:
  void OnMyCompChildren(Object*& sender, EventArgs& args);

  ObjectId _myComp;
};

/*
 * Keeps a strip current by posting updates when My Computer's children change or the strip is
 * activated while shown. The constructor subscribes to the folder and keeps only its id, which the
 * destructor uses to unsubscribe.
 */
#include "panels/DriveListCtrl.h"

#include "folders/FolderDesktop.h"
#include "folders/FolderMyComp.h"
#include "folders/RootFolders.h"
#include "gui/draw/DC.h"

DriveListCtrl::DriveListCtrl() {
  if (FolderDesktop* desktop = RootFolders::ThreadDesktop_Get())
    if (FolderMyComp* myComp = desktop->MyComp_Get()) {
      _myComp = myComp->ObjectId_Get();
      myComp->ChildrenChanged.Listeners.Bind(this, &DriveListCtrl::OnMyCompChildren);
    }
}

DriveListCtrl::~DriveListCtrl() {
  // Looked up by id because the folder may be gone before the strip.
  if (FolderMyComp* myComp = ObjectIndex::Find<FolderMyComp>(_myComp)) myComp->ChildrenChanged.Listeners.Unbind(this);
}

void DriveListCtrl::OnActivated(bool) {
  if (IsShown()) PostUpdate(0);
}

void DriveListCtrl::OnShownChanged() {
  if (IsShown()) OnActivated(true);
  GuiCtrl::OnShownChanged();
}

void DriveListCtrl::OnMyCompChildren(Object*&, EventArgs&) { PostUpdate(0); }

void DriveListCtrl::PaintBeside(DC& dc, const RECT& updateRect, const RECT& child, int bottom) {
  RECT client = GetClientRect();
  RECT right{child.right, client.top, client.right, bottom};
  RECT meet;
  // Only the part of the right-hand area that needs repainting is filled; an empty intersection
  // fills nothing.
  if (IntersectRect(&meet, &right, &updateRect)) dc.FillSolidRect(meet, GetSysColor(COLOR_BTNFACE));
  GuiCtrl::Paint(dc, updateRect);
}

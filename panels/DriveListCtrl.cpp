#include "panels/DriveListCtrl.h"

#include "folders/FolderDesktop.h"
#include "folders/FolderMyComp.h"
#include "folders/RootFolders.h"

DriveListCtrl::DriveListCtrl() {
  if (FolderDesktop* desktop = RootFolders::ThreadDesktop_Get())
    if (FolderMyComp* myComp = desktop->MyComp_Get()) {
      _myComp = myComp->ObjectId_Get();
      myComp->ChildrenChanged.Listeners.Bind(this, &DriveListCtrl::OnMyCompChildren);
    }
}

DriveListCtrl::~DriveListCtrl() {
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

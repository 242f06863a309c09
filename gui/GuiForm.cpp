/*
 * Gives the form the application's icons once its window is created, if the form outlived its
 * creation handlers.
 */
#include "gui/GuiForm.h"

#include "gui/resources/GuiResourceManager.h"

void GuiForm::OnCreate() {
  ObjectId self = ObjectId_Get();
  Form::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  if (GuiResourceManager* resources = GuiResourceManager::Instance()) {
    SetBigIcon(resources->AppIconBig);
    SetSmallIcon(resources->AppIconSmall);
  }
}

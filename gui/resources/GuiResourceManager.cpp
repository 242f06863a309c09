/*
 * Holds the GUI library for the object's lifetime and fetches images through ResourceManager,
 * answering null when there is none.
 */
#include "gui/resources/GuiResourceManager.h"

#include "gui/resources/ResourceManager.h"

SharedImage* LoadGuiImage(unsigned id) {
  ResourceManager* resources = ResourceManager::Instance();
  return resources ? resources->GetImage(id, L"resgui") : nullptr;
}

GuiResourceManager::GuiResourceManager() {
  _guiLibrary = ResourceManager::LoadProgramLibrary(L"resgui.dll");
  if (SharedImage* overlay = LoadGuiImage(NotExistingOverlayId)) NotExistingOverlay.Assign(*overlay);
}

GuiResourceManager::~GuiResourceManager() {
  // Members are destroyed only after this body, so they are emptied here, ahead of FreeLibrary.
  NotExistingOverlay.Clear();
  AppIconSmall.Release();
  AppIconBig.Release();
  AppIcon48.Release();
  if (_guiLibrary) FreeLibrary(_guiLibrary);
  _guiLibrary = nullptr;
}

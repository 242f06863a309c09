#pragma once
// The GUI resource library resgui (loaded from the program's folder by full path), the program's
// icon in three sizes and the overlay drawn over items that no longer exist.
#include <windows.h>

#include "foundation/Singleton.h"
#include "gui/resources/Icon.h"
#include "gui/resources/SharedImage.h"

class GuiResourceManager : public ObjectSingleton<GuiResourceManager> {
public:
  static constexpr unsigned NotExistingOverlayId = 223;

  GuiResourceManager();
  ~GuiResourceManager() override;

  HMODULE GuiLibrary_Get() const { return _guiLibrary; }

  Icon AppIconSmall;
  Icon AppIconBig;
  Icon AppIcon48;
  SharedImage NotExistingOverlay;

private:
  HMODULE _guiLibrary = nullptr;
};

// Bitmap id of resgui as a cached shared image (null for id 0).
SharedImage* LoadGuiImage(unsigned id);

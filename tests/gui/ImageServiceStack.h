#pragma once
// The toolkit's image services, added to a stack in the order the application base makes them at
// start-up (the stack releases them in reverse).
#include "gui/resources/GuiResourceManager.h"
#include "gui/resources/IconManager.h"
#include "gui/resources/ImageManager.h"
#include "gui/resources/ResourceManager.h"
#include "gui/resources/SharedImageCache.h"
#include "support/ServiceStack.h"

namespace imagetest {

inline void AddImageServices(testsupport::ServiceStack& services) {
  services.Add<Icons>();
  services.Add<IconManager>();
  services.Add<SharedImageCache>();
  services.Add<ImageManager>();
  services.Add<ResourceManager>();
  services.Add<GuiResourceManager>();
}

}  // namespace imagetest

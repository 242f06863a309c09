#pragma once
// The image services of the toolkit in the order of start-up, after the window runtime's (whose
// icon manager they use): shared images and the resource libraries. For test programs that show
// pictures or icons.
#include "gui/resources/GuiResourceManager.h"
#include "gui/resources/Icon.h"
#include "gui/resources/ImageManager.h"
#include "gui/resources/ResourceManager.h"
#include "gui/resources/SharedImageCache.h"
#include "support/ServiceStack.h"

namespace testsupport {

inline void AddImageServices(ServiceStack& stack) {
  stack.Add<Icons>();
  stack.Add<SharedImageCache>();
  stack.Add<ImageManager>();
  stack.Add<ResourceManager>();
  stack.Add<GuiResourceManager>();
}

}  // namespace testsupport

#pragma once
// The services of a program that shows folder lists, in the order of start-up, after the folder
// model's: the text tables, the window runtime with its images and resource libraries, the file
// formats, the item icons and thumbnails, and the registries the lists join. The settings tree or
// a bare command list comes after them, as each test program needs.
#include "settings/texts/LangApi.h"
#include "settings/texts/LangGui.h"
#include "controls/FolderSelectionManager.h"
#include "controls/views/ListViewableManager.h"
#include "folders/images/FileImageLoader.h"
#include "folders/images/GuiImageManager.h"
#include "folders/images/ThumbnailManager.h"
#include "foundation/FileFormatManager.h"
#include "foundation/Localizable.h"
#include "gui/resources/GdiPlusWrapper.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderSortableManager.h"
#include "support/ImageServiceStack.h"
#include "support/ServiceStack.h"
#include "support/WindowServiceStack.h"

namespace testsupport {

inline void AddPanelServices(ServiceStack& stack) {
  stack.Add<LangApi>();
  stack.Add<LangGui>();
  AddWindowServicesOnFoundation(stack);
  stack.Add<LocalizeManager>();
  AddImageServices(stack);
  stack.Add<FileFormatManager>();
  stack.Add<GdiPlusWrapper>();
  stack.Add<FileImageLoader>();
  stack.Add<GuiImageManager>();
  stack.Add<ThumbnailManager>();
  stack.Add<ListViewableManager>();
  stack.Add<FolderSelectionManager>();
  stack.Add<FolderSelectableManager>();
  stack.Add<FolderSortableManager>();
  stack.Add<FolderBrowsableManager>();
}

}  // namespace testsupport

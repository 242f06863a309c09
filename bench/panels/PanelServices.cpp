#include "PanelServices.h"

#include "config/sections/GuiConfig.h"
#include "config/texts/LangApi.h"
#include "config/texts/LangGui.h"
#include "controls/views/ListViewableManager.h"
#include "folders/images/FileImageLoader.h"
#include "folders/images/GuiImageManager.h"
#include "foundation/FileFormatManager.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderSortableManager.h"
#include "support/ImageServiceStack.h"
#include "support/WindowServiceStack.h"

namespace bench {

PanelServices::PanelServices() : _folders(new FolderServices()) {
  _stack.Add<LangApi>();
  _stack.Add<LangGui>();
  testsupport::AddWindowServicesOnFoundation(_stack);
  testsupport::AddImageServices(_stack);
  _stack.Add<FileFormatManager>();
  _stack.Add<FileImageLoader>();
  _stack.Add<GuiImageManager>();
  _stack.Add<ListViewableManager>();
  _stack.Add<FolderSortableManager>();
  _stack.Add<FolderBrowsableManager>();
  _stack.Add<GuiConfig>();
}

PanelServices::~PanelServices() {
  _stack.Clear();
  delete _folders;
}

}  // namespace bench

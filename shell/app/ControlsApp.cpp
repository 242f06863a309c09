/*
 * Makes the window and drawing toolkit's services at Init and takes them down at Exit in an order
 * of its own. The constructor only registers factories. The monitor list and the icon service are
 * held outside the slots, made before the first and released after the last.
 */
#include "shell/app/ControlsApp.h"

#include "controls/views/ListViewableManager.h"
#include "foundation/Monitors.h"
#include "gui/WidgetManager.h"
#include "gui/draw/DC.h"
#include "gui/draw/Font.h"
#include "gui/draw/SkinManager.h"
#include "gui/draw/SystemMetrics.h"
#include "gui/draw/Theme.h"
#include "gui/draw/ThemeData.h"
#include "gui/draw/ThemeWrapper.h"
#include "gui/resources/GdiPlusWrapper.h"
#include "gui/resources/Icon.h"
#include "gui/resources/IconManager.h"
#include "gui/resources/ImageManager.h"
#include "gui/resources/ResourceManager.h"
#include "gui/resources/SharedImageCache.h"
#include "gui/resources/ToolTipManager.h"

ControlsApp* ControlsApp::_instance = nullptr;

namespace {
// Each value is the index of the slot that the constructor's Add call in the same place makes, so
// a new service must go into the enum, the constructor and ExitOrder alike.
enum Slot {
  SlotThemeWrapper, SlotThemeDataList, SlotSystemCtrlInfo, SlotIconManager, SlotFontManager, SlotSharedImageCache,
  SlotImageManager, SlotTheme, SlotResourceManager, SlotSkinManager, SlotWidgetManager, SlotToolTipManager,
  SlotSharedDcList, SlotGdiPlusWrapper, SlotListViewableManager
};
// Runs backwards except for one pair: plain reverse would give 11, 10, 9, but here slot 9 (skins)
// goes before slot 10 (widgets).
const int ExitOrder[] = {SlotListViewableManager, SlotGdiPlusWrapper, SlotSharedDcList, SlotToolTipManager,
                         SlotSkinManager, SlotWidgetManager, SlotResourceManager, SlotTheme, SlotImageManager,
                         SlotSharedImageCache, SlotFontManager, SlotIconManager, SlotSystemCtrlInfo,
                         SlotThemeDataList, SlotThemeWrapper};
}  // namespace

ControlsApp::ControlsApp() {
  using S = ServiceSlots;
  _slots.Add(L"ThemeWrapper", []() -> HeapedObjectBase* { return new ThemeWrapper(nullptr); });
  _slots.Add(L"ThemeDataList", S::Of<ThemeDataList>());
  _slots.Add(L"SystemCtrlInfo", S::Of<SystemCtrlInfo>());
  _slots.Add(L"IconManager", S::Of<IconManager>());
  _slots.Add(L"FontManager", S::Of<FontManager>());
  _slots.Add(L"SharedImageCache", S::Of<SharedImageCache>());
  _slots.Add(L"ImageManager", S::Of<ImageManager>());
  _slots.Add(L"Theme", S::Of<Theme>());
  _slots.Add(L"ResourceManager", S::Of<ResourceManager>());
  _slots.Add(L"SkinManager", S::Of<SkinManager>());
  _slots.Add(L"WidgetManager", S::Of<WidgetManager>());
  _slots.Add(L"ToolTipManager", S::Of<ToolTipManager>());
  _slots.Add(L"SharedDcList", S::Of<SharedDcList>());
  _slots.Add(L"GdiPlusWrapper", S::Of<GdiPlusWrapper>());
  _slots.Add(L"ListViewableManager", S::Of<ListViewableManager>());
  _instance = this;
}

ControlsApp::~ControlsApp() {
  // Services released below already find Instance null.
  _instance = nullptr;
  Exit();
}

void ControlsApp::Init() {
  // A second Init keeps these two objects, while CreateAll replaces the service of every slot.
  if (_monitors.IsNull()) _monitors.Attach(new Monitors());
  if (_icons.IsNull()) _icons.Attach(new Icons());
  _slots.CreateAll();
}

void ControlsApp::Exit() {
  // A slot left out of ExitOrder would still be released, after the listed ones; an index beyond
  // the slots throws.
  _slots.ReleaseInOrder(ExitOrder, static_cast<int>(sizeof(ExitOrder) / sizeof(ExitOrder[0])));
  _icons.Release();
  _monitors.Release();
}

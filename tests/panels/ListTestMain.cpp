// The services of the folder list tests, once for the whole program on its main thread: the folder
// model's, the panels' (texts, windows, icons, thumbnails, registries) and the main settings tree
// with its command list.
#include "PanelTestEnvironment.h"
#include "config/sections/GuiConfig.h"

namespace listtest {

void SetVisibilityOptions(bool showHidden, bool showSystem) {
  ConfigFileView& view = *GuiConfig::Instance()->FileView.Get();
  view.ShowHidFiles->Value_Set(showHidden);
  view.ShowSysFiles->Value_Set(showSystem);
}

void SetTipOptions(bool always, bool ifNotDetails, bool ifTruncated) {
  ConfigFileView& view = *GuiConfig::Instance()->FileView.Get();
  view.ShowToolTipsAlways->Value_Set(always);
  view.ShowToolTipsIfNotDetails->Value_Set(ifNotDetails);
  view.ShowToolTipsIfTruncated->Value_Set(ifTruncated);
}

}  // namespace listtest

namespace {

::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::PanelTestEnvironment<GuiConfig>);

}  // namespace

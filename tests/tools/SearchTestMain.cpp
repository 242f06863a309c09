// The services of the search tests, made once on the main thread: the folder model's, the panels'
// and the main settings tree, whose file-view switches a search reads when it starts and whose
// search columns the hit list shows.
#include "config/sections/GuiConfig.h"
#include "panels/PanelTestEnvironment.h"

namespace {

::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::PanelTestEnvironment<GuiConfig>);

}  // namespace

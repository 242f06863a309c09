// The services of the viewer tests, once for the whole program on its main thread: the folder
// model's, the panels' (texts, windows, pictures, registries) and the main settings tree with its
// command list.
#include "config/sections/GuiConfig.h"
#include "panels/PanelTestEnvironment.h"

namespace {

::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::PanelTestEnvironment<GuiConfig>);

}  // namespace

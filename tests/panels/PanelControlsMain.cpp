// The services of the panel controls' tests, made once on the main thread: the folder model's, the
// text tables, the window runtime with its images and resource libraries, and the registries.
#include "PanelTestEnvironment.h"
#include "controls/commands/CmdList.h"

namespace {

::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::PanelTestEnvironment<CmdList>);

}  // namespace

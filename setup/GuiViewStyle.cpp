/*
 * Fills the setup's 21 layout metrics in position order: Metric(3) reads 16.
 */
#include "setup/GuiViewStyle.h"

namespace setup {

GuiViewStyle::GuiViewStyle()
    : Metrics{8, 4, 16, 80, 24, 24, 24, 48, 24, 22, 17, 16, 22, 16, 16, 8, 18, 8, 8, 100, 22} {}

GuiViewStyle::~GuiViewStyle() = default;

}  // namespace setup

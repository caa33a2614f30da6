/*
 * Maps keys and pointer positions to actions from the stage and coordinates alone, keeping no
 * state. Outside the Confirm stage the answer is None or no hover.
 */
#include "uninstaller/input_rules.h"

#include "platform/keymap.h"

namespace uninstaller {

bool inside(const Zone& zone, int x, int y) {
    return x >= zone.left && x <= zone.right && y >= zone.top && y <= zone.bottom;
}

Action keyAction(FormStage stage, int key) {
    if (stage != FormStage::Confirm) return Action::None;
    if (key == keymap::VK_SPACE || key == keymap::VK_RETURN) return Action::Uninstall;
    if (key == keymap::VK_ESCAPE) return Action::Cancel;
    return Action::None;
}

Action clickAction(FormStage stage, int x, int y) {
    // Clicks go through the hover test, so the button that lights up is the one that acts.
    Hover hover = hoverAt(stage, x, y);
    if (hover.uninstall) return Action::Uninstall;
    if (hover.cancel) return Action::Cancel;
    return Action::None;
}

Hover hoverAt(FormStage stage, int x, int y) {
    if (stage != FormStage::Confirm) return {};
    return {inside(UninstallZone, x, y), inside(CancelZone, x, y)};
}

}  // namespace uninstaller

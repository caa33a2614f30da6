/*
 * Stands in for a screen with a painter, a key handler and a spoken line, all three working from
 * the form's current mode. The handler reports every key as consumed, so no later row of the
 * screen table sees it.
 */
#include "parlomat/shell/pending_areas.h"

#include "platform/keymap.h"

#include <string>

namespace shell {
namespace {

std::string areaName(int mode) {
    switch (mode) {
    case ModeHelp: return "Help";
    case ModeCreateFile: return "New test file";
    case ModeOptions: return "Options";
    default: return "This screen";
    }
}

}  // namespace

bool HandlePendingAreaKey(TForm1& form, int key, window::ShiftState) {
    if (key != keymap::VK_ESCAPE) {
        SayPendingArea(form);
        return true;
    }
    // Set before PaintScreen, which picks the painter by mode and stage.
    form.ScreenStage = StageMenu;
    PaintScreen(form);
    if (BlindMode(form)) speakEnglish(form, "Main menu. ");
    return true;
}

void PaintPendingArea(TForm1& form) {
    DrawFrame(form);
    auto& bitmap = form.BackBuffer;
    useFont(bitmap, "times new roman", 42);
    shadowedText(bitmap, 100, 100, areaName(form.ScreenMode), canvas::clWhite, canvas::clBlack);
    // Changes the size for the second line only; the heading is already drawn.
    canvas::setSize(bitmap.canvas.font, 24);
    shadowedText(bitmap, 100, 200, "Not ready yet. Press Escape to return to the main menu.", canvas::clWhite,
                 canvas::clBlack);
}

void SayPendingArea(TForm1& form) {
    if (BlindMode(form)) speakEnglish(form, areaName(form.ScreenMode) + ", not ready yet. Press escape for the main menu. ");
}


}  // namespace shell

/*
 * Draws a warning into BackBuffer only when the settings loaded at start-up were damaged and a
 * first-run screen is open.
 */
#include "parlomat/shell/settings_notice.h"

namespace shell {
namespace {

bool onFirstRunScreen(const TForm1& form) {
    return form.ScreenStage == StageOpen && (form.ScreenMode == ModeBlindQuestion ||
                                             form.ScreenMode == ModeLanguageChoice ||
                                             form.ScreenMode == ModeLanguageIntro);
}

}  // namespace

void PaintSettingsNotice(TForm1& form) {
    if (form.settingsOnStart != options::LoadResult::Damaged || !onFirstRunScreen(form)) return;
    auto& bitmap = form.BackBuffer;
    useFont(bitmap, "times new roman", 14);
    bitmap.canvas.font.color = canvas::clYellow;
    std::string_view text(SettingsUnreadable);
    int x = canvas::width(bitmap) - canvas::textWidth(bitmap, text) - 30;
    // In a picture 768 high the line starts at 738, or at 693 when the speech notice occupies the
    // corner from 720.
    int y = canvas::height(bitmap) - (form.speech.available ? 30 : 75);  // above the speech notice
    canvas::textOut(bitmap, x, y, text);
}

}  // namespace shell

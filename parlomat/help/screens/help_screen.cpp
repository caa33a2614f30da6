/*
 * Runs the help screen: opening it, its keys, turning pages, following links and going back to the
 * menu. Keys and mouse end in the same few moves, which change the form's state and then ask for a
 * repaint. Page serves blind mode and the scroll bar's position serves sighted users, so each move
 * looks at the mode before it speaks or shows the bar.
 */
#include "parlomat/help/screens/help_screen.h"

#include "platform/keymap.h"
#include "platform/process.h"

#include <algorithm>

namespace help {
namespace {

using namespace keymap;
using ui::TForm1;

constexpr std::string_view HelpOnF1 =
    "Help. Use cursor arrows, up, and, down, to read the following help instructions. ";
constexpr std::string_view NoBrowser = "The web page could not be opened: no program to open web pages was found. ";

}  // namespace

bool HandleHelpKey(TForm1& form, int key, window::ShiftState) {
    // The bar is set before the keys are looked at, so that LeaveHelp, called further down on
    // Escape, has the last word and hides it.
    form.ScrollBar1.Enabled = !ui::BlindMode(form);
    form.ScrollBar1.Visible = !ui::BlindMode(form);
    if (key == VK_UP) turnToPage(form, pageAbove(form.help.Page));
    if (key == VK_DOWN) turnToPage(form, pageBelow(form.help.Page));
    if (key == VK_RETURN) openLink(form, linkOfPage(form.help.Page));
    if (key == VK_ESCAPE) LeaveHelp(form);
    if (key == VK_F1 && ui::BlindMode(form)) ui::say(form, ui::Voice::English1, HelpOnF1);
    return false;
}

void sayPage(TForm1& form) {
    ui::say(form, ui::Voice::English1, pageText(form.help.Page));
}

void turnToPage(TForm1& form, int page) {
    // Stored before sayPage, which reads the page from the form.
    form.help.Page = page;
    ui::askRepaint(form);
    if (ui::BlindMode(form)) sayPage(form);
}

void openLink(TForm1& form, Link link) {
    if (link == Link::None) return;
    const std::string& page = link == Link::Voices ? form.help.VoicesPage : form.help.AboutPage;
    std::string address = linkAddress(page, form.WorkFolder);
    if (process::startDetached(process::findProgram("xdg-open"), {address})) return;
    ui::showSpokenMessage(form, std::string(NoBrowser));
}

void LeaveHelp(TForm1& form) {
    form.ScreenStage = ui::StageMenu;
    if (ui::BlindMode(form)) ui::say(form, ui::Voice::English1, "Main menu, Help ");
    form.ScrollBar1.Visible = false;
    form.ScrollBar1.Enabled = false;
    form.CursorColour = canvas::clWhite;
    ui::askRepaint(form);
    ui::play(form, sound::SfxUp);
}

void scrollTo(TForm1& form, int position) {
    // A drag past either end gives positions outside the bar, for example -3, which becomes 0.
    form.ScrollBar1.Position = std::clamp(position, 0, form.ScrollBar1.Max);
    ui::askRepaint(form);
}

void OpenHelp(TForm1& form, ui::Opening) {
    bool sighted = !ui::BlindMode(form);
    form.ScrollBar1.Visible = sighted;
    form.ScrollBar1.Enabled = sighted;
    if (!sighted) {
        // The page is reset before it is spoken; with blind mode off both the page and the scroll
        // position stay as they were.
        form.help.Page = 0;
        sayPage(form);
    }
    form.ScreenStage = ui::StageOpen;
    ui::askRepaint(form);
    form.CursorColour = canvas::clWhite;
    // The pictures' cycle starts from its first set.
    form.MenuIdleSeconds = 0;
    ui::play(form, sound::SfxMusic);
}

}  // namespace help

// uninstaller: removes an installation of Parlomat (its desktop entries and the files it
// installed) after the user confirms, then itself. It reads no arguments.

#include "platform/fonts.h"
#include "platform/window.h"
#include "uninstaller/form_events.h"
#include "uninstaller/form_paint.h"

#include <cstdio>

int main() {
    fonts::loadAliases(fonts::AliasFileName);
    window::Options options;
    options.caption = uninstaller::Caption;
    options.width = uninstaller::FormWidth;
    options.height = uninstaller::FormHeight;
    options.fixedSize = true;
    auto window = window::open(options);
    if (!window) {
        std::fputs("uninstaller: no display to open its window on\n", stderr);
        return uninstaller::ExitCancelled;
    }
    uninstaller::Form form;
    form.window = &*window;
    if (!uninstaller::FormCreate(form)) {
        std::fputs("uninstaller: its pictures are missing or damaged\n", stderr);
        return uninstaller::ExitCancelled;
    }
    window::setTimerInterval(*window, window::TimerId::Timer1, uninstaller::Timer1Interval);
    window::enableTimer(*window, window::TimerId::Timer2, false);
    window::Handlers handlers = uninstaller::makeHandlers(form);
    uninstaller::PaintForm(form);
    window::show(*window);
    window::run(*window, handlers);
    return form.ExitCode;
}

// parlomat: the vocabulary trainer's main program. It reads no arguments; the program folder is
// its current folder.

#include "parlomat/shell/events.h"
#include "parlomat/shell/start_up.h"
#include "platform/fonts.h"

#include <cstdio>

int main() {
    fonts::loadAliases(fonts::AliasFileName);
    window::Options options;
    options.caption = "Parlomat";
    auto window = window::open(options);
    if (!window) {
        std::fputs("parlomat: no display to open its window on\n", stderr);
        return 1;
    }
    shell::TForm1 form;
    form.window = &*window;
    window::Handlers handlers = shell::makeHandlers(form);
    form.handlers = &handlers;
    // The form shows the window with its first screen before it speaks.
    if (!shell::StartProgram(form)) return 1;
    window::run(*window, handlers);
    return 1;
}

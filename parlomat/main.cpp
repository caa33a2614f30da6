// parlomat: the vocabulary trainer's main program. It reads no arguments but --help and --version;
// the program folder is its current folder.

#include "common/program_options.h"
#include "parlomat/shell/events.h"
#include "parlomat/shell/start_up.h"
#include "platform/fonts.h"

#include <cstdio>
#include <iostream>

namespace {

constexpr const char* Usage =
    "Usage: parlomat [--help | --version]\n"
    "The vocabulary trainer for blind learners of English. Start it in its program folder: it reads\n"
    "its files and writes pm.ini and the results there, and starts ./voxhost to speak.\n";

}  // namespace

int main(int argc, char** argv) {
    auto arguments = std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto done = program_options::answer("parlomat", Usage, arguments, std::cout, std::cerr)) return *done;
    fonts::loadAliases(fonts::AliasFileName);
    window::Options options;
    options.caption = "Parlomat";
    auto window = window::open(options);
    if (!window) {
        std::fputs("parlomat: no display was found to show the window on (is DISPLAY set?)\n", stderr);
        return 1;
    }
    shell::TForm1 form;
    form.window = &*window;
    window::Handlers handlers = shell::makeHandlers(form);
    // The form shows the window with its first screen before it speaks.
    if (!shell::StartProgram(form)) return 1;
    window::run(*window, handlers);
    return 1;
}

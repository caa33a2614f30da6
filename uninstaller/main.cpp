// uninstaller: removes an installation of Parlomat (its desktop entries and the files it
// installed) after the user confirms, then itself. It reads no arguments but --help and --version.

#include "common/program_options.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/window.h"
#include "uninstaller/form_events.h"
#include "uninstaller/form_paint.h"
#include "uninstaller/package_owner.h"
#include "uninstaller/self_removal.h"

#include <cstdio>
#include <iostream>

namespace {

constexpr const char* Usage =
    "Usage: uninstaller [--help | --version]\n"
    "Removes the installation of Parlomat recorded in the registry (or the one in the current\n"
    "folder) after asking: its desktop entries and the files it installed. A Parlomat installed\n"
    "from a package is removed by the package manager instead.\n";

// The package manager's installation: the uninstaller only says how to remove it, in a message
// box when there is a display.
int tellPackaged(window::Window* window, const std::string& package) {
    std::string notice = uninstaller::packagedNotice(package);
    std::cerr << "uninstaller: " << notice << '\n';
    if (window) dialogs::showMessage(*window, notice);
    return uninstaller::ExitCancelled;
}

}  // namespace

int main(int argc, char** argv) {
    auto arguments = std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto done = program_options::answer("uninstaller", Usage, arguments, std::cout, std::cerr)) return *done;
    auto package = uninstaller::owningPackage(uninstaller::ownProgramPath());
    fonts::loadAliases(fonts::AliasFileName);
    window::Options options;
    options.caption = uninstaller::Caption;
    options.width = uninstaller::FormWidth;
    options.height = uninstaller::FormHeight;
    options.fixedSize = true;
    auto window = window::open(options);
    if (package) return tellPackaged(window ? &*window : nullptr, *package);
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

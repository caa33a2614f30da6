/*
 * Answers a lone --version or --help with exit code 0 and refuses other arguments with 2; nullopt
 * tells the caller to go on.
 */
#include "common/program_options.h"

namespace program_options {

std::string_view version() {
    return PARLOMAT_VERSION;
}

std::optional<int> answerVersion(std::string_view name, std::span<char* const> arguments, std::ostream& out) {
    // Only a single argument counts: with a second one beside it, --version is left to the caller,
    // and `answer` then refuses the line.
    if (arguments.size() != 1 || std::string_view(arguments[0]) != "--version") return std::nullopt;
    out << name << ' ' << version() << '\n';
    return 0;
}

std::optional<int> answer(std::string_view name, std::string_view usage, std::span<char* const> arguments,
                          std::ostream& out, std::ostream& err) {
    if (arguments.empty()) return std::nullopt;
    if (auto done = answerVersion(name, arguments, out)) return done;
    std::string_view first = arguments[0];
    if (arguments.size() == 1 && (first == "--help" || first == "-h")) {
        out << usage;
        return 0;
    }
    err << name << ": unknown argument " << first << " (see " << name << " --help)\n";
    return 2;
}

}  // namespace program_options

#pragma once
// The options every program of ours answers before it starts: --help and --version. The programs
// read no other arguments.

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace program_options {

// "parlomat 0.1.0": the program's name and the version of the build.
std::string_view version();

// The arguments after the program's name. "--help" writes the usage to `out`, "--version" the
// version; both then end the program with exit code 0. Any other argument is refused on `err`
// (exit code 2). Without arguments: nullopt, the program starts.
std::optional<int> answer(std::string_view name, std::string_view usage, std::span<char* const> arguments,
                          std::ostream& out, std::ostream& err);

// The same for a program that reads further arguments of its own: only a lone --version is
// answered, anything else is left to the program.
std::optional<int> answerVersion(std::string_view name, std::span<char* const> arguments, std::ostream& out);

}  // namespace program_options

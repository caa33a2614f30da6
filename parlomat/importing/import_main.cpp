// parlomat-import: word lists from other vocabulary trainers as Parlomat test files.

#include <iostream>

#include "common/program_options.h"
#include "parlomat/importing/import_command.h"

int main(int argc, char** argv) {
    auto arguments = std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto done = program_options::answerVersion("parlomat-import", arguments, std::cout)) return *done;
    return importing::RunImport(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

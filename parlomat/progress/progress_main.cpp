// parlomat-progress: the learner's figures for every test file of the program folder.

#include <iostream>

#include "common/program_options.h"
#include "parlomat/progress/progress_command.h"

int main(int argc, char** argv) {
    auto arguments = std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto done = program_options::answerVersion("parlomat-progress", arguments, std::cout)) return *done;
    return progress::RunProgress(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

// parlomat-import: word lists from other vocabulary trainers as Parlomat test files.

#include <iostream>

#include "parlomat/importing/import_command.h"

int main(int argc, char** argv) {
    return importing::RunImport(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

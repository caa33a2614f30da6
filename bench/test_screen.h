#pragma once
// The one-question English test that the key echo benchmarks type into, and the way to it from
// the main menu by keys.

#include "tests/support/program_run.h"

namespace bench {

// Writes the test file into the program folder, before the program starts.
void addTestFile(testing_support::ProgramRun& run);
// From the main menu's first row: its browser, then the file; true once the question is said.
bool openTestScreen(testing_support::ProgramRun& run);

}  // namespace bench

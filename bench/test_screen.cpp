/*
 * Writes a one-question test file and walks to it from the main menu by keys, pressing each
 * further key only after the expected text has been spoken.
 */
#include "bench/test_screen.h"

#include <fstream>

namespace bench {

using namespace std::chrono_literals;

void addTestFile(testing_support::ProgramRun& run) {
    std::ofstream(run.programFolder() + "/Animals.end", std::ios::binary)
        << "Young animals\r\n1\r\nA young cat\r\nkit\r\n\r\n\r\n";
}

bool openTestScreen(testing_support::ProgramRun& run) {
    run.key("Down");
    // A wait that fails ends the walk here, so no later key lands on a screen that is not ready.
    if (!run.waitForSpoken("English English ", 5s)) return false;
    run.key("Return");
    if (!run.waitForSpoken("Open file Animals", 5s)) return false;
    run.key("Return");
    return run.waitForSpoken("A young cat", 5s);
}

}  // namespace bench

#pragma once
// The state of a test run that lives beside the test file: the record being asked.

namespace testruns {

struct Run {
    int CurrentRecord = 0;
};

}  // namespace testruns

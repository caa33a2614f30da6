/*
 * Gathers the numbers of the open records first and then draws once among them, so each has the
 * same chance.
 */
#include "parlomat/testruns/rules/record_pick.h"

#include <algorithm>
#include <cstddef>

namespace testruns {

std::int32_t PickUnansweredRecord(const AnsweredFlags& answered, std::int32_t recordCount, std::mt19937& generator) {
    std::array<std::int32_t, MostRecords> open{};
    std::size_t openCount = 0;
    // The clamp keeps a larger count from indexing past either array.
    for (std::int32_t record = 1; record <= std::clamp(recordCount, 0, MostRecords); ++record)
        if (!answered[record]) open[openCount++] = record;
    if (openCount == 0) return 1;
    std::uniform_int_distribution<std::size_t> draw(0, openCount - 1);
    return open[draw(generator)];
}

}  // namespace testruns

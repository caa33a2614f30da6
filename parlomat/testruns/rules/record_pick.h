#pragma once
// Choosing the next question of a run: a record not yet answered correctly, at random.

#include <array>
#include <cstdint>
#include <random>

namespace testruns {

constexpr std::int32_t MostRecords = 99;

// The flags of records 1 to 99, true once a record has been answered correctly; index 0 is unused.
using AnsweredFlags = std::array<bool, MostRecords + 1>;

// One of the records 1..recordCount whose flag is false, each equally likely; a record answered
// wrongly may come straight back. Record 1 when none is left to ask or the test has no records.
std::int32_t PickUnansweredRecord(const AnsweredFlags& answered, std::int32_t recordCount, std::mt19937& generator);

}  // namespace testruns

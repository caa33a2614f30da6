#pragma once
// When each record should be asked again: the FSRS-6 memory model with its published default
// parameters and a desired retention of 0.9. A wrong first answer counts as Again, a right one as
// Good. Everything is recomputed from a record's answers, so nothing of it is stored.

#include <cstdint>
#include <span>

namespace progress {

// Stability: the days after which the record is recalled with a chance of 0.9. Difficulty: 1 to 10.
struct MemoryState {
    double Stability = 0;
    double Difficulty = 0;
};

// One judged first answer, on a day counted on the learner's calendar.
struct DayAnswer {
    std::int64_t Day = 0;
    bool Right = false;
};

struct Schedule {
    MemoryState Memory;
    std::int64_t LastDay = 0;
    int IntervalDays = 0;
    std::int64_t DueDay = 0;
};

MemoryState FirstMemory(bool right);
// The state after an answer given `elapsedDays` whole days after the one before.
MemoryState NextMemory(const MemoryState& memory, std::int64_t elapsedDays, bool right);
// The whole days until the chance of recall falls to 0.9, at least 1.
int NextInterval(double stability);
// The chance of recall `elapsedDays` after the last answer.
double Retrievability(double stability, std::int64_t elapsedDays);

// The schedule after `history`, which is in the order the answers were given and not empty.
Schedule ScheduleOf(std::span<const DayAnswer> history);

}  // namespace progress

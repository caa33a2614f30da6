/*
 * Works out when a record falls due by replaying its answers in order through a memory model of
 * two numbers, stability and difficulty. ScheduleOf seeds the state from the first answer with
 * FirstMemory, folds each later one in with NextMemory, and turns the final stability into whole
 * days with NextInterval. NextMemory picks one of three stability formulas by the days elapsed and
 * by whether the answer was right. Nothing is remembered between calls, so the same history gives
 * the same schedule.
 */
#include "parlomat/progress/scheduler.h"

#include <algorithm>
#include <cmath>

namespace progress {
namespace {

constexpr double W[21] = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
                          1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
constexpr double DesiredRetention = 0.9;
constexpr double MinStability = 0.001;
constexpr double MaxStability = 36500;
constexpr int MaxInterval = 36500;

// Values are kept to eight decimals at each step, as the reference implementations do, so that
// long histories give the same intervals.
double round8(double value) { return std::floor(value * 1e8 + 0.5) / 1e8; }

double grade(bool right) { return right ? 3 : 1; }
double decay() { return -W[20]; }
// Chosen so that Retrievability is 0.9 when the elapsed days equal the stability: with a decay of
// -0.1542 it is about 0.98, and 1.98 to the power -0.1542 is 0.9.
double factor() { return round8(std::pow(0.9, 1 / decay()) - 1); }
double clampStability(double stability) { return std::clamp(stability, MinStability, MaxStability); }

// Left unclamped because nextDifficulty needs the raw value for grade 4, about -4.77; FirstMemory
// clamps its own result to 1..10.
double initialDifficulty(double g) { return round8(W[4] - std::exp((g - 1) * W[5]) + 1); }

double nextDifficulty(double d, double g) {
    // A right answer (grade 3) makes this term zero. A wrong one adds a share of the distance to
    // 10: from 6.4133 it adds about 2.41.
    double damped = d + round8(-W[6] * (g - 3) * (10 - d) / 9);
    double reverted = round8(W[7] * initialDifficulty(4) + (1 - W[7]) * damped);
    return std::clamp(reverted, 1.0, 10.0);
}

// An answer on the same day as the one before.
double sameDayStability(double s, double g) {
    double increase = std::pow(s, -W[19]) * std::exp(W[17] * (g - 3 + W[18]));
    // A right answer on the same day may leave the stability as it is but cannot lower it.
    if (g >= 2) increase = std::max(increase, 1.0);
    return round8(clampStability(s * increase));
}

double forgottenStability(const MemoryState& m, double r) {
    double s = m.Stability;
    double fallen = round8(clampStability(W[11] * std::pow(m.Difficulty, -W[12]) *
                                          (std::pow(s + 1, W[13]) - 1) * std::exp((1 - r) * W[14])));
    // Despite its name this value acts as a ceiling: the result is the smaller of the two, so
    // forgetting at a stability of 10 leaves at most about 9.52.
    double floor = round8(s / std::exp(W[17] * W[18]));
    return std::min(std::max(floor, MinStability), fallen);
}

double recalledStability(const MemoryState& m, double r) {
    double s = m.Stability;
    // The last factor is zero at r = 1 and grows as recall becomes less likely, so a late right
    // answer gains more than an early one. With difficulty at most 10 the growth is not negative.
    double growth = std::exp(W[8]) * (11 - m.Difficulty) * std::pow(s, -W[9]) * (std::exp((1 - r) * W[10]) - 1);
    return round8(clampStability(s * (1 + growth)));
}

}  // namespace

MemoryState FirstMemory(bool right) {
    double g = grade(right);
    // The grade less one picks the starting stability: W[0] = 0.212 for a wrong answer, W[2] =
    // 2.3065 for a right one.
    return {std::max(W[static_cast<int>(g) - 1], 0.1), std::clamp(initialDifficulty(g), 1.0, 10.0)};
}

double Retrievability(double stability, std::int64_t elapsedDays) {
    return round8(std::pow(1 + factor() * static_cast<double>(elapsedDays) / stability, decay()));
}

MemoryState NextMemory(const MemoryState& memory, std::int64_t elapsedDays, bool right) {
    double g = grade(right);
    double r = Retrievability(memory.Stability, elapsedDays);
    // A day earlier than the last one also counts as the same day, and r is not used on that
    // branch.
    double s = elapsedDays <= 0 ? sameDayStability(memory.Stability, g)
               : right          ? recalledStability(memory, r)
                                : forgottenStability(memory, r);
    return {s, nextDifficulty(memory.Difficulty, g)};
}

int NextInterval(double stability) {
    // Close to 1 while DesiredRetention equals the 0.9 inside factor(); a higher retention would
    // shorten the intervals.
    double modifier = round8((std::pow(DesiredRetention, 1 / decay()) - 1) / factor());
    double days = std::floor(stability * modifier + 0.5);
    return static_cast<int>(std::clamp(days, 1.0, static_cast<double>(MaxInterval)));
}

Schedule ScheduleOf(std::span<const DayAnswer> history) {
    Schedule schedule;
    schedule.Memory = FirstMemory(history.front().Right);
    schedule.LastDay = history.front().Day;
    // Right on day 100 gives stability 2.3065 and is due on day 102; right again on day 102 gives
    // about 10.96, so 11 days, due on day 113.
    for (const DayAnswer& answer : history.subspan(1)) {
        schedule.Memory = NextMemory(schedule.Memory, answer.Day - schedule.LastDay, answer.Right);
        schedule.LastDay = answer.Day;
    }
    schedule.IntervalDays = NextInterval(schedule.Memory.Stability);
    schedule.DueDay = schedule.LastDay + schedule.IntervalDays;
    return schedule;
}

}  // namespace progress

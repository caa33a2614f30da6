/*
 * Compares the spaced-repetition scheduler with a table of reference results. The first test feeds
 * the answers one at a time through FirstMemory and NextMemory and checks the state after each;
 * the second rebuilds whole histories of dated answers and checks only where ScheduleOf ends. The
 * last covers a day number that goes backwards.
 */
#include "parlomat/progress/scheduler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace progress {
namespace {

// One row of tests/fixtures/fsrs_reference.tsv: the state after one answer of a sequence.
struct ReferenceRow {
    int Case = 0;
    int Step = 0;
    // Days since the previous answer of the same case.
    std::int64_t Elapsed = 0;
    int Grade = 0;
    double Stability = 0;
    double Difficulty = 0;
    int Interval = 0;
};

std::vector<ReferenceRow> referenceRows() {
    std::ifstream file(FSRS_REFERENCE);
    std::vector<ReferenceRow> rows;
    std::string line;
    while (std::getline(file, line)) {
        // Skips blank lines, comments and the row of column names.
        if (line.empty() || line[0] == '#' || line.starts_with("case")) continue;
        std::istringstream fields(line);
        ReferenceRow row;
        fields >> row.Case >> row.Step >> row.Elapsed >> row.Grade >> row.Stability >> row.Difficulty >> row.Interval;
        rows.push_back(row);
    }
    return rows;
}

TEST(Scheduler, EachAnswerGivesTheReferenceStateAndInterval) {
    std::vector<ReferenceRow> rows = referenceRows();
    // A table that could not be opened gives no rows, and the loop below would then pass without
    // checking anything.
    ASSERT_GT(rows.size(), 200u);
    MemoryState memory;
    for (const ReferenceRow& row : rows) {
        bool right = row.Grade == 3;
        // The state is carried from row to row and starts afresh at step 0, so the rows of a case
        // must stand together and in step order.
        memory = row.Step == 0 ? FirstMemory(right) : NextMemory(memory, row.Elapsed, right);
        std::string where = "case " + std::to_string(row.Case) + " step " + std::to_string(row.Step);
        // The tolerance grows with stabilities above 1: at 500 it is 5e-5.
        EXPECT_NEAR(memory.Stability, row.Stability, 1e-7 * std::max(1.0, row.Stability)) << where;
        EXPECT_NEAR(memory.Difficulty, row.Difficulty, 1e-7) << where;
        EXPECT_EQ(NextInterval(memory.Stability), row.Interval) << where;
    }
}

TEST(Scheduler, ScheduleOfAHistoryEndsWhereTheReferenceSequenceEnds) {
    std::map<int, std::vector<DayAnswer>> histories;
    std::map<int, ReferenceRow> lastRows;
    for (const ReferenceRow& row : referenceRows()) {
        std::vector<DayAnswer>& history = histories[row.Case];
        // Gaps become day numbers: a case starts on day 20000, whatever its first gap says, and a
        // gap of 3 puts the next answer on 20003.
        std::int64_t day = history.empty() ? 20000 : history.back().Day + row.Elapsed;
        history.push_back({day, row.Grade == 3});
        // Overwritten by each row, so the last step of the case remains.
        lastRows[row.Case] = row;
    }
    ASSERT_GT(histories.size(), 20u);
    for (const auto& [id, history] : histories) {
        Schedule schedule = ScheduleOf(history);
        const ReferenceRow& last = lastRows[id];
        EXPECT_NEAR(schedule.Memory.Stability, last.Stability, 1e-7 * std::max(1.0, last.Stability)) << "case " << id;
        EXPECT_EQ(schedule.LastDay, history.back().Day) << "case " << id;
        EXPECT_EQ(schedule.DueDay, history.back().Day + last.Interval) << "case " << id;
    }
}

TEST(Scheduler, AClockSetBackCountsAsTheSameDay) {
    const DayAnswer backwards[] = {{20010, true}, {20005, true}};
    const DayAnswer sameDay[] = {{20010, true}, {20010, true}};
    EXPECT_DOUBLE_EQ(ScheduleOf(backwards).Memory.Stability, ScheduleOf(sameDay).Memory.Stability);
    // The memory treats the gap as zero days, but the due day still counts from the last answer's
    // own day, 20005, and not from the later 20010.
    EXPECT_EQ(ScheduleOf(backwards).DueDay, 20005 + ScheduleOf(sameDay).IntervalDays);
}

}  // namespace
}  // namespace progress

/*
 * Checks the random choice of the next record by drawing many times and looking at which numbers
 * came up and how often. The tests build a set of answered flags, hand it to drawMany with a
 * record count, and compare the tally or just its keys. Records count from 1, and the flags cover
 * no record beyond 99.
 */
#include "parlomat/testruns/rules/record_pick.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace testruns {
namespace {

AnsweredFlags answeredRecords(std::initializer_list<std::int32_t> records) {
    AnsweredFlags answered{};
    for (std::int32_t record : records) answered[record] = true;
    return answered;
}

// The generator starts from the same seed in each call, so a failure can be repeated. A record
// that never comes up has no entry in the map.
std::map<std::int32_t, int> drawMany(const AnsweredFlags& answered, std::int32_t recordCount, int draws) {
    std::mt19937 generator(20240508);
    std::map<std::int32_t, int> drawn;
    for (int i = 0; i < draws; ++i) ++drawn[PickUnansweredRecord(answered, recordCount, generator)];
    return drawn;
}

std::set<std::int32_t> keysOf(const std::map<std::int32_t, int>& drawn) {
    std::set<std::int32_t> keys;
    for (const auto& [record, times] : drawn) keys.insert(record);
    return keys;
}

TEST(RecordPick, OnlyRecordsStillToAnswerOfTheTestAreDrawn) {
    struct Case {
        AnsweredFlags answered;
        std::int32_t recordCount;
        std::set<std::int32_t> drawn;
    };
    const Case cases[] = {
        {answeredRecords({1, 3}), 5, {2, 4, 5}},
        {answeredRecords({}), 3, {1, 2, 3}},
        {answeredRecords({1, 2, 3, 4, 5, 6}), 7, {7}},
        {answeredRecords({2}), 2, {1}},
        {answeredRecords({}), 1, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keysOf(drawMany(c.answered, c.recordCount, 300)), c.drawn) << c.recordCount << " records";
}

TEST(RecordPick, EveryRecordLeftIsEquallyLikely) {
    // Records 1, 3, 4 and 6 are left, so each should come up about 8000 / 4 = 2000 times. The
    // bounds allow 10 percent either way, about five standard deviations.
    auto drawn = drawMany(answeredRecords({2, 5}), 6, 8000);
    ASSERT_EQ(drawn.size(), 4u);
    for (const auto& [record, times] : drawn) {
        EXPECT_GT(times, 1800) << "record " << record;
        EXPECT_LT(times, 2200) << "record " << record;
    }
}

TEST(RecordPick, TheLastOfNinetyNineRecordsIsReached) {
    AnsweredFlags answered{};
    answered.fill(true);
    answered[99] = false;
    EXPECT_EQ(keysOf(drawMany(answered, 99, 20)), std::set<std::int32_t>{99});
    // A count of 500 is cut to the 99 records there can be.
    EXPECT_EQ(keysOf(drawMany(answeredRecords({}), 500, 2000)).size(), 99u);
}

// Nothing left to draw gives record 1 at once rather than drawing for ever.
TEST(RecordPick, NoRecordLeftGivesRecordOne) {
    AnsweredFlags all{};
    all.fill(true);
    // Two ways to have nothing left: all records answered, or a count of zero or less.
    const std::pair<AnsweredFlags, std::int32_t> cases[] = {
        {all, 5}, {all, 99}, {answeredRecords({}), 0}, {answeredRecords({}), -3}};
    for (const auto& [answered, recordCount] : cases)
        EXPECT_EQ(keysOf(drawMany(answered, recordCount, 5)), std::set<std::int32_t>{1}) << recordCount;
}

}  // namespace
}  // namespace testruns

/*
 * Checks how the due records of several files are gathered into one review and what is said about
 * it. Each test feeds schedules, file by file, through AddDueRecords into one DueReview, then
 * reads the order from RecordsToReview and the sentence from DueSpoken. The review gathers state
 * across these calls, so the order in which files are added matters for records due on the same
 * day. Days are whole numbers counted from 1 January 1970.
 */
#include "parlomat/progress/due_review.h"

#include <gtest/gtest.h>

namespace progress {
namespace {

constexpr std::int64_t Today = 20800;  // Sunday, 13 December 2026

Schedule dueOn(std::int64_t day) {
    Schedule schedule;
    schedule.DueDay = day;
    return schedule;
}

// Reduces each record to its file and record number. Records count from 1, so the first element of
// a schedule array is record 1.
std::vector<std::pair<std::size_t, int>> placesOf(const std::vector<DueRecord>& records) {
    std::vector<std::pair<std::size_t, int>> places;
    for (const DueRecord& record : records) places.emplace_back(record.File, record.Record);
    return places;
}

// File 1: record 1 due today, 2 never asked, 3 due in four days; file 2: record 1 ten days
// overdue, record 2 due today; file 3 has nothing due.
TEST(DueReview, TheMostOverdueComeFirstThenTheFilesOwnOrder) {
    DueReview review;
    const std::optional<Schedule> first[] = {dueOn(Today), std::nullopt, dueOn(Today + 4)};
    const std::optional<Schedule> second[] = {dueOn(Today - 10), dueOn(Today)};
    const std::optional<Schedule> third[] = {dueOn(Today + 2)};
    AddDueRecords(review, 1, first, Today);
    AddDueRecords(review, 2, second, Today);
    AddDueRecords(review, 3, third, Today);
    // Record 1 of file 2 is ten days late and leads; the two due today keep the order in which
    // their files were added.
    EXPECT_EQ(placesOf(RecordsToReview(review)), (std::vector<std::pair<std::size_t, int>>{{2, 1}, {1, 1}, {2, 2}}));
    EXPECT_EQ(review.Files, 2);
    EXPECT_EQ(DueSpoken(review), "3 records are due in 2 files. ");
}

TEST(DueReview, AtMostOneTestFileOfRecordsIsAskedButAllAreCounted) {
    DueReview review;
    std::vector<std::optional<Schedule>> many;
    // Record i + 1 is i days late, so the last one added, record 120, is 119 days late.
    for (int i = 0; i < 120; ++i) many.push_back(dueOn(Today - i));
    AddDueRecords(review, 7, many, Today);
    auto records = RecordsToReview(review);
    ASSERT_EQ(records.size(), MostReviewed);
    EXPECT_EQ(records.front().Record, 120) << "the most overdue";
    // Records 120 down to 22 are 99 records; the 21 least overdue are left out but still counted
    // in the sentence.
    EXPECT_EQ(records.back().Record, 22);
    EXPECT_EQ(DueSpoken(review), "120 records are due in 1 files. ");
}

TEST(DueReview, NothingDueTellsTheNextReviewOrThatNothingWasAsked) {
    DueReview review;
    // The nearest day, not the first in the array, must be announced: Today + 1, a Monday.
    const std::optional<Schedule> later[] = {dueOn(Today + 5), dueOn(Today + 1), std::nullopt};
    AddDueRecords(review, 1, later, Today);
    EXPECT_TRUE(RecordsToReview(review).empty());
    EXPECT_EQ(DueSpoken(review), "Nothing is due today. The next review is on Monday, 14 December 2026. ");
    EXPECT_EQ(DueSpoken(DueReview{}), "Nothing is due today. No record of these files has been asked yet. ");
}

TEST(DueReview, DatesAreSpokenWithTheirWeekday) {
    const std::pair<std::int64_t, const char*> dates[] = {
        {0, "Thursday, 1 January 1970"},    {Today, "Sunday, 13 December 2026"},
        {20819, "Friday, 1 January 2027"},  {19782, "Thursday, 29 February 2024"},
    };
    for (const auto& [day, spoken] : dates) EXPECT_EQ(SpokenDate(day), spoken) << day;
    EXPECT_EQ(ShortDate(Today), "13 Dec");
    EXPECT_EQ(ShortDate(19782), "29 Feb");
}

}  // namespace
}  // namespace progress

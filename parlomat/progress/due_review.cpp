/*
 * Gathers due records file by file into one DueReview, then orders them for asking and words the
 * spoken summary. AddDueRecords expects one call for each file, all on the same review, and also
 * keeps the earliest day still to come. RecordsToReview and DueSpoken only read the review once it
 * is filled.
 */
#include "parlomat/progress/due_review.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace progress {
namespace {

constexpr std::array<const char*, 7> WeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};

void noteNextDay(DueReview& review, std::int64_t day) {
    if (!review.NextDay || day < *review.NextDay) review.NextDay = day;
}

}  // namespace

void AddDueRecords(DueReview& review, std::size_t file, std::span<const std::optional<Schedule>> schedules,
                   std::int64_t today) {
    bool any = false;
    for (std::size_t i = 0; i < schedules.size(); ++i) {
        if (!schedules[i]) continue;
        std::int64_t due = schedules[i]->DueDay;
        if (due > today) {
            noteNextDay(review, due);
            continue;
        }
        review.Due.push_back({file, static_cast<int>(i + 1), due});
        any = true;
    }
    // Adds one at most, however many of the file's records are due; a second call for the same
    // file would count it again.
    review.Files += any;
}

std::vector<DueRecord> RecordsToReview(const DueReview& review) {
    // A copy is ordered and cut, so DueSpoken still gives the full number: with 120 due, 120 are
    // spoken and 99 asked.
    std::vector<DueRecord> records = review.Due;
    std::stable_sort(records.begin(), records.end(),
                     [](const DueRecord& a, const DueRecord& b) { return a.DueDay < b.DueDay; });
    // Cutting after the sort drops the least overdue records.
    if (records.size() > MostReviewed) records.resize(MostReviewed);
    return records;
}

std::string DueSpoken(const DueReview& review) {
    if (!review.Due.empty())
        return std::to_string(review.Due.size()) + " records are due in " + std::to_string(review.Files) + " files. ";
    std::string nothing = "Nothing is due today. ";
    if (!review.NextDay) return nothing + NothingAskedYet;
    return nothing + "The next review is on " + SpokenDate(*review.NextDay) + ". ";
}

std::string ShortDate(std::int64_t day) {
    std::chrono::year_month_day calendar{std::chrono::sys_days{std::chrono::days{day}}};
    // Months count from 1 and the table from 0; day 0 gives "1 Jan".
    std::string month = MonthNames[static_cast<unsigned>(calendar.month()) - 1];
    return std::to_string(static_cast<unsigned>(calendar.day())) + " " + month.substr(0, 3);
}

std::string SpokenDate(std::int64_t day) {
    using namespace std::chrono;
    sys_days date{days{day}};
    year_month_day calendar{date};
    // c_encoding counts from Sunday as 0, which is the order of WeekdayNames; day 0 gives
    // "Thursday, 1 January 1970".
    std::string name = WeekdayNames[std::chrono::weekday{date}.c_encoding()];
    return name + ", " + std::to_string(static_cast<unsigned>(calendar.day())) + " " +
           MonthNames[static_cast<unsigned>(calendar.month()) - 1] + " " +
           std::to_string(static_cast<int>(calendar.year()));
}

}  // namespace progress

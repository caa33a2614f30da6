#pragma once
// The review of due records: which records of a folder's files of one kind are due, most overdue
// first, and what the learner hears before the review begins.

#include "parlomat/progress/scheduler.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace progress {

// At most this many records are asked in one review, as many as a test file holds.
inline constexpr std::size_t MostReviewed = 99;

// A due record: the caller's number of its file, its record number 1.. and the day it fell due.
struct DueRecord {
    std::size_t File = 0;
    int Record = 0;
    std::int64_t DueDay = 0;
};

struct DueReview {
    std::vector<DueRecord> Due;  // every due record; most overdue first once ordered
    int Files = 0;               // the files they are in
    std::optional<std::int64_t> NextDay;  // the first day after today that a record falls due
};

// Adds the records of one file: `schedules[i]` is record i + 1's, none for a record never asked.
void AddDueRecords(DueReview& review, std::size_t file, std::span<const std::optional<Schedule>> schedules,
                   std::int64_t today);
// The records to ask: the most overdue first, in the files' and records' own order among those
// of the same day, at most MostReviewed.
std::vector<DueRecord> RecordsToReview(const DueReview& review);

// "N records are due in M files. ", or when none is, "Nothing is due today. " and when the next
// review is.
std::string DueSpoken(const DueReview& review);
// "Thursday, 24 December 2026" for a day counted from 1970-01-01.
std::string SpokenDate(std::int64_t day);
// "24 Dec", as a chart's axis shows it.
std::string ShortDate(std::int64_t day);

inline constexpr const char* NothingAskedYet = "No record of these files has been asked yet. ";

}  // namespace progress

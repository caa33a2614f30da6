/*
 * Reads the current time and turns moments into day numbers of the local calendar, remembering the
 * last quarter of an hour to spare repeated time zone lookups.
 */
#include "parlomat/progress/clock.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace progress {

std::int64_t NowSeconds() {
    const char* set = std::getenv(NowVariable);
    std::int64_t seconds = 0;
    if (set && std::from_chars(set, set + std::strlen(set), seconds).ec == std::errc()) return seconds;
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t LocalDay(std::int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    std::int64_t offset = local.tm_gmtoff;
    std::int64_t shifted = seconds + offset;
    // Integer division rounds towards zero, so negative times are moved down first: -1 gives
    // -86400 / 86400 = -1, the day before 1970-01-01, where plain division would give 0.
    return shifted >= 0 ? shifted / 86400 : (shifted - 86399) / 86400;
}

std::int64_t LocalDays::of(std::int64_t seconds) {
    std::int64_t at = seconds >= 0 ? seconds / 900 : (seconds - 899) / 900;
    if (at != quarter) {
        quarter = at;
        day = LocalDay(seconds);
    }
    return day;
}

}  // namespace progress

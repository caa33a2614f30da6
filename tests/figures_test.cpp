#include "parlomat/progress/clock.h"
#include "parlomat/progress/figures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace progress {
namespace {

constexpr std::int64_t Today = 20800;

AnswerEntry answer(const std::string& question, std::int64_t day, bool right) {
    return {"Animals", question, question + " answer", 1, day * 86400 + 43200, right, 900};
}

class Figures : public testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// A: reviewed when due twice, now learnt and overdue; B: wrong today, due tomorrow; C: never
// asked; D: right three days ago, due yesterday. Z is no longer in the file.
TEST_F(Figures, EachRecordIsCountedByItsOwnHistory) {
    const RecordKey records[] = {{"A", "A answer"}, {"B", "B answer"}, {"C", "C answer"}, {"D", "D answer"}};
    const AnswerEntry answers[] = {
        answer("A", Today - 100, true), answer("A", Today - 98, true), answer("A", Today - 87, true),
        answer("Z", Today - 7, true),   answer("D", Today - 3, true),  answer("B", Today, false),
        answer("Z", Today + 1, true),
    };
    FileFigures figures = FiguresOf(records, answers, Today);
    EXPECT_EQ(figures.Records, 4);
    EXPECT_EQ(figures.Learnt, 1);
    EXPECT_EQ(figures.DueToday, 2);
    EXPECT_EQ(figures.NeverAsked, 1);
    EXPECT_EQ(figures.RecentAnswers, 2) << "seven days up to today, nothing later";
    EXPECT_EQ(figures.RecentRightPercent, 50);
}

TEST_F(Figures, AnAnswerToAChangedRecordStartsItAfresh) {
    const RecordKey records[] = {{"A", "another answer"}};
    const AnswerEntry answers[] = {answer("A", Today - 1, true)};
    FileFigures figures = FiguresOf(records, answers, Today);
    EXPECT_EQ(figures.NeverAsked, 1);
    EXPECT_EQ(figures.DueToday, 0);
}

// Around the night that Berlin's clocks go forward, and on through a week, minute by minute.
TEST_F(Figures, ManyTimesFallOnTheSameDaysAsEachAlone) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    LocalDays days;
    const std::int64_t start = 1774738800 - 3 * 86400;  // 29 March 2026, 01:00 in Berlin, less three days
    for (std::int64_t t = start; t < start + 7 * 86400; t += 60) ASSERT_EQ(days.of(t), LocalDay(t)) << t;
}

TEST_F(Figures, TheSpokenFiguresNameTheFile) {
    EXPECT_EQ(FiguresSpoken("Animals", {12, 3, 4, 5, 30, 67}),
              "Animals: 12 records, 3 learnt, 4 due today, 5 never asked. In the last seven days 30 answers, 67 "
              "percent right the first time. ");
    EXPECT_EQ(FiguresSpoken("New", {}), "New: 0 records, 0 learnt, 0 due today, 0 never asked. In the last seven "
                                        "days 0 answers, 0 percent right the first time. ");
}

}  // namespace
}  // namespace progress

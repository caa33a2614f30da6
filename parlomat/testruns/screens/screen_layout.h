#pragma once
// What sets the test kinds' screens apart: the title bars, the label over the question, what is
// shown as the question, where the answer is typed and the verdict's words.

#include <string_view>

namespace testruns {

struct LinePair {
    int first;
    int second;
};

// What is shown as the question: an English text or a native one on the question box, or the
// listening kind's line without a box.
enum class Shown { Question, NativeQuestion, FirstAnswer, Heard };

struct ScreenLayout {
    bool plainTitleBars;  // plain bars behind the file name and the count
    std::string_view label;
    Shown question;
    int enterLabelY;
    LinePair entryLines;
    std::string_view correct;
    std::string_view mistake;
};

}  // namespace testruns

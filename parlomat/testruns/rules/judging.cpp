/*
 * Judges typed answers by three separate rules that share no state. The English rule puts the
 * typed text and up to three accepted answers through the same normalising step and compares the
 * results whole. The exact rule compares the texts untouched, and the native rule folds only a–z.
 */
#include "parlomat/testruns/rules/judging.h"

#include <algorithm>

namespace testruns {
namespace {

// Marks a learner may add or leave off at the end of an answer; "-" is not among them.
constexpr std::string_view TrailingMarks = " .,?/\":;'!";
constexpr int MostTrailingMarks = 3;

template <typename Text>
Text upperLatin(Text text) {
    for (auto& unit : text)
        if (unit >= 'a' && unit <= 'z') unit = static_cast<typename Text::value_type>(unit - 'a' + 'A');
    return text;
}

}  // namespace

std::string NormaliseAnswer(std::string_view answer) {
    std::string normal = upperLatin(std::string(answer));
    // Each round takes at most one mark off the end, so "Yes!?" becomes "YES" while "Yes...."
    // keeps one full stop.
    for (int round = 0; round < MostTrailingMarks; ++round)
        if (!normal.empty() && TrailingMarks.find(normal.back()) != std::string_view::npos) normal.pop_back();
    return normal;
}

bool CompareAnswers(std::string_view typed, std::string_view answer1, std::string_view answer2,
                    std::string_view answer3) {
    const std::string answers[] = {NormaliseAnswer(answer1), NormaliseAnswer(answer2), NormaliseAnswer(answer3)};
    std::string normalTyped = NormaliseAnswer(typed);
    auto isEmpty = [](const std::string& answer) { return answer.empty(); };
    if (normalTyped.empty() && std::all_of(std::begin(answers), std::end(answers), isEmpty)) return true;
    // An empty accepted answer is an unused slot; without this check an empty typed text would
    // match a record that has only one answer filled in.
    auto matches = [&](const std::string& answer) { return !answer.empty() && answer == normalTyped; };
    return std::any_of(std::begin(answers), std::end(answers), matches);
}

bool CompareExact(std::string_view typed, std::string_view word) { return typed == word; }

bool CompareNative(std::u16string_view typed, std::u16string_view expected) {
    return upperLatin(std::u16string(typed)) == upperLatin(std::u16string(expected));
}

}  // namespace testruns

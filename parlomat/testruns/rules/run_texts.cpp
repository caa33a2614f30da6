/*
 * Builds the spoken count and end texts from plain numbers and cuts single characters out of
 * answers, with one template behind the 8-bit and UTF-16 forms.
 */
#include "parlomat/testruns/rules/run_texts.h"

namespace testruns {

std::string CountsText(int remaining, int recordCount) {
    return std::to_string(remaining) + "Questions remaining, " + std::to_string(recordCount - remaining) +
           "questions have been answered. ";
}

std::string EndMessage(int questions, int mistakenRecords, int minutes) {
    return "End test. " + std::to_string(questions) + "Questions. " + std::to_string(mistakenRecords) +
           "Mistakes made. " + " Test lasted for " + std::to_string(minutes) + " minute. Press any key. ";
}

namespace {

// Text appears only inside a nested type name and cannot be deduced, so the callers have to name
// it.
template <typename Text>
Text characterAt(std::basic_string_view<typename Text::value_type> text, int position) {
    // Position 0, a cursor not yet placed, gives an empty text, as does every position in an empty
    // text.
    if (position < 1 || position > static_cast<int>(text.size())) return {};
    return Text(text.substr(static_cast<std::size_t>(position - 1), 1));
}

}  // namespace

std::string CharacterAt(std::string_view text, int position) {
    return characterAt<std::string>(text, position);
}

std::u16string CharacterAt(std::u16string_view text, int position) {
    return characterAt<std::u16string>(text, position);
}

}  // namespace testruns

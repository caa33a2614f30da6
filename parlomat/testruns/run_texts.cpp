/*
 * Builds the spoken count and end texts from numbers and picks single characters out of 8-bit
 * answers.
 */
#include "parlomat/testruns/run_texts.h"

namespace testruns {

std::string CountsText(int remaining, int recordCount) {
    return std::to_string(remaining) + "Questions remaining, " + std::to_string(recordCount - remaining) +
           "questions have been answered. ";
}

std::string EndMessage(int questions, int mistakenRecords, int minutes) {
    return "End test. " + std::to_string(questions) + "Questions. " + std::to_string(mistakenRecords) +
           "Mistakes made. " + " Test lasted for " + std::to_string(minutes) + " minute. Press any key. ";
}

std::string CharacterAt(std::string_view text, int position) {
    // In "cat" position 1 gives "c" and 3 gives "t", while 0 and 4 give an empty text.
    if (position < 1 || position > static_cast<int>(text.size())) return {};
    return std::string(text.substr(static_cast<std::size_t>(position - 1), 1));
}

}  // namespace testruns

#pragma once
// The texts a run speaks that are built from its numbers and answers.

#include <string>
#include <string_view>

namespace testruns {

inline constexpr std::string_view RunHelp =
    "During the test. Type using keyboard and press enter. Function three or four to read or spell the entering "
    "text. Mistaken answer can be spelled using cursor arrows. Press F 2 for information about the test, number of "
    "questions remaining. ";
inline constexpr std::string_view ListeningHelp =
    "During the test. Write the words you hear. Type using keyboard and press enter. Control to spell the entering "
    "text. Mistaken answer can be spelled using cursor arrows. Press F 2 for further information about the test, "
    "number of questions remaining. ";
inline constexpr std::string_view NativeAnswerHelp =
    "During the test. Answer questions or translate word, type using keyboard and press enter. Control to spell "
    "the entering text. Mistaken answer can be spelled using cursor arrows. Press F 2 for information about the "
    "test, number of questions remaining. ";
inline constexpr std::string_view NoAnswer = "no answer has been given!";

// How many records are still to be asked and how many have been answered; each number stands
// directly before its words.
std::string CountsText(int remaining, int recordCount);

// What is said when a test ends: its questions, the records answered wrongly, its minutes.
std::string EndMessage(int questions, int mistakenRecords, int minutes);

// The one-character text at the 1-based position, or empty outside the text.
std::string CharacterAt(std::string_view text, int position);
std::u16string CharacterAt(std::u16string_view text, int position);

}  // namespace testruns

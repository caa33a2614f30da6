#pragma once
// How a typed answer is judged. English answers are 8-bit texts; native-language answers are
// UTF-16. Each kind of test uses one rule: CompareAnswers for the English–English and
// native–English kinds, CompareExact for the listening kind, CompareNative for English–native.

#include <string>
#include <string_view>

namespace testruns {

// The comparison form of an English answer: a–z in upper case, and up to three trailing
// punctuation marks or spaces removed.
std::string NormaliseAnswer(std::string_view answer);

// Correct when the typed text matches one of the accepted answers that is not empty, once all
// are normalised; a record without any answer accepts only an empty typed text.
bool CompareAnswers(std::string_view typed, std::string_view answer1, std::string_view answer2,
                    std::string_view answer3);

// Correct only when typed is the word exactly, letter case and punctuation included.
bool CompareExact(std::string_view typed, std::string_view word);

// Correct when the texts are equal apart from the case of the Latin letters a–z; the case of
// every other letter counts, and nothing is trimmed.
bool CompareNative(std::u16string_view typed, std::u16string_view expected);

}  // namespace testruns

#pragma once
// Telling English text from the other language of a word list: the share of its words that an
// English word list knows (the build makes it from WordNet) and the share of texts in plain ASCII.

#include <string_view>

namespace importing {

// The generated list: lower-case words, sorted, each ending with '\n'.
std::string_view EnglishWordList();

// True for a lower-case ASCII word that the list or the short list of function words knows,
// also in a regular plural, past or -ing form.
bool IsEnglishWord(std::string_view word);

struct EnglishTally {
    int words = 0;
    int known = 0;
    int texts = 0;
    int asciiTexts = 0;
};

// Counts the words of one text (runs of letters) and whether the text is plain ASCII.
void CountEnglish(std::string_view text, EnglishTally& tally);

enum class EnglishSide { First, Second, Both, Neither };

// Which of two columns is English: the one whose words are known by a clear margin, else the one
// in plain ASCII when the other is not; both when both read as English.
EnglishSide FindEnglishSide(const EnglishTally& first, const EnglishTally& second);

// True when the texts of one column read as English.
bool ReadsAsEnglish(const EnglishTally& tally);

}  // namespace importing

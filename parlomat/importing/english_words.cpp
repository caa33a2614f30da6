/*
 * Judges whether text is English by looking up its words and counting texts in plain ASCII.
 * CountEnglish is called for each text of a column and adds to a tally that the caller keeps;
 * ReadsAsEnglish and FindEnglishSide then turn the tallies into shares and compare them with fixed
 * limits. A word is looked up as it stands first, then through the base forms its ending allows.
 */
#include "parlomat/importing/english_words.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace importing {
namespace {

// Words WordNet does not hold: it has nouns, verbs, adjectives and adverbs only.
constexpr std::array<std::string_view, 62> FunctionWords = {
    "a",     "an",    "the",   "to",    "of",    "and",  "or",   "in",    "on",     "at",    "by",
    "for",   "with",  "from",  "as",    "is",    "are",  "was",  "were",  "be",     "been",  "it",
    "its",   "he",    "she",   "they",  "we",    "you",  "i",    "me",    "him",    "her",   "them",
    "us",    "my",    "your",  "his",   "our",   "their", "this", "that", "these",  "those", "not",
    "no",    "if",    "but",   "so",    "than",  "into", "about", "over", "under", "what",  "who",
    "which", "when",  "where", "how",   "some",  "s",     "something"};

const std::vector<std::string_view>& sortedWords() {
    // Built once, on the first call. The entries are views into the text of EnglishWordList, so
    // that text must stay in place for the whole run.
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> list;
        std::string_view all = EnglishWordList();
        for (std::size_t start = 0, end; start < all.size(); start = end + 1) {
            end = all.find('\n', start);
            if (end == std::string_view::npos) end = all.size();
            list.push_back(all.substr(start, end - start));
        }
        return list;
    }();
    return words;
}

bool listed(std::string_view word) {
    // The binary search needs the generated list in byte order; FunctionWords is not sorted and is
    // searched from end to end.
    const auto& words = sortedWords();
    return std::binary_search(words.begin(), words.end(), word) ||
           std::find(FunctionWords.begin(), FunctionWords.end(), word) != FunctionWords.end();
}

bool endsWith(std::string_view word, std::string_view ending, std::size_t& stem) {
    // At least two letters must remain before the ending, so "is" is not taken for a plural of
    // "i".
    if (word.size() <= ending.size() + 1 || !word.ends_with(ending)) return false;
    stem = word.size() - ending.size();
    return true;
}

// The base forms a regular ending may have come from: "cities" "city", "baked" "bake", "running" "run".
std::vector<std::string> baseForms(std::string_view word) {
    std::vector<std::string> forms;
    std::size_t stem = 0;
    if (endsWith(word, "ies", stem) || endsWith(word, "ied", stem)) forms.push_back(std::string(word.substr(0, stem)) + "y");
    // The forms are only candidates, and wrong ones do no harm unless they happen to be words.
    // "running" gives "runn", "runne" and, with the doubled letter dropped, "run".
    for (std::string_view ending : {"s", "es", "ed", "d", "ing", "er", "est", "ly"})
        if (endsWith(word, ending, stem)) {
            forms.emplace_back(word.substr(0, stem));
            if (ending == "ing" || ending == "ed") forms.push_back(std::string(word.substr(0, stem)) + "e");
            if (stem >= 2 && word[stem - 1] == word[stem - 2]) forms.emplace_back(word.substr(0, stem - 1));
        }
    return forms;
}

// Bytes above ASCII count as letters, so a UTF-8 word stays in one piece. IsEnglishWord then
// rejects it, and "café" is one unknown word rather than a known "caf".
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c & 0x80) != 0; }

std::string lowerWord(std::string_view text) {
    std::string word(text);
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return word;
}

// An empty tally gives 0, so a column without words never reads as English.
double share(int part, int whole) { return whole == 0 ? 0.0 : static_cast<double>(part) / whole; }

}  // namespace

bool IsEnglishWord(std::string_view word) {
    if (word.empty() || std::any_of(word.begin(), word.end(), [](char c) { return c < 'a' || c > 'z'; })) return false;
    if (listed(word)) return true;
    auto forms = baseForms(word);
    return std::any_of(forms.begin(), forms.end(), [](const std::string& form) { return listed(form); });
}

void CountEnglish(std::string_view text, EnglishTally& tally) {
    ++tally.texts;
    // An empty text passes as ASCII and adds no words.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) ++tally.asciiTexts;
    for (std::size_t i = 0; i < text.size();) {
        if (!isLetter(text[i])) {
            ++i;
            continue;
        }
        // An ASCII apostrophe ends a run, so "it's" counts as "it" and "s", both of them function
        // words.
        std::size_t end = i;
        while (end < text.size() && isLetter(text[end])) ++end;
        ++tally.words;
        if (IsEnglishWord(lowerWord(text.substr(i, end - i)))) ++tally.known;
        i = end;
    }
}

bool ReadsAsEnglish(const EnglishTally& tally) {
    return share(tally.known, tally.words) >= 0.6 && share(tally.asciiTexts, tally.texts) >= 0.9;
}

EnglishSide FindEnglishSide(const EnglishTally& first, const EnglishTally& second) {
    double known1 = share(first.known, first.words), known2 = share(second.known, second.words);
    double ascii1 = share(first.asciiTexts, first.texts), ascii2 = share(second.asciiTexts, second.texts);
    // This test must come before the margins below. Known shares of 0.92 and 0.65 in ASCII columns
    // differ by 0.27 and give Both, though the next line would accept that margin as First.
    if (ReadsAsEnglish(first) && ReadsAsEnglish(second) && known1 - known2 < 0.3 && known2 - known1 < 0.3)
        return EnglishSide::Both;
    if (known1 >= 0.4 && ascii1 >= 0.8 && known1 - known2 >= 0.25) return EnglishSide::First;
    if (known2 >= 0.4 && ascii2 >= 0.8 && known2 - known1 >= 0.25) return EnglishSide::Second;
    // Decides by script alone when the words give no clear margin: an ASCII column beside one in
    // Cyrillic is taken as English even if few of its words are known.
    if (ascii1 >= 0.9 && ascii2 <= 0.5) return EnglishSide::First;
    if (ascii2 >= 0.9 && ascii1 <= 0.5) return EnglishSide::Second;
    return EnglishSide::Neither;
}

}  // namespace importing

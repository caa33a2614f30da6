/*
 * Cross-checks dictionaries to choose the native word that can stand for an English one, and tests
 * whether a native text is fit to ask. AgreedTranslation picks one confirmation rule from what the
 * pair offers: a second dictionary, its trust, a reverse dictionary. The pivot functions ask a
 * third language for a further opinion by intersecting its translations of both words. No state is
 * kept here: all functions read dictionaries passed by reference, and an empty string, list or
 * optional means no answer. Some tests rely on fields computed beforehand, such as
 * usualWordLength, spacedHeadwords and linkedToNative.
 */
#include "tools/practice_pairs.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include "platform/codepage.h"

namespace practice {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Flattens the senses in order and keeps the first occurrence of a repeated translation, so {a, b}
// and {b, c} give a, b, c. Callers rely on both: the order ranks translations, and the size counts
// distinct ones.
std::vector<std::string> allTranslations(const Senses& senses) {
    std::vector<std::string> all;
    for (const auto& sense : senses)
        for (const std::string& translation : sense)
            if (!contains(all, translation)) all.push_back(translation);
    return all;
}

// The reverse entry's first sense, empty when the dictionary lacks the word.
std::vector<std::string> reverseFirstSense(const Dictionary& reverse, const std::string& native) {
    Senses senses = SensesOf(reverse, native);
    return senses.empty() ? std::vector<std::string>() : senses.front();
}

// Of the translations whose reverse entry gives `word` first, the one with the most senses: a
// common native word has many ("Hund", not "Bandhaken" for "dog"); the first of equals.
std::string givingTheWordFirst(const Dictionary& reverse, const Senses& forward, const std::string& word) {
    // Only the forward entry's first sense supplies candidates, so `forward` must not be empty.
    // The strict comparison keeps the earlier of equals: if three candidates all lead back to
    // `word` with 2, 5 and 5 senses, the second wins.
    std::string best;
    std::size_t mostSenses = 0;
    for (const std::string& native : forward.front()) {
        Senses back = SensesOf(reverse, native);
        if (!back.empty() && back.front().front() == word && back.size() > mostSenses) {
            mostSenses = back.size();
            best = native;
        }
    }
    return best;
}

// Else the word's first translation, when its reverse entry gives `word` in its own first sense.
std::string confirmedBothWays(const Dictionary& reverse, const Senses& forward, const std::string& word) {
    std::string best = givingTheWordFirst(reverse, forward, word);
    if (!best.empty()) return best;
    const std::string& first = forward.front().front();
    return contains(reverseFirstSense(reverse, first), word) ? first : std::string();
}

// The forward entry's only translation, when the reverse entry's only one is `word`.
std::string onlyEachOther(const Dictionary& reverse, const Senses& forward, const std::string& word) {
    // Repeats are dropped before counting, so a translation listed under two senses still counts
    // as the only one.
    std::vector<std::string> there = allTranslations(forward);
    if (there.size() != 1) return {};
    std::vector<std::string> back = allTranslations(SensesOf(reverse, there.front()));
    return back == std::vector<std::string>{word} ? there.front() : std::string();
}

// How many examples more than any other entry make an entry's sense the common one: one example
// more tells too little.
constexpr int LeadInExamples = 2;

// A translation of the word's richest entry whose own richest entry gives the word.
std::string richestBothWays(const DictionaryPair& pair, const std::string& word, char part) {
    // Needs a non-null reverse dictionary, which AgreedTranslation checks before calling. `part`
    // describes the English word, so it filters the forward entries only; the reverse lookup
    // passes 0 to accept any part of speech. The first translation in entry order that passes is
    // returned.
    std::optional<Entry> forward = RichestEntry(pair.forward, word, part);
    if (!forward) return {};
    for (const std::string& native : forward->translations) {
        if (IsNarrowerCompound(native, forward->translations)) continue;
        std::optional<Entry> back = RichestEntry(*pair.reverse, native, 0);
        if (back && contains(back->translations, word)) return native;
    }
    return {};
}

// The forward translation that the second dictionary gives first.
std::string confirmedBySecond(const DictionaryPair& pair, const Senses& forward, const std::string& word, char part) {
    // When the second dictionary has nothing for this word and part, `first` is empty and so is
    // the result.
    std::string first = SecondFirstTranslation(pair, word, part);
    return contains(allTranslations(forward), first) ? first : std::string();
}

std::string withoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

void addWordLengths(const std::string& text, std::vector<std::size_t>& lengths) {
    std::istringstream words(text);
    for (std::string word; words >> word;) lengths.push_back(LettersIn(word));
}

// Capital letters of the Latin, Greek and Cyrillic scripts, the cased scripts of the languages.
bool isCapital(char16_t c) {
    // 0xD7 is the multiplication sign, which sits among the Latin-1 capitals. The Cyrillic range
    // stops at 0x42F because the small letters start at 0x430.
    return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9) ||
           (c >= 0x400 && c <= 0x42F);
}

// True when the word splits, at a letter's boundary, into two known words of three letters or more.
bool madeOfTwo(const std::set<std::string>& known, const std::string& word) {
    for (std::size_t at = 1; at < word.size(); ++at) {
        // A byte of the form 10xxxxxx continues a UTF-8 character, and splitting there would cut a
        // letter in two. With three letters needed on each side, a word of fewer than six letters
        // never matches.
        if ((static_cast<unsigned char>(word[at]) & 0xC0) == 0x80) continue;
        std::string head = word.substr(0, at), tail = word.substr(at);
        if (LettersIn(head) >= 3 && LettersIn(tail) >= 3 && known.contains(head) && known.contains(tail)) return true;
    }
    return false;
}

}  // namespace

std::string AgreedTranslation(const DictionaryPair& pair, const std::string& word, char part) {
    Senses forward = SensesOf(pair.forward, word);
    if (forward.empty()) return {};
    // The order of these tests matters. A second dictionary overrides the trust level, and the
    // rules for it and for less trusted pairs are final: when they find nothing, the looser rules
    // below are not tried.
    if (pair.second) return confirmedBySecond(pair, forward, word, part);
    if (pair.reverse && pair.trust == Trust::OnlySense) return onlyEachOther(*pair.reverse, forward, word);
    if (pair.reverse && pair.trust == Trust::ByExamples) return richestBothWays(pair, word, part);
    if (pair.reverse) {
        std::string agreed = confirmedBothWays(*pair.reverse, forward, word);
        if (!agreed.empty()) return agreed;
    }
    // Reached with no reverse dictionary, or when an ordinary pair confirmed nothing. A reverse
    // entry for the first translation then counts against it, since that entry has just failed to
    // lead back to `word`. One forward sense {a, b} gives a if the reverse lacks a; two senses
    // give nothing.
    bool uncontradicted = !pair.reverse || !Has(*pair.reverse, forward.front().front());
    return forward.size() == 1 && uncontradicted ? forward.front().front() : std::string();
}

namespace {

// The pivot language's translations of a text, by a dictionary from its language and by one into
// it, inverted.
std::vector<std::string> inPivot(const Dictionary* from, const Pivot::Inverted& giving, const std::string& text) {
    // Either source may be missing: a null dictionary adds nothing, and so does a text absent from
    // the inverted map. A word found in both appears twice here; sharedInPivot removes such
    // repeats.
    std::vector<std::string> third = from ? allTranslations(SensesOf(*from, text)) : std::vector<std::string>();
    if (auto found = giving.find(text); found != giving.end())
        third.insert(third.end(), found->second.begin(), found->second.end());
    return third;
}

// The pivot language's words that both texts translate into.
std::vector<std::string> sharedInPivot(const Pivot& pivot, const std::string& word, const std::string& native) {
    // `shared` starts empty and is filled in the order of the English word's translations.
    std::vector<std::string> ofNative = inPivot(pivot.fromNative, pivot.givingNative, native), shared;
    for (const std::string& third : inPivot(pivot.fromEnglish, pivot.givingEnglish, word))
        if (contains(ofNative, third) && !contains(shared, third)) shared.push_back(third);
    return shared;
}

}  // namespace

bool PivotAgrees(const DictionaryPair& pair, const std::string& word, const std::string& native) {
    // Having no pivot counts as agreement, so pairs without one are not held back.
    return !pair.pivot || !sharedInPivot(*pair.pivot, word, native).empty();
}

std::set<std::string> LinkedToNative(const Pivot& pivot) {
    // The two sources are laid out differently. `givingNative` is keyed by the native word, so the
    // pivot words are its values; WordsGiving inverts the native-to-pivot dictionary, so there
    // they are the keys.
    std::set<std::string> linked;
    for (const auto& [native, third] : pivot.givingNative) linked.insert(third.begin(), third.end());
    if (pivot.fromNative)
        for (const auto& [third, natives] : WordsGiving(*pivot.fromNative)) linked.insert(third);
    return linked;
}

std::vector<std::string> PivotEnglish(const DictionaryPair& pair, const std::string& word, const std::string& native) {
    std::vector<std::string> english;
    // Agreement needs only the shared words, but this also needs the dictionary from the pivot
    // into English, which may be null on its own.
    if (!pair.pivot || !pair.pivot->toEnglish) return english;
    for (const std::string& third : sharedInPivot(*pair.pivot, word, native))
        for (const std::string& back : allTranslations(SensesOf(*pair.pivot->toEnglish, third)))
            if (!contains(english, back)) english.push_back(back);
    return english;
}

std::optional<Entry> RichestEntry(const Dictionary& dictionary, const std::string& headword, char part) {
    std::optional<Entry> richest;
    int runnerUp = 0;
    for (Entry& entry : EntriesOf(dictionary, headword)) {
        // An entry whose part of speech is unknown (0) is kept whatever part is asked for.
        if (entry.marked || (part != 0 && entry.part != 0 && entry.part != part)) continue;
        // A tie counts as a runner-up, so two equally rich entries yield nothing. Example counts
        // of 1, 5, 4 end with 5 against 4 and fail the lead of two; 1, 6, 4 pass. A lone entry is
        // measured against 0 and so needs two examples itself.
        if (richest && entry.examples <= richest->examples) {
            runnerUp = std::max(runnerUp, entry.examples);
            continue;
        }
        // The old leader is never below the runner-up, so it can replace it without a comparison.
        // Its count must be read before the next line overwrites the entry.
        if (richest) runnerUp = richest->examples;
        richest = std::move(entry);
    }
    return richest && richest->examples >= runnerUp + LeadInExamples ? richest : std::nullopt;
}

std::string SecondFirstTranslation(const DictionaryPair& pair, const std::string& word, char part) {
    return pair.second ? FirstTranslationAs(*pair.second, word, part) : std::string();
}

bool IsNarrowerCompound(const std::string& native, const std::vector<std::string>& translations) {
    // `translations` may contain `native` itself: it matches as a prefix but leaves no letters, so
    // a word is not taken for a compound of itself.
    return std::any_of(translations.begin(), translations.end(), [&](const std::string& other) {
        return LettersIn(other) >= 3 && native.starts_with(other) && LettersIn(native.substr(other.size())) >= 3;
    });
}

bool IsPhraseForAWord(const std::string& native, const std::string& word) {
    return native.find(' ') != std::string::npos && word.find(' ') == std::string::npos;
}

bool IsLongerThanUsual(const DictionaryPair& pair, const std::string& native) {
    std::vector<std::size_t> lengths;
    addWordLengths(native, lengths);
    // The limit is exclusive: a word of exactly the usual length passes. One long word is enough
    // to make the whole text too long.
    return std::any_of(lengths.begin(), lengths.end(), [&](std::size_t length) { return length > pair.usualWordLength; });
}

std::vector<std::string> ReverseFirstSense(const DictionaryPair& pair, const std::string& native) {
    if (!pair.reverse) return {};
    if (pair.trust != Trust::ByExamples) return reverseFirstSense(*pair.reverse, native);
    // This is empty also when the word has entries but none leads clearly enough for RichestEntry.
    std::optional<Entry> richest = RichestEntry(*pair.reverse, native, 0);
    return richest ? richest->translations : std::vector<std::string>();
}

std::string FirstForwardTranslation(const DictionaryPair& pair, const std::string& word, char part) {
    if (pair.trust == Trust::ByExamples) {
        std::optional<Entry> richest = RichestEntry(pair.forward, word, part);
        return richest && !richest->translations.empty() ? richest->translations.front() : std::string();
    }
    Senses senses = SensesOf(pair.forward, word);
    return senses.empty() ? std::string() : senses.front().front();
}

bool PivotIsSilent(const DictionaryPair& pair, const std::string& word, const std::string& native) {
    // Without a pivot the answer is false, as there is nothing to be silent. Any pivot translation
    // of the native word also ends the test, whether or not it matches the English one.
    if (!pair.pivot || !inPivot(pair.pivot->fromNative, pair.pivot->givingNative, native).empty()) return false;
    std::vector<std::string> english = inPivot(pair.pivot->fromEnglish, pair.pivot->givingEnglish, word);
    // An English word with no pivot translations leaves the list empty, and none_of is then true:
    // that counts as silence too. `linkedToNative` must be filled by now, or every pair reaching
    // this line would look silent.
    return std::none_of(english.begin(), english.end(),
                        [&](const std::string& third) { return pair.pivot->linkedToNative.contains(third); });
}

bool FirstBothWays(const DictionaryPair& pair, const std::string& word, const std::string& native) {
    // Without a reverse dictionary `back` is empty and the result is false, however well the
    // forward direction fits.
    std::vector<std::string> back = ReverseFirstSense(pair, native);
    return FirstForwardTranslation(pair, word) == native && !back.empty() && back.front() == word;
}

std::vector<std::string> ForwardTranslations(const DictionaryPair& pair, const std::string& word) {
    return allTranslations(SensesOf(pair.forward, word));
}

std::vector<std::string> ReverseTranslations(const DictionaryPair& pair, const std::string& native) {
    return pair.reverse ? allTranslations(SensesOf(*pair.reverse, native)) : std::vector<std::string>();
}

std::vector<std::string> AttestedTranslations(const DictionaryPair& pair, const std::string& native) {
    std::vector<std::string> attested;
    // Unlike allTranslations, this keeps repeats when several entries give the same translation.
    for (const Entry& entry : pair.reverse ? EntriesOf(*pair.reverse, native) : std::vector<Entry>())
        if (entry.examples > 0 && !entry.marked)
            attested.insert(attested.end(), entry.translations.begin(), entry.translations.end());
    return attested;
}

bool LooksRunTogether(const DictionaryPair& pair, const std::string& native) {
    // A headword of the reverse dictionary is accepted at once, however long it is, so genuine
    // compounds escape the tests below.
    if (pair.reverse && Has(*pair.reverse, native)) return false;
    bool oneWord = native.find(' ') == std::string::npos;
    if (pair.reverse && oneWord && pair.spacedHeadwords.contains(native)) return true;
    if (!pair.reverse && oneWord && madeOfTwo(pair.knownWords, native)) return true;
    std::vector<std::size_t> lengths;
    addWordLengths(native, lengths);
    // The margin is exclusive: with a usual length of 12, a word of 15 letters passes and one of
    // 16 looks damaged.
    return std::any_of(lengths.begin(), lengths.end(),
                       [&](std::size_t length) { return length > pair.usualWordLength + 3; });
}

std::map<std::string, std::vector<std::string>> WordsGiving(const Dictionary& forward) {
    std::map<std::string, std::vector<std::string>> words;
    for (const auto& [headword, places] : forward.entries)
        for (const std::string& translation : allTranslations(SensesOf(forward, headword)))
            words[translation].push_back(headword);
    return words;
}

std::set<std::string> WordsOf(const std::map<std::string, std::vector<std::string>>& translations) {
    std::set<std::string> words;
    for (const auto& [translation, english] : translations) {
        // Only the keys, the native translations, are split; the English headwords are ignored.
        std::istringstream parts(translation);
        for (std::string word; parts >> word;) words.insert(word);
    }
    return words;
}

std::set<std::string> SpacedHeadwords(const Dictionary* reverse) {
    std::set<std::string> squashed;
    if (!reverse) return squashed;
    // Single-word headwords are left out, since removing spaces would not change them and they
    // would then match themselves.
    for (const auto& [headword, places] : reverse->entries)
        if (headword.find(' ') != std::string::npos) squashed.insert(withoutSpaces(headword));
    return squashed;
}

char NativePartOfSpeech(const DictionaryPair& pair, const std::string& native) {
    return pair.reverse ? PartOfSpeechOfTags(HeadwordLine(*pair.reverse, native)) : 0;
}

bool IsAbbreviation(const std::string& native) {
    if (native.find('.') != std::string::npos) return true;
    // Converted so that isCapital sees a Greek or Cyrillic letter as one unit instead of two UTF-8
    // bytes.
    std::u16string text = codepage::utf8ToUtf16(native);
    std::size_t capitals = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isCapital));
    bool onlyCapitals = std::all_of(text.begin(), text.end(),
                                    [](char16_t c) { return isCapital(c) || c == u' ' || c == u'-'; });
    // Two capitals are required because a single one may be a word in itself, and because all_of
    // is also true for an empty text. "A-B" counts, "A" does not, nor does "B2", as digits are not
    // accepted.
    return capitals >= 2 && onlyCapitals;
}

std::size_t UsualWordLength(const Dictionary& forward, const Dictionary* reverse) {
    std::vector<std::size_t> lengths;
    if (reverse) {
        for (const auto& [headword, places] : reverse->entries) addWordLengths(headword, lengths);
    } else {
        for (const auto& [headword, places] : forward.entries)
            for (const auto& translation : allTranslations(SensesOf(forward, headword)))
                addWordLengths(translation, lengths);
    }
    if (lengths.empty()) return 0;
    // The index stays below the size: 10 lengths give index 9, the longest, and 20 give 18, the
    // second longest. An empty list has no such element, hence the return above. nth_element puts
    // the right value at this position without sorting the rest.
    std::size_t at = lengths.size() * 9 / 10;
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(at), lengths.end());
    return lengths[at];
}

std::size_t LettersIn(const std::string& text) {
    // Counts the bytes that begin a UTF-8 character, so "ę", two bytes long, counts as one letter.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace practice

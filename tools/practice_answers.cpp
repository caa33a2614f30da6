/*
 * Chooses and judges the English answers accepted for a native word, from WordNet senses and
 * dictionary translations. AnswersFor finds the one sense of a word that the reverse translations
 * support best and adds that sense's synonyms. The functions that extend a list take it by value,
 * treat its first answer as the anchor and leave it in place, so the list handed in must not be
 * empty. The rest are tests and scores over the same SenseIndex, which is only read. Several take
 * front() as the commonest sense, so each entry must list its senses by falling frequency.
 */
#include "tools/practice_answers.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "platform/codepage.h"

namespace practice {
namespace {

// The cap counts the first answer too, so at most two words can join it.
constexpr std::size_t MostAnswers = 3;
constexpr std::size_t MostWordsInAnswer = 3;
constexpr std::size_t MinimumAnswer = 3;  // "yr" and "lb" are abbreviations

// The cast to unsigned char matters because tolower is undefined for negative values, which the
// bytes of accented UTF-8 letters are where char is signed.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A synset word as an answer ("ice_cream" -> "ice cream"): lower-case letters, a hyphen or an
// apostrophe, at most three words; empty when it is not one.
std::string answerOf(const std::string& synsetWord) {
    // Capitals are refused, not lowered, so a caller that wants them accepted lowers the word
    // first, and answerOf(x) == x tests that x is already in answer form.
    std::string answer = synsetWord;
    std::replace(answer.begin(), answer.end(), '_', ' ');
    bool plain = !answer.empty() && std::all_of(answer.begin(), answer.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == ' ' || c == '-' || c == '\'';
    });
    auto words = static_cast<std::size_t>(std::count(answer.begin(), answer.end(), ' ')) + 1;
    return plain && words <= MostWordsInAnswer ? answer : std::string();
}

bool contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The pointer leads into the index itself, so it must not outlive it; null means that the word is
// missing.
const std::vector<Sense>* sensesOf(const SenseIndex& index, const std::string& word) {
    auto found = index.find(word);
    return found == index.end() ? nullptr : &found->second;
}

// The word's tagged count over its senses of that part of speech; 0 when WordNet lacks it.
int taggedCount(const SenseIndex& index, const std::string& word, char part) {
    const std::vector<Sense>* senses = sensesOf(index, word);
    int total = 0;
    if (senses)
        for (const Sense& sense : *senses) total += sense.pos == part ? sense.count : 0;
    return total;
}

// Counts the sense's other words that the reverse dictionary gives too. The lemma is left out
// because it belongs to each of its senses alike and could not tell them apart.
std::size_t othersHeld(const WordNet& wordNet, const Sense& sense, const std::vector<std::string>& translations) {
    std::size_t held = 0;
    for (const std::string& member : ReadSynset(wordNet, sense.pos, sense.offset).words) {
        std::string answer = answerOf(lower(member));
        if (!answer.empty() && answer != sense.lemma && contains(translations, answer)) ++held;
    }
    return held;
}

// Only a main sense of the word counts, one with a quarter of its tagged count or more ("great"
// is not meant as "gravid"); the senses come commonest first, so the first of those holding the
// most wins.
std::optional<Sense> senseMeant(const WordNet& wordNet, const SenseIndex& index, const std::string& word,
                                const std::vector<std::string>& translations, char part) {
    const std::vector<Sense>* senses = sensesOf(index, word);
    if (!senses) return std::nullopt;
    // The total runs over all parts of speech even when `part` narrows the choice below, so a rare
    // noun sense of a common verb is still no main sense.
    int total = 0;
    for (const Sense& sense : *senses) total += sense.count;
    std::optional<Sense> best;
    std::size_t mostHeld = 0;
    for (const Sense& sense : *senses) {
        // Multiplying by four keeps the quarter test in whole numbers: of a total of 40, a count
        // of 10 passes and 9 does not. When nothing is tagged the total is 0 and the frequency
        // test passes for every sense.
        bool main = sense.count * 4 >= total && (part == 0 || sense.pos == part);
        std::size_t held = main ? othersHeld(wordNet, sense, translations) : 0;
        // Since mostHeld starts at 0, a sense that holds no other translation is never chosen, and
        // the strict comparison leaves a tie with the earlier sense.
        if (held > mostHeld) {
            mostHeld = held;
            best = sense;
        }
    }
    return best;
}

// True when the synset is the commonest sense of `word`: "exam" in {examination, exam, test}, not
// "check" in {halt, check, stay}.
bool isCommonestSense(const SenseIndex& index, const std::string& word, const Sense& sense) {
    const std::vector<Sense>* senses = sensesOf(index, word);
    // An offset is a position within the data of one part of speech, so it names a synset only
    // together with that part.
    return senses && senses->front().pos == sense.pos && senses->front().offset == sense.offset;
}

// The sense's other words that make answers, commonest in it first.
std::vector<std::string> synonymsIn(const WordNet& wordNet, const SenseIndex& index, const Sense& sense,
                                    const std::vector<std::string>& translations) {
    std::vector<std::pair<int, std::string>> ranked;
    for (const std::string& member : ReadSynset(wordNet, sense.pos, sense.offset).words) {
        // The count is looked up under the lower-case word with its underscores, while the answer
        // has spaces in their place.
        std::string key = lower(member), answer = answerOf(key);
        auto count = wordNet.countInSynset.find({sense.pos, sense.offset, key});
        int tagged = count == wordNet.countInSynset.end() ? 0 : count->second;
        // A word that the reverse dictionary gives needs no tagged count, but one that WordNet
        // alone offers must be tagged in this synset and have it as its commonest sense.
        bool common = contains(translations, answer) || (tagged > 0 && isCommonestSense(index, answer, sense));
        // The length test also drops the empty string that answerOf returns for an unusable word.
        if (answer.size() >= MinimumAnswer && answer != sense.lemma && common)
            ranked.emplace_back(tagged, answer);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> synonyms;
    for (const auto& [tagged, answer] : ranked) synonyms.push_back(answer);
    return synonyms;
}

// A Latin letter without its accent, in lower case ("Ó" -> 'o'); 0 for a letter of no other kind.
char plainLetter(char16_t c) {
    // The two strings run in parallel, so a letter added to one needs its plain form at the same
    // place in the other. A letter outside the table, such as ß, gives 0.
    static const std::u16string accented = u"àáâãäåçèéêëìíîïñòóôõöùúûüýÿ";
    static const std::string plain = "aaaaaaceeeeiiiinooooouuuuyy";
    if (c < 0x80 && std::isalpha(static_cast<int>(c))) return static_cast<char>(std::tolower(static_cast<int>(c)));
    // These capitals lie 0x20 below their small letters: Ó is 0xD3, becomes 0xF3 and is then found
    // in the table as ó.
    if (c >= u'À' && c <= u'Þ' && c != u'×') c = static_cast<char16_t>(c + 0x20);
    std::size_t at = accented.find(c);
    return at == std::u16string::npos ? 0 : plain[at];
}

// The native word in plain lower-case Latin letters, or empty when it has others.
std::string withoutAccents(const std::string& native) {
    std::string plain;
    for (char16_t c : codepage::utf8ToUtf16(native)) {
        char letter = plainLetter(c);
        // One character that is no known Latin letter, a space or hyphen included, empties the
        // whole result, so a phrase has neither a twin nor a cognate.
        if (!letter) return {};
        plain += letter;
    }
    return plain;
}

}  // namespace

// Swaps the ending of the unaccented word and accepts the result only if the index has it, trying
// the pairs in order. "cesión" is first tried as "cesion", then as "ce" + "ssion" = "cession".
std::string EnglishTwin(const SenseIndex& index, const std::string& native) {
    // Spanish and French endings of learned nouns, without accents, and their English ones.
    static const std::vector<std::pair<std::string, std::string>> endings = {
        {"cion", "tion"}, {"sion", "sion"}, {"sion", "ssion"}, {"tion", "tion"}};
    std::string plain = withoutAccents(native);
    for (const auto& [ending, english] : endings) {
        // At least two letters must stand before the ending.
        if (plain.size() <= ending.size() + 1 || !plain.ends_with(ending)) continue;
        std::string twin = plain.substr(0, plain.size() - ending.size()) + english;
        if (index.contains(twin)) return twin;
    }
    return {};
}

// Compares from the front only, with the English word expected in lower case. "primitiv" and
// "primitive" share eight letters and leave none and one over, so they pass; "Rat" and "rate"
// share three and fail.
bool IsCognate(const std::string& native, const std::string& english) {
    constexpr std::size_t SharedBeginning = 5, LettersOver = 1;
    std::string plain = withoutAccents(native);
    std::size_t shared = 0;
    while (shared < plain.size() && shared < english.size() && plain[shared] == english[shared]) ++shared;
    return shared >= SharedBeginning && plain.size() <= shared + LettersOver && english.size() <= shared + LettersOver;
}

bool MeansItsEnglishTwin(const SenseIndex& index, const std::string& native, const std::vector<std::string>& answers) {
    std::string twin = EnglishTwin(index, native);
    // The test for an empty list has to come before front() is read.
    return !twin.empty() && !answers.empty() && !contains(answers, twin) && !ShareASense(index, twin, answers.front());
}

std::vector<std::string> AnswersFor(const WordNet& wordNet, const SenseIndex& index, const std::string& word,
                                    const std::vector<std::string>& reverseTranslations, char part) {
    std::vector<std::string> answers = {word};
    auto sense = senseMeant(wordNet, index, word, reverseTranslations, part);
    if (!sense) return answers;
    for (const std::string& synonym : synonymsIn(wordNet, index, *sense, reverseTranslations))
        if (answers.size() < MostAnswers && !contains(answers, synonym)) answers.push_back(synonym);
    return answers;
}

std::vector<std::string> WithNativeFirstSense(const SenseIndex& index, std::vector<std::string> answers,
                                              const std::vector<std::string>& firstSense) {
    // A first answer that WordNet lacks has part 0, which then matches only translations that it
    // lacks as well.
    char part = CommonestPartOfSpeech(index, answers.front());
    // The insertion place moves on with each word, which keeps the translations in their given
    // order. The list may outgrow the cap until the cut at the end, so earlier synonyms give way:
    // [gun, x, y] with "pistol" becomes [gun, pistol, x].
    std::size_t at = 1;
    for (const std::string& translation : firstSense) {
        bool fits = answerOf(translation) == translation && CommonestPartOfSpeech(index, translation) == part;
        if (fits && !contains(answers, translation))
            answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(at++), translation);
    }
    if (answers.size() > MostAnswers) answers.resize(MostAnswers);
    return answers;
}

std::vector<std::string> WithWordsOfItsSense(const SenseIndex& index, std::vector<std::string> answers,
                                             const std::vector<std::string>& others) {
    for (const std::string& other : others)
        if (answers.size() < MostAnswers && answerOf(other) == other && !contains(answers, other) &&
            InCommonestSense(index, answers.front(), other))
            answers.push_back(other);
    return answers;
}

std::vector<std::string> WithTranslationsBothGive(const SenseIndex& index, std::vector<std::string> answers,
                                                  const std::vector<std::string>& reverse,
                                                  const std::vector<std::string>& pivot) {
    // The order of `reverse` decides who gets the free places; `pivot` only confirms a word.
    char part = CommonestPartOfSpeech(index, answers.front());
    for (const std::string& other : reverse)
        if (answers.size() < MostAnswers && answerOf(other) == other && !contains(answers, other) &&
            contains(pivot, other) && CommonestPartOfSpeech(index, other) == part)
            answers.push_back(other);
    return answers;
}

std::vector<std::string> WithWordsOwningIt(const SenseIndex& index, std::vector<std::string> answers,
                                           const std::string& native, const std::vector<std::string>& owning) {
    char part = CommonestPartOfSpeech(index, answers.front());
    std::size_t at = 1;
    for (const std::string& other : owning) {
        const std::vector<Sense>* senses = sensesOf(index, other);
        // One sense of that part anywhere in the entry is enough here, where
        // WithTranslationsBothGive asks it of the commonest sense.
        bool ofPart = senses && std::any_of(senses->begin(), senses->end(),
                                            [&](const Sense& sense) { return sense.pos == part; });
        if (!ofPart || answerOf(other) != other || contains(answers, other)) continue;
        // A cognate goes in even when the list is full and pushes the last word out at the cut
        // below, while other words need a free place.
        if (IsCognate(native, other))
            answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(at++), other);
        else if (answers.size() < MostAnswers)
            answers.push_back(other);
    }
    if (answers.size() > MostAnswers) answers.resize(MostAnswers);
    return answers;
}

double CommonestSenseShare(const SenseIndex& index, const std::string& word) {
    const std::vector<Sense>* senses = sensesOf(index, word);
    if (!senses) return 0;
    int total = 0;
    for (const Sense& sense : *senses) total += sense.count;
    // A word with no tagged use gives 0 instead of a division by zero. Counts of 30, 6 and 4 give
    // 30 / 40 = 0.75.
    return total == 0 ? 0 : static_cast<double>(senses->front().count) / total;
}

char CommonestPartOfSpeech(const SenseIndex& index, const std::string& word) {
    const std::vector<Sense>* senses = sensesOf(index, word);
    return senses ? senses->front().pos : 0;
}

bool CommonestIsPartOfSpeech(const SenseIndex& index, const std::string& word, char part) {
    const std::vector<Sense>* senses = sensesOf(index, word);
    return senses && (part == 0 || senses->front().pos == part);
}

bool IsMostlyAbout(const SenseIndex& index, const std::vector<std::string>& translations, const std::string& word) {
    auto about = std::count_if(translations.begin(), translations.end(), [&](const std::string& english) {
        return english == word || ShareASense(index, english, word);
    });
    // Doubling avoids rounding: two of four are enough, one of three is not. An empty list passes,
    // as 0 >= 0.
    return static_cast<std::size_t>(about) * 2 >= translations.size();
}

bool IsTheCommonestMeaning(const SenseIndex& index, const std::vector<std::string>& translations,
                           const std::string& word) {
    char part = CommonestPartOfSpeech(index, word);
    int own = taggedCount(index, word, part);
    // Exactly twice as common still passes: against an own count of 10, 20 is allowed and 21 is
    // not. With an own count of 0, a single tagged use of another translation in that part fails
    // the word.
    return std::none_of(translations.begin(), translations.end(),
                        [&](const std::string& other) { return taggedCount(index, other, part) > 2 * own; });
}

// The test is one-sided: the synset must be the commonest of `word` but may be a rare sense of
// `other`.
bool InCommonestSense(const SenseIndex& index, const std::string& word, const std::string& other) {
    const std::vector<Sense>* senses = sensesOf(index, word);
    const std::vector<Sense>* others = sensesOf(index, other);
    if (!senses || !others) return false;
    const Sense& commonest = senses->front();
    return std::any_of(others->begin(), others->end(), [&](const Sense& sense) {
        return sense.pos == commonest.pos && sense.offset == commonest.offset;
    });
}

bool ShareASense(const SenseIndex& index, const std::string& a, const std::string& b) {
    const std::vector<Sense>* first = sensesOf(index, a);
    const std::vector<Sense>* second = sensesOf(index, b);
    // A word that WordNet lacks shares no sense even with itself, which is why IsMostlyAbout also
    // tests for equality.
    if (!first || !second) return false;
    for (const Sense& x : *first)
        for (const Sense& y : *second)
            if (x.pos == y.pos && x.offset == y.offset) return true;
    return false;
}

}  // namespace practice

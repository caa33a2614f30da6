#pragma once
// Which native word asks for a common English word: only a translation that the dictionaries of
// both directions agree on, and native words that look sound, so that a learner is taught no
// mistakes. Where Debian has only the English-to-X dictionary, only its plainest entries count.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/practice_freedict.h"

namespace practice {

// How far a pair of dictionaries is trusted, by what their data is known to be.
enum class Trust {
    Ordinary,      // the senses come in their order of use
    ByExamples,    // many rare senses in no order (German, from Ding): only the entries with the most
                   // examples, the common senses, count in each direction
    OnlySense,     // translations in alphabetical order, often wrong (Spanish, French, from Ergane): each
                   // direction must give the other as its only translation
};

// A third language's dictionaries, made from other data than the pair's (Polish, from Wiktionary):
// where the pair's data is trusted less, the English word and the native word must share a
// translation there ("abandonment" and "cesión" share none; "dog" and "Hund" share "pies").
struct Pivot {
    using Inverted = std::map<std::string, std::vector<std::string>>;  // as WordsGiving
    const Dictionary* fromEnglish;  // English to the third language, or null
    const Dictionary* toEnglish;    // the third language to English, or null
    Inverted givingEnglish;         // that one inverted
    const Dictionary* fromNative;   // the native language to the third, or null
    Inverted givingNative;          // the third language to the native one, inverted
    std::set<std::string> linkedToNative = {};  // the third language's words that either of those pairs with a native one
};

struct DictionaryPair {
    const Dictionary& forward;       // English to the native language
    const Dictionary* reverse;       // the native language to English; null when Debian has none
    std::size_t usualWordLength;     // in letters: nine words in ten of the language are no longer
    std::set<std::string> spacedHeadwords;  // the reverse dictionary's headwords of several words, without spaces
    std::map<std::string, std::vector<std::string>> wordsGiving;  // without a reverse: the forward one inverted
    std::set<std::string> knownWords;  // without a reverse: the words of the forward one's translations
    Trust trust = Trust::Ordinary;
    const Dictionary* second = nullptr;  // another English-to-X dictionary whose senses are in their order of use
    const Pivot* pivot = nullptr;        // where the data is trusted less and the third language's are installed
};

// The native word that asks for `word`, or empty when the dictionaries do not agree on one:
// 1. of its translations whose reverse entry gives `word` as its very first, the one with the
//    most senses there (a common word has many), the first of equals;
// 2. else its first translation, when its reverse entry gives `word` in its own first sense;
// 3. else, when the forward entry has a single sense and the reverse dictionary does not know its
//    first translation (or there is no reverse dictionary), that translation.
// Where the pair is trusted less, only a translation that is the forward entry's only one and
// whose reverse entry's only one is `word` counts (OnlySense), or one of the forward entry with
// the most examples (of `part`, the word's commonest part of speech, when known), no narrower
// compound of another, whose own richest entry gives `word` (ByExamples). Where there is a second English-to-X dictionary,
// only its first translation of `word` as `part` counts, when the forward one gives it too.
std::string AgreedTranslation(const DictionaryPair& pair, const std::string& word, char part = 0);

// True when the pair has no pivot, or when a translation of `word` into the pivot's language is one
// of `native` too, by any of its dictionaries of either direction.
bool PivotAgrees(const DictionaryPair& pair, const std::string& word, const std::string& native);

// The pivot language's words that its dictionaries pair with a native word, in either direction:
// what its `linkedToNative` holds.
std::set<std::string> LinkedToNative(const Pivot& pivot);

// What the pivot's dictionary into English gives the pivot language's words that `word` and
// `native` share, in every sense: more right answers where the pair gives one ("étonner",
// "amaze": through "zdumiewać" also "astonish"; "raramente", "seldom": through "rzadko" also
// "rarely"), for WithWordsOfItsSense to choose from. Empty without a pivot.
std::vector<std::string> PivotEnglish(const DictionaryPair& pair, const std::string& word, const std::string& native);

// The headword's entry with at least two examples more than each other one, of that part of
// speech (any, for 0) and not marked by a usage label; empty when there is none.
std::optional<Entry> RichestEntry(const Dictionary& dictionary, const std::string& headword, char part);

// The first translation of the word's first sense of that part of speech (any, for 0) in the
// second dictionary, or empty.
std::string SecondFirstTranslation(const DictionaryPair& pair, const std::string& word, char part);

// True when the native word is another of the translations followed by a word, each of three
// letters or more: a compound of it names a narrower thing ("Blockabschnitt", a block section,
// beside "Block" for "block"; not "Ecke" beside "Eck").
bool IsNarrowerCompound(const std::string& native, const std::vector<std::string>& translations);

// True when the native text is of several words and the English word one: a phrase explains
// rather than translates ("falsch denken" for "believe").
bool IsPhraseForAWord(const std::string& native, const std::string& word);

// True when a word of the native text is longer than nine in ten of the language's words: where
// the data is trusted less, a long compound is too rare to ask ("Planungsvorbereitung").
bool IsLongerThanUsual(const DictionaryPair& pair, const std::string& native);

// The English translations of the reverse dictionary's first sense of the native word (its
// richest entry's, where senses come in no order).
std::vector<std::string> ReverseFirstSense(const DictionaryPair& pair, const std::string& native);

// The forward dictionary's first translation of the English word (of its richest entry of that
// part of speech, any for 0, where senses come in no order), or empty.
std::string FirstForwardTranslation(const DictionaryPair& pair, const std::string& word, char part = 0);

// True when the pivot's dictionaries can tell nothing of the pair: they give the native word no
// translation, and none of the English word's translations into the pivot's language has a native
// one there ("five" and "cinco", where the Polish-Spanish data lacks "pięć"). Where they give the
// English word's a native word, they speak against the pair ("endorse", "popierać": soutenir, not
// "virer").
bool PivotIsSilent(const DictionaryPair& pair, const std::string& word, const std::string& native);

// True when each direction gives the other word as its first translation: the forward one the
// native word for `word`, the reverse one `word` for the native word (the richest entries', where
// senses come in no order).
bool FirstBothWays(const DictionaryPair& pair, const std::string& word, const std::string& native);

// Every translation that the forward dictionary gives the English word, in order.
std::vector<std::string> ForwardTranslations(const DictionaryPair& pair, const std::string& word);

// Every English translation that the reverse dictionary gives the native word, in order.
std::vector<std::string> ReverseTranslations(const DictionaryPair& pair, const std::string& native);

// The translations of the reverse dictionary's entries of the native word that give examples and
// no usage label: the senses it is known by.
std::vector<std::string> AttestedTranslations(const DictionaryPair& pair, const std::string& native);

// True when a native text looks damaged, words run together where the source lost its spaces
// ("entrarencuenta"), in a text that the reverse dictionary does not know: a word in it longer
// than the language's usual words by more than three letters, or one word that the reverse
// dictionary writes as several ("enefecto": "en efecto"); without a reverse dictionary, also one
// word made of two known words of three letters or more ("армеецкорпус").
bool LooksRunTogether(const DictionaryPair& pair, const std::string& native);

// Every translation of the forward dictionary with the English headwords that give it: where
// there is no reverse dictionary, this tells a translation that stands for one thing.
std::map<std::string, std::vector<std::string>> WordsGiving(const Dictionary& forward);

// The words that the translations are made of.
std::set<std::string> WordsOf(const std::map<std::string, std::vector<std::string>>& translations);

// The reverse dictionary's headwords of several words, written without their spaces.
std::set<std::string> SpacedHeadwords(const Dictionary* reverse);

// The part of speech that the reverse dictionary tags the native word with ('n', 'v', 'a' for
// adjectives, 'r' for adverbs, as in WordNet; 'x' for one WordNet lacks), or 0 when it does not say
// or says several.
char NativePartOfSpeech(const DictionaryPair& pair, const std::string& native);

// True for an abbreviation: a text with a full stop, or of two or more letters all in capitals.
bool IsAbbreviation(const std::string& native);

// The length in letters that nine in ten of the words of the reverse dictionary's headwords (or,
// without one, of the forward dictionary's translations) do not exceed.
std::size_t UsualWordLength(const Dictionary& forward, const Dictionary* reverse);

// The length of a UTF-8 text in code points.
std::size_t LettersIn(const std::string& text);

}  // namespace practice

#pragma once
// The FreeDict dictionaries in dictd's form (Debian's dict-freedict-eng-* and dict-freedict-*-eng):
// an index of headwords with base64 offsets and lengths into a dictzip (gzip) text of entries.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace practice {

struct Dictionary {
    std::string text;                                                                 // the whole uncompressed ".dict"
    std::map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> entries;  // lower-case headword
};

std::optional<Dictionary> LoadDictionary(const std::string& indexPath, const std::string& dictPath);

// dictd's base64 numbers: "BSE" -> 83012.
std::size_t DictNumber(const std::string& digits);

// The translations of an entry or a headword: one list a sense, a sense's translations in order.
using Senses = std::vector<std::vector<std::string>>;

// The senses of one entry: each line after the headword that is not an example, a note or a
// cross-reference is a sense; without sense numbers, abbreviations, grammar tags and bracketed
// remarks; its translations are split at commas and semicolons, those holding digits or signs left out.
Senses EntrySenses(const std::string& entry);

// The senses of a headword over all its entries in index order, those written in the headword's
// own letter case first ("noir" before "Noir"). Empty when the dictionary lacks it.
Senses SensesOf(const Dictionary& dictionary, const std::string& headword);

// The first line of the headword's first entry (its own letter case first): the headword, its
// pronunciation and its grammar tags. Empty when the dictionary lacks it.
std::string HeadwordLine(const Dictionary& dictionary, const std::string& headword);

// One entry of a headword: its first sense, how many examples it gives (in data without an order
// of senses, the common sense is the one with the most examples) and its part of speech.
struct Entry {
    std::vector<std::string> translations;
    int examples = 0;
    char part = 0;        // as PartOfSpeechOfTags
    bool marked = false;  // labelled regional, colloquial, dated or rare, or a phrase's: not the everyday sense
};

// The headword's entries, those written in its own letter case first; none without a sense.
std::vector<Entry> EntriesOf(const Dictionary& dictionary, const std::string& headword);

// The first translation that the headword's entries give in a sense of that part of speech (any,
// for 0), in the layout of the dictionaries with numbered senses under part-of-speech marks
// ("1. _n.", "2. _v.", Mueller's); empty when there is none.
std::string FirstTranslationAs(const Dictionary& dictionary, const std::string& headword, char part);

// True when an entry's notes name a German preposition ("Note: von") and no English one: its sense
// is that of the German phrase ("von etw. ausgehen", to assume), not the word's own ("ausgehen",
// to go out). Where the English word takes one too, it is only the word's usage ("Appetit auf",
// "appetite for").
bool NeedsAPreposition(const std::string& entry);

// True when a line holds a [label] of a region, a register or an age of use ("[ugs.]", "[Ös.]"):
// its sense is not the everyday one.
bool HasUsageLabel(const std::string& line);

// The part of speech that the <tags> of a line give ('n' for nouns, genders included, 'v', 'a'
// for adjectives, 'r' for adverbs, as in WordNet; 'x' for a pronoun, preposition, conjunction,
// article or interjection, which WordNet has none of), or 0 when they give none or several.
char PartOfSpeechOfTags(const std::string& line);

// True when the dictionary has an entry for the headword, letter case aside.
bool Has(const Dictionary& dictionary, const std::string& headword);

}  // namespace practice

#pragma once
// Native-language practice files (".ntd") from the FreeDict dictionaries: everyday English words
// (the commonest in WordNet) asked in the native language by the translation that the
// dictionaries of both directions agree on, answered in English.

#include <functional>
#include <string>
#include <vector>

#include "tools/practice_freedict.h"
#include "tools/practice_groups.h"
#include "tools/practice_pairs.h"
#include "tools/practice_spelling.h"
#include "tools/practice_wordnet.h"

namespace practice {

struct NativeLanguage {
    const char* code;    // FreeDict's: the packages are dict-freedict-eng-<code> and dict-freedict-<code>-eng
    int row;             // the language table's row
    const char* prefix;  // of the file names and their folder: "pl" gives "practice/pl/pl_dic_ab.ntd"
    const char* name;    // in the description
    bool latinScript;    // false: a translation with Latin letters is an untranslated one
    Trust trust = Trust::Ordinary;  // of its dictionaries' data
    const char* spelling = nullptr;  // its hunspell dictionary, where the data has misspellings
    const char* second = nullptr;    // another English-to-X dictionary of dictd's, where there is no reverse one
};

// The languages of the table that Debian has an English-to-X FreeDict dictionary of.
const std::vector<NativeLanguage>& NativeLanguages();

// What one language's records are made from.
struct NativeSources {
    const WordNet& wordNet;
    const SenseIndex& senses;
    DictionaryPair dictionaries;
    const Spelling* spelling = nullptr;  // a native word it rejects is misspelt
};

// One record: the native question and up to three English words that it translates.
struct NativeRecord {
    std::u16string question;
    std::vector<std::string> answers;
};

// The English words that the reverse dictionary gives the native word and that are its twin or
// whose own first forward translation it is: the likely answers, accepted too ("Vertrauen": trust,
// "primitiv": primitive, "możliwość": possibility).
std::vector<std::string> WordsOwning(const DictionaryPair& pair, const std::string& native);

// Records for `commonWords` (commonest first), up to seven files' worth: a word's agreed
// translation is the question, its answers the word and its synonyms; a later word with the same
// translation joins the record only when it shares a sense with the record's first answer.
std::vector<NativeRecord> NativeRecords(const NativeLanguage& language, const NativeSources& sources,
                                        const std::vector<std::string>& commonWords);

std::vector<GeneratedFile> NativeFiles(const NativeLanguage& language, const NativeSources& sources,
                                       const std::vector<std::string>& commonWords);

// Where the dictionaries are.
struct NativeData {
    std::string dictFolder;      // dictd's: FreeDict's and the second dictionaries
    std::string spellingFolder;  // hunspell's
};

// Every language's files from the dictionaries in `data`, handed to `write`; a language without
// its English-to-X dictionary is skipped with a note, one without the reverse dictionary keeps
// only the plainest entries, or those that its second dictionary gives first. False when `write`
// failed.
bool WriteNativeFiles(const WordNet& wordNet, const std::vector<std::string>& commonWords, const NativeData& data,
                      const std::function<bool(const std::vector<GeneratedFile>&)>& write);

}  // namespace practice

#pragma once
// Native-language practice files (".ntd") from the FreeDict English-to-X dictionaries: everyday
// English words (the commonest in WordNet) asked in the native language, answered in English.

#include <functional>
#include <string>
#include <vector>

#include "tools/practice_freedict.h"
#include "tools/practice_groups.h"

namespace practice {

struct NativeLanguage {
    const char* code;    // FreeDict's: the package is dict-freedict-eng-<code>
    int row;             // the language table's row
    const char* prefix;  // of the file names: "pl" gives "pl_dic_ab.ntd"
    const char* name;    // in the description
    bool latinScript;    // false: a translation with Latin letters is an untranslated one
};

// The languages of the table that Debian has an English-to-X FreeDict dictionary of.
const std::vector<NativeLanguage>& NativeLanguages();

// One record: the native question and up to three English words that it translates.
struct NativeRecord {
    std::u16string question;
    std::vector<std::string> answers;
};

// Records for `commonWords` (commonest first), up to seven files' worth: a word's translation is
// the question; words with the same translation share its record.
std::vector<NativeRecord> NativeRecords(const NativeLanguage& language, const Dictionary& dictionary,
                                        const std::vector<std::string>& commonWords);

std::vector<GeneratedFile> NativeFiles(const NativeLanguage& language, const Dictionary& dictionary,
                                       const std::vector<std::string>& commonWords);

// Every language's files from the dictionaries in `dictFolder`, handed to `write`; a dictionary
// that is not installed is skipped with a note. False when `write` failed.
bool WriteNativeFiles(const std::vector<std::string>& commonWords, const std::string& dictFolder,
                      const std::function<bool(const std::vector<GeneratedFile>&)>& write);

}  // namespace practice

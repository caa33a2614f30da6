/*
 * Wraps a Hunspell handle in an owning pointer and checks texts with it word by word. LoadSpelling
 * tests the two files and the encoding before it creates the handle, and SpellingDeleter releases
 * the handle together with its wrapper.
 */
#include "tools/practice_spelling.h"

#include <hunspell.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace practice {

struct Spelling {
    Hunhandle* handle;
};

void SpellingDeleter::operator()(Spelling* spelling) const {
    Hunspell_destroy(spelling->handle);
    delete spelling;
}

namespace {

// The words are handed over as UTF-8, so only a dictionary in UTF-8 reads them right.
bool isUtf8(const std::string& affixPath) {
    std::ifstream affixes(affixPath);
    for (std::string line; std::getline(affixes, line);)
        if (line.starts_with("SET ")) return line.substr(4).starts_with("UTF-8");
    // Without a SET line the encoding is taken as not UTF-8, and the dictionary is refused.
    return false;
}

}  // namespace

SpellingHandle LoadSpelling(const std::string& folder, const std::string& name) {
    std::string affix = folder + "/" + name + ".aff", words = folder + "/" + name + ".dic";
    std::error_code error;
    if (!std::filesystem::exists(affix, error) || !std::filesystem::exists(words, error) || !isUtf8(affix))
        return nullptr;
    return SpellingHandle(new Spelling{Hunspell_create(affix.c_str(), words.c_str())});
}

bool IsSpeltRight(const Spelling& spelling, const std::string& text) {
    // Splits at whitespace only, so punctuation stays attached to its word; an empty text passes.
    std::istringstream words(text);
    for (std::string word; words >> word;)
        if (Hunspell_spell(spelling.handle, word.c_str()) == 0) return false;
    return true;
}

}  // namespace practice

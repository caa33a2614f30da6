#pragma once
// English practice files from WordNet: definitions to answer with the word (".end") and common
// words to write down from hearing them (".lew").

#include <vector>

#include "tools/practice_groups.h"
#include "tools/practice_wordnet.h"

namespace practice {

// One definitions record: the question and up to three accepted words, the commonest first.
struct DefinitionRecord {
    std::string question;
    std::vector<std::string> answers;
    int count = 0;  // the tagged count of the sense, how common it is
};

// The record of a synset, when it makes a fair question: a definition within 255 characters, in
// plain ASCII, with answers in lower case that do not appear in the definition themselves.
std::optional<DefinitionRecord> DefinitionRecordOf(const WordNet& wordNet, char pos, std::size_t offset, int count);

// True when `word` begins a word of `text`, letter case aside ("dog" in "Dogs bark").
bool AppearsIn(const std::string& word, const std::string& text);

// The commonest single words of WordNet, most common first: lower-case letters, 3 or more.
std::vector<std::string> CommonWords(const WordNet& wordNet);

// "en_dic_ab.end", ...: the 1188 commonest fair definitions, 99 to a file, sorted by answer.
std::vector<GeneratedFile> DefinitionFiles(const WordNet& wordNet);

// "listen_short1.lew", ...: common words by length, three files of 99 per length, commonest first.
std::vector<GeneratedFile> ListeningFiles(const WordNet& wordNet);

}  // namespace practice

#pragma once
// The parts of WordNet 3.0 (Debian's wordnet-base) that the practice files are made from: every
// sense of every lemma with its tagged count (how often it occurs in WordNet's own sense-tagged
// texts, the measure of how common it is), and the synsets' words and glosses.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace practice {

struct Sense {
    std::string lemma;       // lower case, words joined by '_'
    char pos = 'n';          // 'n', 'v', 'a', 'r'
    std::size_t offset = 0;  // the synset's byte offset in its data file
    int senseNumber = 0;     // 1 for the most frequent sense of the lemma in that part of speech
    int count = 0;
};

struct WordNet {
    std::vector<Sense> senses;  // in the index files' order: parts of speech n, v, a, r, lemmas sorted
    std::map<std::tuple<char, std::size_t, std::string>, int> countInSynset;  // (pos, offset, lemma)
    std::map<char, std::string> data;                                         // the data file of each part of speech
};

struct Synset {
    std::vector<std::string> words;  // as written, '_' between words, adjective markers removed
    std::string gloss;               // definition and examples, as in the file
};

// The files of `folder` (index.*, data.*, cntlist.rev); nothing when one is missing.
std::optional<WordNet> LoadWordNet(const std::string& folder);

// Parses the synset line of one index entry. Empty when the offset is not a synset line.
Synset ReadSynset(const WordNet& wordNet, char pos, std::size_t offset);

// The definition part of a gloss: up to the first example in quotes, without trailing "; ".
std::string DefinitionOf(const std::string& gloss);

// Every lemma's senses, the commonest first (by tagged count, then by sense number).
using SenseIndex = std::map<std::string, std::vector<Sense>>;
SenseIndex SensesByLemma(const WordNet& wordNet);

// Every lemma's tagged count over all its senses.
std::map<std::string, int> LemmaCounts(const WordNet& wordNet);

}  // namespace practice

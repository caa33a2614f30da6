/*
 * Loads WordNet's text files into memory and answers questions about senses, synsets and lemma
 * frequencies. LoadWordNet reads the tagged counts first, because each index line looks its senses
 * up in them, and keeps the data files as raw text. ReadSynset parses a line of that text on
 * demand, at the byte offset an index entry gave. SensesByLemma and LemmaCounts work from the
 * sense list alone.
 */
#include "tools/practice_wordnet.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace practice {
namespace {

// PartFiles and PartLetters are matched by position, so they must keep the same order and length.
constexpr const char* PartFiles[] = {"noun", "verb", "adj", "adv"};
constexpr char PartLetters[] = {'n', 'v', 'a', 'r'};

std::optional<std::string> wholeFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk; the index files' synset offsets count those
    // bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sense keys' part-of-speech digit: 1 noun, 2 verb, 3 adjective, 4 adverb, 5 satellite.
char partOfDigit(char digit) { return digit == '1' ? 'n' : digit == '2' ? 'v' : digit == '4' ? 'r' : 'a'; }

// (lemma, pos, sense number) -> tagged count, from "cntlist.rev": "dog%1:05:00:: 1 42".
std::map<std::tuple<std::string, char, int>, int> readCounts(const std::string& text) {
    std::map<std::tuple<std::string, char, int>, int> counts;
    std::istringstream lines(text);
    std::string key;
    int sense = 0, count = 0;
    // Reading stops at the first entry whose two numbers do not parse; a key without a character
    // after its '%' is only skipped.
    while (lines >> key >> sense >> count) {
        std::size_t percent = key.find('%');
        if (percent == std::string::npos || percent + 1 >= key.size()) continue;
        // Adds instead of assigning because the digits 3 and 5 both become 'a', so two keys can
        // meet in one entry.
        counts[{key.substr(0, percent), partOfDigit(key[percent + 1]), sense}] += count;
    }
    return counts;
}

// One index line: "dog n 7 5 @ ~ #m #p %p 7 1 02084071 10114209 ...".
void readIndexLine(const std::string& line, char pos, const std::map<std::tuple<std::string, char, int>, int>& counts,
                   WordNet& wordNet) {
    std::istringstream fields(line);
    std::string lemma, part;
    int synsets = 0, pointers = 0, senses = 0, tagged = 0;
    if (!(fields >> lemma >> part >> synsets >> pointers)) return;
    // Steps over as many pointer symbols as the line announces. In the dog example the 5 symbols
    // from "@" to "%p" go, leaving 7 senses, 1 tagged, then the offsets.
    for (std::string skip; pointers > 0 && fields >> skip; --pointers) {}
    fields >> senses >> tagged;
    for (int n = 1; n <= synsets; ++n) {
        std::size_t offset = 0;
        if (!(fields >> offset)) return;
        // The position of an offset in the line is its sense number, so dog's first offset finds
        // the count 42 under (dog, n, 1). A sense without an entry counts 0.
        auto found = counts.find({lemma, pos, n});
        int count = found == counts.end() ? 0 : found->second;
        wordNet.senses.push_back({lemma, pos, offset, n, count});
        wordNet.countInSynset[{pos, offset, lemma}] = count;
    }
}

void readIndex(const std::string& text, char pos, const std::map<std::tuple<std::string, char, int>, int>& counts,
               WordNet& wordNet) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != ' ') readIndexLine(line, pos, counts, wordNet);
}

// Cuts a word at its bracket: "galore(ip)" becomes "galore".
std::string withoutMarker(std::string word) {
    std::size_t bracket = word.find('(');
    return bracket == std::string::npos ? word : word.substr(0, bracket);
}

}  // namespace

std::optional<WordNet> LoadWordNet(const std::string& folder) {
    auto countText = wholeFile(folder + "/cntlist.rev");
    if (!countText) return std::nullopt;
    auto counts = readCounts(*countText);
    WordNet wordNet;
    for (std::size_t i = 0; i < 4; ++i) {
        auto index = wholeFile(folder + "/index." + PartFiles[i]);
        auto data = wholeFile(folder + "/data." + PartFiles[i]);
        if (!index || !data) return std::nullopt;
        readIndex(*index, PartLetters[i], counts, wordNet);
        wordNet.data[PartLetters[i]] = std::move(*data);
    }
    return wordNet;
}

Synset ReadSynset(const WordNet& wordNet, char pos, std::size_t offset) {
    const std::string& data = wordNet.data.at(pos);
    // A synset line can start only at offset 0 or right after a newline; other offsets give an
    // empty synset. A part of speech that was not loaded makes the at() above throw.
    if (offset >= data.size() || (offset > 0 && data[offset - 1] != '\n')) return {};
    std::string line = data.substr(offset, data.find('\n', offset) - offset);
    std::istringstream fields(line);
    std::string skip, wordCount;
    fields >> skip >> skip >> skip >> wordCount;
    Synset synset;
    // The word count is hexadecimal, so "0a" means ten pairs of word and lexical id.
    for (int n = std::stoi(wordCount, nullptr, 16); n > 0; --n) {
        std::string word, lexId;
        fields >> word >> lexId;
        synset.words.push_back(withoutMarker(word));
    }
    std::size_t bar = line.find(" | ");
    if (bar != std::string::npos) synset.gloss = line.substr(bar + 3);
    return synset;
}

std::string DefinitionOf(const std::string& gloss) {
    // Without a quote find returns npos, and substr then keeps the whole gloss.
    std::string definition = gloss.substr(0, gloss.find('"'));
    while (!definition.empty() && (definition.back() == ' ' || definition.back() == ';')) definition.pop_back();
    return definition;
}

SenseIndex SensesByLemma(const WordNet& wordNet) {
    SenseIndex index;
    for (const Sense& sense : wordNet.senses) index[sense.lemma].push_back(sense);
    // The stable sort leaves equal counts in index order: nouns, verbs, adjectives, adverbs, and
    // by sense number within each.
    for (auto& [lemma, senses] : index)
        std::stable_sort(senses.begin(), senses.end(), [](const Sense& a, const Sense& b) { return a.count > b.count; });
    return index;
}

std::map<std::string, int> LemmaCounts(const WordNet& wordNet) {
    std::map<std::string, int> totals;
    for (const Sense& sense : wordNet.senses) totals[sense.lemma] += sense.count;
    return totals;
}

}  // namespace practice

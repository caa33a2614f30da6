/*
 * Turns WordNet into two sets of practice files, built in memory. For definitions, the commonest
 * sense of each simple lemma is tried in order of frequency, DefinitionRecordOf makes a question
 * of its synset or refuses it, and the accepted records are sorted and split by GroupByInitials.
 * For listening, CommonWords is filtered by length and cut into sets of 99. Both paths fill a
 * testfiles::TestFile, whose records and answers are numbered from 1 here, and return its bytes
 * with a file name and a record count.
 */
#include "tools/practice_english.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "parlomat/testfiles/rules/text_formats.h"

namespace practice {
namespace {

// The record count is cast to std::uint8_t, so this must not go above 255.
constexpr std::size_t PerFile = 99;
constexpr std::size_t DefinitionRecords = 12 * PerFile;
constexpr std::size_t ListeningFilesPerLength = 3;

bool isSimpleWord(const std::string& lemma) {
    return lemma.size() >= 3 && std::all_of(lemma.begin(), lemma.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A synset word as an answer: lower-case words with spaces, hyphens or apostrophes between them.
std::optional<std::string> answerOf(std::string word) {
    std::replace(word.begin(), word.end(), '_', ' ');
    // The first character must be a small letter, which refuses names such as "Paris" and words
    // that start with an apostrophe.
    if (word.empty() || word[0] < 'a' || word[0] > 'z') return std::nullopt;
    bool plain = std::all_of(word.begin(), word.end(),
                             [](char c) { return (c >= 'a' && c <= 'z') || c == ' ' || c == '-' || c == '\''; });
    return plain ? std::optional(word) : std::nullopt;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The synset's usable words, the commonest in this sense first, at most three.
std::vector<std::string> answersOf(const WordNet& wordNet, char pos, std::size_t offset, const Synset& synset) {
    std::vector<std::pair<int, std::string>> ranked;
    for (const std::string& word : synset.words) {
        auto answer = answerOf(word);
        if (!answer) continue;
        // The count is looked up with the underscores still in the word; a word without a count
        // ranks as 0, behind the tagged ones.
        auto found = wordNet.countInSynset.find({pos, offset, lower(word)});
        ranked.emplace_back(found == wordNet.countInSynset.end() ? 0 : found->second, *answer);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> answers;
    for (const auto& [count, answer] : ranked)
        if (answers.size() < 3 && std::find(answers.begin(), answers.end(), answer) == answers.end())
            answers.push_back(answer);
    return answers;
}

// The commonest sense of every simple lemma, commonest first.
std::vector<Sense> bestSenses(const WordNet& wordNet) {
    std::map<std::string, Sense> best;
    for (const Sense& sense : wordNet.senses) {
        if (sense.count == 0 || !isSimpleWord(sense.lemma)) continue;
        // emplace leaves an existing entry alone, and the strict comparison below keeps the first
        // of equally common senses.
        auto [at, added] = best.emplace(sense.lemma, sense);
        if (!added && sense.count > at->second.count) at->second = sense;
    }
    std::vector<Sense> senses;
    for (const auto& [lemma, sense] : best) senses.push_back(sense);
    // The map yields the lemmas in alphabetical order and the stable sort keeps that order among
    // equal counts, so the choice is repeatable.
    std::stable_sort(senses.begin(), senses.end(), [](const Sense& a, const Sense& b) { return a.count > b.count; });
    return senses;
}

std::vector<DefinitionRecord> chosenDefinitions(const WordNet& wordNet) {
    std::vector<DefinitionRecord> records;
    std::set<std::pair<char, std::size_t>> usedSynsets;
    std::set<std::string> usedWords;
    for (const Sense& sense : bestSenses(wordNet)) {
        if (records.size() == DefinitionRecords) break;
        // A synset is marked as used before its record is tried, so one that is refused is not
        // tried again through another of its lemmas.
        if (!usedSynsets.insert({sense.pos, sense.offset}).second) continue;
        auto record = DefinitionRecordOf(wordNet, sense.pos, sense.offset, sense.count);
        // The first answer can differ from the lemma that led here, so it is checked for repeats
        // itself; the more frequent sense keeps the word.
        if (record && usedWords.insert(record->answers[0]).second) records.push_back(std::move(*record));
    }
    // The sort has to wait until the choice is made, because the loop above depends on the order
    // of frequency.
    std::sort(records.begin(), records.end(), [](const DefinitionRecord& a, const DefinitionRecord& b) {
        return std::tie(a.answers[0], a.question) < std::tie(b.answers[0], b.question);
    });
    return records;
}

GeneratedFile definitionFile(const std::vector<DefinitionRecord>& records, const LetterGroup& group) {
    testfiles::TestFile file;
    const std::string& first = records[group.first].answers[0];
    // A group must hold at least one record, or group.count - 1 wraps around.
    const std::string& last = records[group.first + group.count - 1].answers[0];
    file.Description = "English definitions of common words, " + first + " to " + last;
    file.RecordCount = static_cast<std::uint8_t>(group.count);
    for (std::size_t i = 0; i < group.count; ++i) {
        const DefinitionRecord& record = records[group.first + i];
        file.Questions[i + 1] = record.question;
        // The first index is the rank of the answer and the second the record.
        for (std::size_t a = 0; a < record.answers.size(); ++a) file.Answers[a + 1][i + 1] = record.answers[a];
    }
    return {"en_dic_" + group.letters + ".end", testfiles::EndFileBytes(file), static_cast<int>(group.count)};
}

struct LengthBand {
    const char* name;
    std::size_t shortest, longest;
};

GeneratedFile listeningFile(const LengthBand& band, const std::vector<std::string>& words, std::size_t set) {
    testfiles::TestFile file;
    file.Description = "Listening: " + std::string(band.name) + " words of " + std::to_string(band.shortest) +
                       (band.longest > 20 ? " letters or more" : " to " + std::to_string(band.longest) + " letters") +
                       ", set " + std::to_string(set) + " of " + std::to_string(ListeningFilesPerLength) +
                       (set == 1 ? " (the commonest)" : "");
    // `set` counts from 1 and must begin within the list, or the subtraction wraps; the loop in
    // ListeningFiles sees to that. With 250 words, set 3 begins at 198 and holds min(99, 52) = 52.
    std::size_t first = (set - 1) * PerFile, count = std::min(PerFile, words.size() - first);
    file.RecordCount = static_cast<std::uint8_t>(count);
    for (std::size_t i = 0; i < count; ++i) file.Answers[1][i + 1] = words[first + i];
    return {"listen_" + std::string(band.name) + std::to_string(set) + ".lew", testfiles::LewFileBytes(file),
            static_cast<int>(count)};
}

}  // namespace

// Only the character before a match is checked, so longer forms count as well: "dog" is found in
// "Dogs", while "cat" in "education" follows a "u" and is passed over.
bool AppearsIn(const std::string& word, const std::string& text) {
    std::string haystack = lower(text), needle = lower(word);
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        if (at == 0 || !std::isalpha(static_cast<unsigned char>(haystack[at - 1]))) return true;
    return false;
}

std::optional<DefinitionRecord> DefinitionRecordOf(const WordNet& wordNet, char pos, std::size_t offset, int count) {
    Synset synset = ReadSynset(wordNet, pos, offset);
    DefinitionRecord record{DefinitionOf(synset.gloss), answersOf(wordNet, pos, offset, synset), count};
    if (record.answers.empty() || record.question.empty() || record.question.size() > 255) return std::nullopt;
    if (!IsPlainAscii(record.question)) return std::nullopt;
    // Each answer is checked, not just the first, since any of them in the definition would give
    // the question away.
    for (const std::string& answer : record.answers)
        if (AppearsIn(answer, record.question)) return std::nullopt;
    return record;
}

std::vector<std::string> CommonWords(const WordNet& wordNet) {
    std::vector<std::pair<int, std::string>> ranked;
    for (const auto& [lemma, count] : LemmaCounts(wordNet))
        if (count > 0 && isSimpleWord(lemma)) ranked.emplace_back(count, lemma);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> words;
    for (const auto& [count, lemma] : ranked) words.push_back(lemma);
    return words;
}

std::vector<GeneratedFile> DefinitionFiles(const WordNet& wordNet) {
    std::vector<DefinitionRecord> records = chosenDefinitions(wordNet);
    // The groups are positions in this list, so it must stay parallel to `records`.
    std::vector<std::string> keys;
    for (const DefinitionRecord& record : records) keys.push_back(record.answers[0]);
    std::vector<GeneratedFile> files;
    for (const LetterGroup& group : GroupByInitials(keys, PerFile)) files.push_back(definitionFile(records, group));
    return files;
}

std::vector<GeneratedFile> ListeningFiles(const WordNet& wordNet) {
    // The bands must not overlap, or a word would appear in two of them. The 99 serves as an open
    // end, which listeningFile words as "letters or more".
    constexpr LengthBand bands[] = {{"short", 3, 4}, {"medium", 5, 6}, {"long", 7, 8}, {"longer", 9, 99}};
    std::vector<std::string> common = CommonWords(wordNet);
    std::vector<GeneratedFile> files;
    for (const LengthBand& band : bands) {
        std::vector<std::string> words;
        std::copy_if(common.begin(), common.end(), std::back_inserter(words),
                     [&](const std::string& w) { return w.size() >= band.shortest && w.size() <= band.longest; });
        // A band with few words gives fewer files: with 120 words the second set begins at 99 and
        // is written, while the third would begin at 198 and is not.
        for (std::size_t set = 1; set <= ListeningFilesPerLength && (set - 1) * PerFile < words.size(); ++set)
            files.push_back(listeningFile(band, words, set));
    }
    return files;
}

}  // namespace practice

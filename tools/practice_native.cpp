#include "tools/practice_native.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>

#include "common/program_folder.h"
#include "parlomat/importing/language_lookup.h"
#include "tools/practice_answers.h"
#include "parlomat/testfiles/rules/ntd_format.h"
#include "platform/codepage.h"

namespace practice {
namespace {

constexpr std::size_t PerFile = 99;
constexpr std::size_t MaxRecords = 7 * PerFile;
constexpr std::size_t WordsTried = 6000;
// A word whose commonest sense holds less than this share has no one translation; without a
// reverse dictionary to confirm it, only a word that clearly says one thing is asked.
constexpr double MainSenseShare = 0.25;
constexpr double DominantSenseShare = 2.0 / 3;

bool sameLetters(const std::u16string& question, const std::string& word) {
    if (question.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (question[i] > 0x7F || std::tolower(static_cast<int>(question[i])) != word[i]) return false;
    return true;
}

bool hasLatinLetters(const std::u16string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char16_t c) { return c < 0x80 && std::isalpha(static_cast<int>(c)); });
}

bool contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Without a reverse dictionary a translation counts only when every English word that the
// forward one gives it for shares a sense with `word`: it stands for one thing.
bool standsForOneThing(const NativeSources& sources, const std::string& translation, const std::string& word) {
    auto found = sources.dictionaries.wordsGiving.find(translation);
    if (found == sources.dictionaries.wordsGiving.end()) return false;
    return std::all_of(found->second.begin(), found->second.end(), [&](const std::string& other) {
        return other == word || ShareASense(sources.senses, other, word);
    });
}

// Where the dictionaries' senses come in no order, or there is no reverse dictionary, the native
// word must not be better known as another, much commoner English word.
bool isTheCommonestMeaning(const NativeSources& sources, const std::string& translation, const std::string& word) {
    const DictionaryPair& pair = sources.dictionaries;
    if (pair.trust == Trust::ByExamples)
        return IsTheCommonestMeaning(sources.senses, AttestedTranslations(pair, translation), word);
    auto giving = pair.wordsGiving.find(translation);
    return pair.reverse || giving == pair.wordsGiving.end() ||
           IsTheCommonestMeaning(sources.senses, giving->second, word);
}

// True when the word can begin a record of its translation: it has a main sense (a clearly
// dominant one where the data is trusted less) that the translation is the commonest word for.
// A word that joins a record needs neither: the record's first answer tells its sense.
bool beginsARecord(const NativeSources& sources, const std::string& translation, const std::string& word) {
    const DictionaryPair& pair = sources.dictionaries;
    bool plainOnly = !pair.reverse || pair.trust == Trust::OnlySense;
    double share = CommonestSenseShare(sources.senses, word);
    return share >= (plainOnly ? DominantSenseShare : MainSenseShare) &&
           isTheCommonestMeaning(sources, translation, word);
}

// The agreed translation of a word when it makes a sound question, else empty.
std::string translationFor(const NativeSources& sources, const std::string& word) {
    const DictionaryPair& pair = sources.dictionaries;
    std::string translation = AgreedTranslation(pair, word, CommonestPartOfSpeech(sources.senses, word));
    if (translation.empty() || IsAbbreviation(translation) || IsPhraseForAWord(translation, word)) return {};
    if (sources.spelling && !IsSpeltRight(*sources.spelling, translation)) return {};
    if (LooksRunTogether(pair, translation)) return {};
    if (pair.trust != Trust::Ordinary && IsLongerThanUsual(pair, translation)) return {};
    if (!pair.reverse && !pair.second && !standsForOneThing(sources, translation, word)) return {};
    bool pivotSilent = PivotIsSilent(pair, word, translation) && FirstBothWays(pair, word, translation);
    if (!pivotSilent && !PivotAgrees(pair, word, translation)) return {};
    if (pair.reverse && !IsMostlyAbout(sources.senses, ReverseFirstSense(pair, translation), word)) return {};
    if (!CommonestIsPartOfSpeech(sources.senses, word, NativePartOfSpeech(pair, translation))) return {};
    return translation;
}

// The question of a translation, or empty when it is too long, the word itself, in the wrong
// script, or of one letter: a preposition or a conjunction ("z", "в"), which no one word of English answers.
std::u16string questionOf(const NativeLanguage& language, const std::string& translation, const std::string& word) {
    std::u16string question = codepage::utf8ToUtf16(translation);
    if (question.size() < 2 || question.size() > testfiles::MaxNativeQuestion || sameLetters(question, word)) return {};
    if (!language.latinScript && hasLatinLetters(question)) return {};
    return codepage::utf16ToUtf8(question) == translation ? question : std::u16string();
}

// Another word joins a record when it is of its first answer's commonest sense, or shares a sense
// with it and has the question as its own first translation ("wait" joins "ждать" begun by
// "expect"), or has it as its first translation in both English-to-X dictionaries ("speak" joins
// "говорить" begun by "say"); where there is a reverse dictionary, that must give it too, unless it
// lacks the question: then a synonym whose own first translation it is joins ("calculate" joins
// "obliczać" begun by "compute").
void joinRecord(const NativeSources& sources, NativeRecord& record, const std::string& translation,
                const std::string& word, bool ownFirst) {
    std::vector<std::string>& answers = record.answers;
    if (answers.size() >= 3 || contains(answers, word)) return;
    const DictionaryPair& pair = sources.dictionaries;
    bool unknownBack = pair.reverse && !Has(*pair.reverse, translation);
    bool given = !pair.reverse || contains(ReverseTranslations(pair, translation), word);
    char part = CommonestPartOfSpeech(sources.senses, word);
    bool synonym = ownFirst && ShareASense(sources.senses, answers[0], word);
    bool meant = InCommonestSense(sources.senses, answers[0], word) || synonym ||
                 (ownFirst && SecondFirstTranslation(pair, word, part) == translation);
    if ((given && meant) || (unknownBack && synonym)) answers.push_back(word);
}

// Every word that the forward dictionary translates with a record's question may join it, the
// record's first answer having told its sense: "quick" joins "быстрый" begun by "rapid".
void joinLaterWords(const NativeLanguage& language, const NativeSources& sources,
                    const std::vector<std::string>& commonWords, const std::map<std::u16string, std::size_t>& recordOf,
                    std::vector<NativeRecord>& records) {
    for (std::size_t w = 0; w < std::min(WordsTried, commonWords.size()); ++w) {
        std::vector<std::string> translations = ForwardTranslations(sources.dictionaries, commonWords[w]);
        for (const std::string& translation : translations) {
            auto found = recordOf.find(questionOf(language, translation, commonWords[w]));
            bool ownFirst = translation == translations.front();
            if (found != recordOf.end())
                joinRecord(sources, records[found->second], translation, commonWords[w], ownFirst);
        }
    }
}

testfiles::TestFile nativeFile(const NativeLanguage& language, const std::vector<NativeRecord>& records,
                               const LetterGroup& group) {
    testfiles::TestFile file;
    file.Description = std::string(language.name) + " everyday words, " + records[group.first].answers[0] + " to " +
                       records[group.first + group.count - 1].answers[0];
    file.RecordCount = static_cast<std::uint8_t>(group.count);
    for (std::size_t i = 0; i < group.count; ++i) {
        const NativeRecord& record = records[group.first + i];
        file.NativeQuestions[i + 1] = record.question;
        for (std::size_t a = 0; a < record.answers.size(); ++a) file.Answers[a + 1][i + 1] = record.answers[a];
    }
    return file;
}

std::optional<Dictionary> loadDictionary(const std::string& folder, const std::string& name) {
    std::string base = folder + "/" + name;
    return LoadDictionary(base + ".index", base + ".dict.dz");
}

// The language's spelling dictionary, when it has one and it is installed.
SpellingHandle spellingOf(const NativeLanguage& language, const NativeData& data) {
    return language.spelling ? LoadSpelling(data.spellingFolder, language.spelling) : nullptr;
}

std::optional<Dictionary> secondOf(const NativeLanguage& language, const NativeData& data) {
    return language.second ? loadDictionary(data.dictFolder, language.second) : std::nullopt;
}

// The third language whose dictionaries, from Wiktionary, check the pairs of less trusted data.
constexpr const char* PivotCode = "pol";

// The pivot's dictionaries, held while the language's files are made: between English and the
// pivot language, and between it and the native language, each direction that Debian has.
struct PivotData {
    std::optional<Dictionary> fromEnglish, toEnglish, fromNative, toNative;
    std::optional<Pivot> pivot;
};

Pivot::Inverted invertedOrNone(const std::optional<Dictionary>& dictionary) {
    return dictionary ? WordsGiving(*dictionary) : Pivot::Inverted();
}

void loadPivot(const NativeLanguage& language, const NativeData& data, PivotData& held) {
    if (language.trust == Trust::Ordinary) return;
    std::string code = language.code, pivot = PivotCode;
    held.fromEnglish = loadDictionary(data.dictFolder, "freedict-eng-" + pivot);
    held.toEnglish = loadDictionary(data.dictFolder, "freedict-" + pivot + "-eng");
    held.fromNative = loadDictionary(data.dictFolder, "freedict-" + code + "-" + pivot);
    held.toNative = loadDictionary(data.dictFolder, "freedict-" + pivot + "-" + code);
    if ((!held.fromEnglish && !held.toEnglish) || (!held.fromNative && !held.toNative)) {
        std::printf("practice files: no dict-freedict-%s-%s or -%s-%s: %s pairs unchecked by a third language\n",
                    code.c_str(), PivotCode, PivotCode, code.c_str(), language.name);
        return;
    }
    held.pivot.emplace(Pivot{held.fromEnglish ? &*held.fromEnglish : nullptr,
                             held.toEnglish ? &*held.toEnglish : nullptr, invertedOrNone(held.toEnglish),
                             held.fromNative ? &*held.fromNative : nullptr, invertedOrNone(held.toNative)});
    held.pivot->linkedToNative = LinkedToNative(*held.pivot);
}

}  // namespace

const std::vector<NativeLanguage>& NativeLanguages() {
    // clang-format off
    static const std::vector<NativeLanguage> languages = {
        {"afr", 1, "af", "Afrikaans", true}, {"ara", 3, "ar", "Arabic", false}, {"bul", 26, "bg", "Bulgarian", false},
        {"ces", 35, "cs", "Czech", true}, {"cym", 158, "cy", "Welsh", true}, {"dan", 36, "da", "Danish", true},
        {"deu", 65, "de", "German", true, Trust::ByExamples, "de_DE"}, {"ell", 70, "gr", "Greek", false},
        {"fin", 56, "fi", "Finnish", true}, {"fra", 57, "fr", "French", true, Trust::OnlySense, "fr_FR"},
        {"hin", 73, "hi", "Hindi", false}, {"hrv", 33, "hr", "Croatian", true}, {"hun", 74, "hu", "Hungarian", true},
        {"ind", 76, "id", "Indonesian", true}, {"ita", 77, "it", "Italian", true}, {"jpn", 79, "ja", "Japanese", false},
        {"lit", 86, "lt", "Lithuanian", true}, {"nld", 38, "nl", "Dutch", true},
        {"nor", 95, "nor_bok", "Norwegian Bokmal", true}, {"pol", 97, "pl", "Polish", true},
        {"por", 99, "pt", "Portuguese", true},
        {"rus", 105, "ru", "Russian", false, Trust::Ordinary, "ru_RU", "mueller7"},
        {"spa", 124, "es", "Spanish", true, Trust::OnlySense, "es_ES"}, {"srp", 118, "sr", "Serbian", false},
        {"swe", 143, "sv", "Swedish", true}, {"swh", 142, "sw", "Swahili", true}, {"tur", 152, "tr", "Turkish", true},
    };
    // clang-format on
    return languages;
}

std::vector<std::string> WordsOwning(const DictionaryPair& pair, const std::string& native) {
    std::vector<std::string> owning;
    char part = NativePartOfSpeech(pair, native);
    for (const std::string& english : ReverseTranslations(pair, native))
        if (IsCognate(native, english) || FirstForwardTranslation(pair, english, part) == native)
            owning.push_back(english);
    return owning;
}

std::vector<NativeRecord> NativeRecords(const NativeLanguage& language, const NativeSources& sources,
                                        const std::vector<std::string>& commonWords) {
    std::vector<NativeRecord> records;
    std::map<std::u16string, std::size_t> recordOf;
    for (std::size_t w = 0; w < std::min(WordsTried, commonWords.size()) && records.size() < MaxRecords; ++w) {
        const std::string& word = commonWords[w];
        std::string translation = translationFor(sources, word);
        std::u16string question = translation.empty() ? std::u16string() : questionOf(language, translation, word);
        if (question.empty() || recordOf.contains(question) || !beginsARecord(sources, translation, word)) continue;
        const DictionaryPair& pair = sources.dictionaries;
        auto answers = WithNativeFirstSense(
            sources.senses,
            AnswersFor(sources.wordNet, sources.senses, word, ReverseTranslations(pair, translation),
                       NativePartOfSpeech(pair, translation)),
            ReverseFirstSense(pair, translation));
        // Data paired through a third language lacks some English words and gives a neighbour instead.
        if (pair.trust == Trust::OnlySense && MeansItsEnglishTwin(sources.senses, translation, answers)) continue;
        std::vector<std::string> throughPivot = PivotEnglish(pair, word, translation);
        answers = WithTranslationsBothGive(sources.senses, answers, ReverseTranslations(pair, translation), throughPivot);
        answers = WithWordsOfItsSense(sources.senses, answers, throughPivot);
        answers = WithWordsOwningIt(sources.senses, answers, translation, WordsOwning(pair, translation));
        recordOf.emplace(question, records.size());
        records.push_back({question, answers});
    }
    joinLaterWords(language, sources, commonWords, recordOf, records);
    std::sort(records.begin(), records.end(), [](const NativeRecord& a, const NativeRecord& b) {
        return std::tie(a.answers[0], a.question) < std::tie(b.answers[0], b.question);
    });
    return records;
}

std::vector<GeneratedFile> NativeFiles(const NativeLanguage& language, const NativeSources& sources,
                                       const std::vector<std::string>& commonWords) {
    std::vector<NativeRecord> records = NativeRecords(language, sources, commonWords);
    std::vector<std::string> keys;
    for (const NativeRecord& record : records) keys.push_back(record.answers[0]);
    testfiles::NtdSettings settings = importing::NtdSettingsForLanguage(language.row);
    std::string folder = std::string(program_folder::PracticeFolder) + "/" + language.prefix + "/";
    std::vector<GeneratedFile> files;
    for (const LetterGroup& group : GroupByInitials(keys, PerFile))
        files.push_back({folder + language.prefix + "_dic_" + group.letters + ".ntd",
                         testfiles::NtdFileBytes(nativeFile(language, records, group), settings),
                         static_cast<int>(group.count)});
    return files;
}

bool WriteNativeFiles(const WordNet& wordNet, const std::vector<std::string>& commonWords, const NativeData& data,
                      const std::function<bool(const std::vector<GeneratedFile>&)>& write) {
    SenseIndex senses = SensesByLemma(wordNet);
    for (const NativeLanguage& language : NativeLanguages()) {
        std::string code = language.code;
        auto forward = loadDictionary(data.dictFolder, "freedict-eng-" + code);
        if (!forward) {
            std::printf("practice files: dict-freedict-eng-%s is not installed: no %s files\n", code.c_str(),
                        language.name);
            continue;
        }
        auto reverse = loadDictionary(data.dictFolder, "freedict-" + code + "-eng");
        const Dictionary* back = reverse ? &*reverse : nullptr;
        NativeSources sources{wordNet, senses,
                              {*forward, back, UsualWordLength(*forward, back), SpacedHeadwords(back),
                               back ? std::map<std::string, std::vector<std::string>>() : WordsGiving(*forward), {},
                               language.trust}};
        sources.dictionaries.knownWords = WordsOf(sources.dictionaries.wordsGiving);
        auto second = secondOf(language, data);
        sources.dictionaries.second = second ? &*second : nullptr;
        PivotData pivot;
        loadPivot(language, data, pivot);
        sources.dictionaries.pivot = pivot.pivot ? &*pivot.pivot : nullptr;
        SpellingHandle spelling = spellingOf(language, data);
        sources.spelling = spelling.get();
        std::vector<GeneratedFile> files = NativeFiles(language, sources, commonWords);
        int records = 0;
        for (const GeneratedFile& file : files) records += file.records;
        std::printf("practice files: dict-freedict-eng-%s%s: %zu .ntd files, %d records\n", code.c_str(),
                    reverse ? (" and -" + code + "-eng").c_str() : " (one direction only)", files.size(), records);
        if (!write(files)) return false;
    }
    return true;
}

}  // namespace practice

#include "tools/practice_native.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "parlomat/importing/language_lookup.h"
#include "parlomat/testfiles/ntd_format.h"
#include "platform/codepage.h"

namespace practice {
namespace {

constexpr std::size_t PerFile = 99;
constexpr std::size_t MaxRecords = 7 * PerFile;
constexpr std::size_t WordsTried = 6000;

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

// The question a word gives, or empty when its translation is missing, too long or the word itself.
std::u16string questionFor(const NativeLanguage& language, const Dictionary& dictionary, const std::string& word) {
    std::string translation = TranslationOf(MainEntry(EntriesOf(dictionary, word)));
    std::u16string question = codepage::utf8ToUtf16(translation);
    if (question.empty() || question.size() > testfiles::MaxNativeQuestion || sameLetters(question, word)) return {};
    if (!language.latinScript && hasLatinLetters(question)) return {};
    return codepage::utf16ToUtf8(question) == translation ? question : std::u16string();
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

}  // namespace

const std::vector<NativeLanguage>& NativeLanguages() {
    // clang-format off
    static const std::vector<NativeLanguage> languages = {
        {"afr", 1, "af", "Afrikaans", true}, {"ara", 3, "ar", "Arabic", false}, {"bul", 26, "bg", "Bulgarian", false},
        {"ces", 35, "cs", "Czech", true}, {"cym", 158, "cy", "Welsh", true}, {"dan", 36, "da", "Danish", true},
        {"deu", 65, "de", "German", true}, {"ell", 70, "gr", "Greek", false}, {"fin", 56, "fi", "Finnish", true},
        {"fra", 57, "fr", "French", true}, {"hin", 73, "hi", "Hindi", false}, {"hrv", 33, "hr", "Croatian", true},
        {"hun", 74, "hu", "Hungarian", true}, {"ind", 76, "id", "Indonesian", true}, {"ita", 77, "it", "Italian", true},
        {"jpn", 79, "ja", "Japanese", false}, {"lit", 86, "lt", "Lithuanian", true}, {"nld", 38, "nl", "Dutch", true},
        {"nor", 95, "nor_bok", "Norwegian Bokmal", true}, {"pol", 97, "pl", "Polish", true},
        {"por", 99, "pt", "Portuguese", true},
        {"rus", 105, "ru", "Russian", false}, {"spa", 124, "es", "Spanish", true}, {"srp", 118, "sr", "Serbian", false},
        {"swe", 143, "sv", "Swedish", true}, {"swh", 142, "sw", "Swahili", true}, {"tur", 152, "tr", "Turkish", true},
    };
    // clang-format on
    return languages;
}

std::vector<NativeRecord> NativeRecords(const NativeLanguage& language, const Dictionary& dictionary,
                                        const std::vector<std::string>& commonWords) {
    std::vector<NativeRecord> records;
    std::map<std::u16string, std::size_t> recordOf;
    for (std::size_t w = 0; w < std::min(WordsTried, commonWords.size()) && records.size() < MaxRecords; ++w) {
        std::u16string question = questionFor(language, dictionary, commonWords[w]);
        if (question.empty()) continue;
        auto [at, added] = recordOf.emplace(question, records.size());
        if (added)
            records.push_back({question, {commonWords[w]}});
        else if (records[at->second].answers.size() < 3)
            records[at->second].answers.push_back(commonWords[w]);
    }
    std::sort(records.begin(), records.end(), [](const NativeRecord& a, const NativeRecord& b) {
        return std::tie(a.answers[0], a.question) < std::tie(b.answers[0], b.question);
    });
    return records;
}

std::vector<GeneratedFile> NativeFiles(const NativeLanguage& language, const Dictionary& dictionary,
                                       const std::vector<std::string>& commonWords) {
    std::vector<NativeRecord> records = NativeRecords(language, dictionary, commonWords);
    std::vector<std::string> keys;
    for (const NativeRecord& record : records) keys.push_back(record.answers[0]);
    testfiles::NtdSettings settings = importing::NtdSettingsForLanguage(language.row);
    std::vector<GeneratedFile> files;
    for (const LetterGroup& group : GroupByInitials(keys, PerFile))
        files.push_back({std::string(language.prefix) + "_dic_" + group.letters + ".ntd",
                         testfiles::NtdFileBytes(nativeFile(language, records, group), settings),
                         static_cast<int>(group.count)});
    return files;
}

bool WriteNativeFiles(const std::vector<std::string>& commonWords, const std::string& dictFolder,
                      const std::function<bool(const std::vector<GeneratedFile>&)>& write) {
    for (const NativeLanguage& language : NativeLanguages()) {
        std::string package = std::string("dict-freedict-eng-") + language.code;
        std::string base = dictFolder + "/freedict-eng-" + language.code;
        auto dictionary = LoadDictionary(base + ".index", base + ".dict.dz");
        if (!dictionary) {
            std::printf("practice files: %s is not installed: no %s files\n", package.c_str(), language.name);
            continue;
        }
        std::vector<GeneratedFile> files = NativeFiles(language, *dictionary, commonWords);
        int records = 0;
        for (const GeneratedFile& file : files) records += file.records;
        std::printf("practice files: %s: %zu .ntd files, %d records\n", package.c_str(), files.size(), records);
        if (!write(files)) return false;
    }
    return true;
}

}  // namespace practice

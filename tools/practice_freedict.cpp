#include "tools/practice_freedict.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace practice {
namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> gunzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text;
    char buffer[1 << 16];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    bool failed = got < 0;
    gzclose(file);
    return failed ? std::nullopt : std::optional(std::move(text));
}

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Removes <tags>, [remarks], (remarks) and {references}.
std::string withoutBrackets(const std::string& text) {
    std::string out;
    int depth = 0;
    for (char c : text) {
        if (c == '<' || c == '[' || c == '(' || c == '{')
            ++depth;
        else if ((c == '>' || c == ']' || c == ')' || c == '}') && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    return out;
}

// "I.", "II.", "1.", "2)", "a)": the numbering of senses.
bool isSenseNumber(const std::string& token) {
    if (token.size() < 2 || (token.back() != '.' && token.back() != ')')) return false;
    std::string body = token.substr(0, token.size() - 1);
    bool digits =
        std::all_of(body.begin(), body.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    bool roman = std::all_of(body.begin(), body.end(), [](char c) { return c == 'I' || c == 'V' || c == 'X'; });
    return digits || roman || (body.size() == 1 && std::islower(static_cast<unsigned char>(body[0])));
}

// Without the leading sense numbers and without abbreviations ("etw.", "Adr.").
std::string withoutSenseNumbers(const std::string& text) {
    std::istringstream tokens(text);
    std::string token, out;
    bool leading = true;
    while (tokens >> token) {
        if ((leading && isSenseNumber(token)) || token.back() == '.') continue;
        leading = false;
        out += (out.empty() ? "" : " ") + token;
    }
    return out;
}

bool isRemark(const std::string& line) {
    for (const char* start : {"\"", "Note:", "Synonym", "see:", "See also", "-"})
        if (line.starts_with(start)) return true;
    return false;
}

std::string firstOfList(const std::string& text) {
    std::string first = text.substr(0, text.find_first_of(",;"));
    std::replace(first.begin(), first.end(), '~', ' ');
    return withoutSenseNumbers(first);
}

}  // namespace

std::size_t DictNumber(const std::string& digits) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t value = 0;
    for (char c : digits) value = value * 64 + alphabet.find(c);
    return value;
}

std::optional<Dictionary> LoadDictionary(const std::string& indexPath, const std::string& dictPath) {
    std::ifstream index(indexPath);
    auto text = gunzip(dictPath);
    if (!index || !text) return std::nullopt;
    Dictionary dictionary{std::move(*text), {}};
    for (std::string line; std::getline(index, line);) {
        std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos || line.starts_with("00database")) continue;
        std::size_t offset = DictNumber(line.substr(tab1 + 1, tab2 - tab1 - 1)),
                    length = DictNumber(line.substr(tab2 + 1));
        if (offset + length <= dictionary.text.size())
            dictionary.entries[lower(line.substr(0, tab1))].emplace_back(offset, length);
    }
    return dictionary;
}

std::vector<std::string> EntriesOf(const Dictionary& dictionary, const std::string& headword) {
    std::vector<std::string> texts;
    auto found = dictionary.entries.find(lower(headword));
    if (found == dictionary.entries.end()) return texts;
    for (auto [offset, length] : found->second) texts.push_back(dictionary.text.substr(offset, length));
    return texts;
}

std::string TranslationOf(const std::string& entry) {
    std::istringstream lines(entry);
    std::string line;
    std::getline(lines, line);  // the headword and its pronunciation
    while (std::getline(lines, line)) {
        std::string text = trimmed(line);
        if (text.empty() || isRemark(text)) continue;
        std::string first = trimmed(firstOfList(withoutSenseNumbers(withoutBrackets(text))));
        if (!first.empty() && first.find_first_of("0123456789{}/=:\"?!") == std::string::npos) return first;
    }
    return {};
}

std::string MainEntry(const std::vector<std::string>& entries) {
    std::string main;
    std::size_t mostLines = 0;
    for (const std::string& entry : entries) {
        std::size_t lines = static_cast<std::size_t>(std::count(entry.begin(), entry.end(), '\n'));
        if (lines > mostLines) {
            mostLines = lines;
            main = entry;
        }
    }
    return main;
}

}  // namespace practice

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

// One translation of a sense's list, or empty when it holds digits or signs of a remark.
std::string translationOf(std::string text) {
    std::replace(text.begin(), text.end(), '~', ' ');
    std::string translation = trimmed(withoutSenseNumbers(text));
    return translation.find_first_of("0123456789{}/=:\"?!") == std::string::npos ? translation : std::string();
}

std::vector<std::string> translationsOfLine(const std::string& line) {
    std::vector<std::string> translations;
    std::istringstream parts(withoutSenseNumbers(withoutBrackets(line)));
    for (std::string part; std::getline(parts, part, ',');) {
        std::istringstream pieces(part);
        for (std::string piece; std::getline(pieces, piece, ';');) {
            std::string translation = translationOf(piece);
            if (!translation.empty()) translations.push_back(translation);
        }
    }
    return translations;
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

Senses EntrySenses(const std::string& entry) {
    std::istringstream lines(entry);
    std::string line;
    std::getline(lines, line);  // the headword and its pronunciation
    Senses senses;
    while (std::getline(lines, line)) {
        std::string text = trimmed(line);
        if (text.empty() || isRemark(text)) continue;
        std::vector<std::string> translations = translationsOfLine(text);
        if (!translations.empty()) senses.push_back(std::move(translations));
    }
    return senses;
}

Senses SensesOf(const Dictionary& dictionary, const std::string& headword) {
    auto found = dictionary.entries.find(lower(headword));
    if (found == dictionary.entries.end()) return {};
    Senses ownCase, otherCase;
    for (auto [offset, length] : found->second) {
        std::string entry = dictionary.text.substr(offset, length);
        Senses& into = entry.starts_with(headword) ? ownCase : otherCase;
        for (auto& sense : EntrySenses(entry)) into.push_back(std::move(sense));
    }
    ownCase.insert(ownCase.end(), otherCase.begin(), otherCase.end());
    return ownCase;
}

std::string HeadwordLine(const Dictionary& dictionary, const std::string& headword) {
    auto found = dictionary.entries.find(lower(headword));
    if (found == dictionary.entries.end()) return {};
    std::string first;
    for (auto [offset, length] : found->second) {
        std::string entry = dictionary.text.substr(offset, length);
        std::string line = entry.substr(0, entry.find('\n'));
        if (entry.starts_with(headword)) return line;
        if (first.empty()) first = line;
    }
    return first;
}

bool Has(const Dictionary& dictionary, const std::string& headword) {
    return dictionary.entries.contains(lower(headword));
}

}  // namespace practice

/*
 * Reads dictionaries that consist of a headword index and a gzipped text, and takes translations
 * out of their entries. LoadDictionary comes first: it keeps the unpacked text and, under each
 * lower-case headword, the offset and length of its entries, which the lookups then cut out of
 * that text. The first line of an entry holds the headword, and later lines are read as one sense
 * each, with brackets, numbering and marks stripped. EntriesOf, SensesOf and FirstTranslationAs
 * differ in how many of those lines they use and in whether labels and parts of speech count.
 */
#include "tools/practice_freedict.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace practice {
namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// gzread returns 0 at the end and a negative number on an error, so a text that breaks off with an
// error is thrown away whole. The file is closed on both paths.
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
    // One depth serves all kinds of brackets, so any closing sign ends any opening one. A bracket
    // that is never closed drops the rest of the line, and a stray closing sign outside brackets
    // is kept as text.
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
    // Two characters at least, so that the body is never empty: all_of is true for an empty range
    // and would take a lone "." for a number.
    if (token.size() < 2 || (token.back() != '.' && token.back() != ')')) return false;
    std::string body = token.substr(0, token.size() - 1);
    bool digits =
        std::all_of(body.begin(), body.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    bool roman = std::all_of(body.begin(), body.end(), [](char c) { return c == 'I' || c == 'V' || c == 'X'; });
    return digits || roman || (body.size() == 1 && std::islower(static_cast<unsigned char>(body[0])));
}

// Without the leading sense numbers, abbreviations ("etw.", "Adr.") and labels ("_n", "_I").
std::string withoutSenseNumbers(const std::string& text) {
    std::istringstream tokens(text);
    std::string token, out;
    bool leading = true;
    while (tokens >> token) {
        // Sense numbers go only before the first kept word, but abbreviations and labels go
        // anywhere: "1. _n. house etw. a)" becomes "house a)".
        if ((leading && isSenseNumber(token)) || token.back() == '.' || token.front() == '_') continue;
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
    // The tilde must become a space before the text is split into words, or it would stay glued to
    // its neighbours.
    std::replace(text.begin(), text.end(), '~', ' ');
    std::string translation = trimmed(withoutSenseNumbers(text));
    // A single such sign rejects the whole piece, not just the sign.
    return translation.find_first_of("0123456789{}/=:\"?!") == std::string::npos ? translation : std::string();
}

std::vector<std::string> translationsOfLine(const std::string& line) {
    std::vector<std::string> translations;
    // Brackets go before the split, so that a comma inside a remark does not cut a translation in
    // two. "1. house [coll.], home; dwelling" gives house, home and dwelling.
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

// Reads a base-64 number with the most significant digit first: "Kd" is 10 * 64 + 29 = 669. The
// string must hold only characters of the alphabet.
std::size_t DictNumber(const std::string& digits) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t value = 0;
    for (char c : digits) value = value * 64 + alphabet.find(c);
    return value;
}

std::optional<Dictionary> LoadDictionary(const std::string& indexPath, const std::string& dictPath) {
    std::ifstream index(indexPath);
    // The offsets in the index count bytes of the unpacked text, so the whole of it is unpacked
    // and kept.
    auto text = gunzip(dictPath);
    if (!index || !text) return std::nullopt;
    Dictionary dictionary{std::move(*text), {}};
    for (std::string line; std::getline(index, line);) {
        // When there is no first tab, tab1 + 1 wraps to 0 and the second search fails too, so the
        // line is skipped below.
        std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos || line.starts_with("00database")) continue;
        std::size_t offset = DictNumber(line.substr(tab1 + 1, tab2 - tab1 - 1)),
                    length = DictNumber(line.substr(tab2 + 1));
        // An entry that reaches past the end of the text is left out, so later substr calls get
        // the full length. Headwords that differ only in ASCII letter case gather under one key.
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
        // Remarks are recognised by how the line starts, which is why it is trimmed first.
        if (text.empty() || isRemark(text)) continue;
        std::vector<std::string> translations = translationsOfLine(text);
        if (!translations.empty()) senses.push_back(std::move(translations));
    }
    return senses;
}

namespace {

// The texts of the headword's entries, those in its own letter case first.
std::vector<std::string> entryTexts(const Dictionary& dictionary, const std::string& headword) {
    auto found = dictionary.entries.find(lower(headword));
    if (found == dictionary.entries.end()) return {};
    // The index key has lost its letter case, so the case is read from the entry's own text. This
    // is a test of the beginning only: an entry for "Handel" also counts as own case for "Hand" if
    // it is listed under that key.
    std::vector<std::string> ownCase, otherCase;
    for (auto [offset, length] : found->second) {
        std::string entry = dictionary.text.substr(offset, length);
        (entry.starts_with(headword) ? ownCase : otherCase).push_back(std::move(entry));
    }
    ownCase.insert(ownCase.end(), otherCase.begin(), otherCase.end());
    return ownCase;
}

int examplesIn(const std::string& entry) {
    std::istringstream lines(entry);
    int examples = 0;
    for (std::string line; std::getline(lines, line);)
        if (trimmed(line).starts_with("\"")) ++examples;
    return examples;
}

// The pieces of a line between its commas and semicolons outside brackets.
std::vector<std::string> piecesOf(const std::string& line) {
    // Starts with one empty piece, so back() is valid from the first character on.
    std::vector<std::string> pieces(1);
    int depth = 0;
    for (char c : line) {
        // Unlike withoutBrackets, this keeps the brackets in the pieces, because the caller still
        // has to look for labels in them.
        if (c == '<' || c == '[' || c == '(' || c == '{') ++depth;
        if ((c == '>' || c == ']' || c == ')' || c == '}') && depth > 0) --depth;
        if (depth == 0 && (c == ',' || c == ';'))
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// The translations of a sense's line but those with a usage label of their own ("Katz [Süddt.]").
std::vector<std::string> unlabelledTranslations(const std::string& line) {
    std::vector<std::string> translations;
    // The label is looked for in each piece before its brackets are removed: "Katze, Katz
    // [Süddt.]" keeps Katze and drops only Katz.
    for (const std::string& piece : piecesOf(line)) {
        std::string translation = HasUsageLabel(piece) ? std::string() : translationOf(withoutBrackets(piece));
        if (!translation.empty()) translations.push_back(translation);
    }
    return translations;
}

// The [labels] before a line's first word: they tell of the whole sense.
std::string leadingLabels(const std::string& line) {
    std::size_t at = line.find_first_not_of(' ');
    // Walks over one label after another and stops at the first other character: "[ugs.] [Sport]
    // Tor [alt]" gives the part before "Tor". A line that begins with anything else gives an empty
    // string.
    while (at != std::string::npos && line[at] == '[') {
        std::size_t close = line.find(']', at);
        if (close == std::string::npos) break;
        at = line.find_first_not_of(' ', close + 1);
    }
    return line.substr(0, at == std::string::npos ? line.size() : at);
}

// The part of speech that a line's marks ("_n.", "_v.", "_a.", "_adv.", "_prep.") set, or 0 when
// it has none; 'x' for another part than those of WordNet.
char partOfMarks(const std::string& line) {
    std::istringstream tokens(line);
    for (std::string token; tokens >> token;) {
        // A mark needs an underscore, at least one character and a full stop; the first such token
        // decides for the line.
        if (token.size() < 3 || token.front() != '_' || token.back() != '.') continue;
        std::string mark = token.substr(1, token.size() - 2);
        if (mark == "n" || mark == "v" || mark == "a") return mark[0];
        bool numeral = mark == "num" || mark.starts_with("n-");  // "_n-card.": WordNet has them as nouns or adjectives
        // A 0 here leaves the part of the preceding lines in force in FirstTranslationAs, whereas
        // 'x' replaces it with one that matches no WordNet part.
        return mark == "adv" ? 'r' : mark == "attr" || mark == "pl" || numeral ? 0 : 'x';
    }
    return 0;
}

char partOfTag(const std::string& tag) {
    // Gender and plural tags count as nouns, so "<masc>" alone is enough. An unknown tag gives 0
    // and is ignored by PartOfSpeechOfTags.
    for (const char* noun : {"n", "masc", "fem", "neut", "pl"})
        if (tag == noun) return 'n';
    for (const char* other : {"pron", "prep", "conj", "art", "interj"})
        if (tag == other) return 'x';
    return tag == "v" ? 'v' : tag == "adj" ? 'a' : tag == "adv" ? 'r' : 0;
}

}  // namespace

bool NeedsAPreposition(const std::string& entry) {
    static const std::set<std::string> german = {"an", "auf", "aus", "bei", "durch", "für", "gegen", "mit",
                                                 "nach", "über", "um", "unter", "von", "vor", "zu"};
    static const std::set<std::string> english = {"about", "at", "by", "for", "from", "in", "into", "of",
                                                  "on", "to", "upon", "with"};
    bool native = false, own = false;
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        std::string text = trimmed(line);
        if (!text.starts_with("Note: ")) continue;
        std::string note = trimmed(text.substr(6));
        // The note has to be exactly one of the listed words; a longer remark sets neither flag.
        native = native || german.contains(note);
        own = own || english.contains(note);
    }
    // An English preposition cancels the German one: "Note: auf" alone gives true, but together
    // with "Note: for" it gives false.
    return native && !own;
}

Senses SensesOf(const Dictionary& dictionary, const std::string& headword) {
    Senses senses;
    for (const std::string& entry : entryTexts(dictionary, headword))
        for (auto& sense : EntrySenses(entry)) senses.push_back(std::move(sense));
    return senses;
}

std::vector<Entry> EntriesOf(const Dictionary& dictionary, const std::string& headword) {
    std::vector<Entry> entries;
    for (const std::string& text : entryTexts(dictionary, headword)) {
        std::istringstream lines(text);
        std::string head, first;
        std::getline(lines, head);
        // Only the line after the headword is used for translations, so later senses are ignored
        // here; an entry of one line leaves `first` empty and is skipped.
        std::getline(lines, first);
        std::vector<std::string> translations = unlabelledTranslations(first);
        // The labels that open the line mark the whole entry, while a label on one translation has
        // already removed just that one.
        if (!translations.empty())
            entries.push_back({translations, examplesIn(text), PartOfSpeechOfTags(head + first),
                               HasUsageLabel(leadingLabels(first)) || NeedsAPreposition(text)});
    }
    return entries;
}

std::string FirstTranslationAs(const Dictionary& dictionary, const std::string& headword, char part) {
    for (const std::string& text : entryTexts(dictionary, headword)) {
        std::istringstream lines(text);
        std::string line;
        std::getline(lines, line);
        // The part carries over to lines without a mark and starts afresh with each entry. With
        // "1. _v. laufen", "2. rennen" and "3. _n. Lauf", asking for 'n' passes over the first two
        // and returns "Lauf".
        char current = 0;
        while (std::getline(lines, line)) {
            char marked = partOfMarks(line);
            if (marked) current = marked;
            std::vector<std::string> translations = translationsOfLine(trimmed(line));
            // An unknown part on either side, asked for or marked, accepts the line.
            if (!translations.empty() && (part == 0 || current == 0 || current == part)) return translations.front();
        }
    }
    return {};
}

// Labels match with their brackets and exact letter case, so a subject label such as "[Sport]"
// does not count.
bool HasUsageLabel(const std::string& line) {
    // clang-format off
    static const char* const labels[] = {
        "[ugs.]", "[coll.]", "[slang]", "[vulg.]", "[pej.]", "[humor.]", "[geh.]", "[poet.]", "[veraltet]",
        "[veraltend]", "[obs.]", "[dated]", "[selten]", "[rare]", "[alt]", "[stud.]", "[Ös.]", "[Schw.]", "[Süddt.]",
        "[Norddt.]", "[Mitteldt.]", "[Bayr.]",
    };
    // clang-format on
    return std::any_of(std::begin(labels), std::end(labels),
                       [&](const char* label) { return line.find(label) != std::string::npos; });
}

char PartOfSpeechOfTags(const std::string& line) {
    char part = 0;
    for (std::size_t open = line.find('<'); open != std::string::npos; open = line.find('<', open + 1)) {
        std::size_t close = line.find('>', open);
        if (close == std::string::npos) break;
        std::istringstream tags(line.substr(open + 1, close - open - 1));
        for (std::string tag; std::getline(tags >> std::ws, tag, ',');) {
            char found = partOfTag(trimmed(tag));
            // Two different parts make the line ambiguous and give 0: "<n, fem>" is a noun twice
            // over, but "<adj, adv>" is undecided.
            if (found && part && found != part) return 0;
            if (found) part = found;
        }
    }
    return part;
}

std::string HeadwordLine(const Dictionary& dictionary, const std::string& headword) {
    auto found = dictionary.entries.find(lower(headword));
    if (found == dictionary.entries.end()) return {};
    std::string first;
    for (auto [offset, length] : found->second) {
        std::string entry = dictionary.text.substr(offset, length);
        std::string line = entry.substr(0, entry.find('\n'));
        // An entry in the headword's own letter case wins at once; the first of the others is kept
        // only as a fallback.
        if (entry.starts_with(headword)) return line;
        if (first.empty()) first = line;
    }
    return first;
}

bool Has(const Dictionary& dictionary, const std::string& headword) {
    // The letter case is ignored, so this can be true when only an entry in another case exists.
    return dictionary.entries.contains(lower(headword));
}

}  // namespace practice

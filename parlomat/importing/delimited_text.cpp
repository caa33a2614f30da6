#include "parlomat/importing/delimited_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace importing {
namespace {

constexpr int MaxColumns = 4;  // the question and three answers

std::string trimmed(std::string_view text) {
    const char* blanks = " \t\r";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

bool isBlank(const DelimitedRow& row) {
    return std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& f) { return f.empty(); });
}

// Reads rows field by field; `field` collects the current field, `inQuotes` follows the quoting.
struct RowReader {
    char delimiter;
    bool quoted;
    DelimitedRows result;
    DelimitedRow row;
    std::string field;
    bool inQuotes = false;
    bool wasQuoted = false;
    int line = 1;
    int quoteLine = 0;

    void endField() {
        row.fields.push_back(wasQuoted ? field : trimmed(field));
        field.clear();
        wasQuoted = false;
    }
    void endRow() {
        endField();
        if (!isBlank(row)) result.rows.push_back(std::move(row));
        row = {};
        row.line = line + 1;
    }
    void quotedChar(std::string_view text, std::size_t& i) {
        char c = text[i];
        if (c != '"') {
            if (c == '\n') ++line;
            field += c;
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
        } else {
            inQuotes = false;
        }
    }
    void plainChar(char c) {
        if (c == '\r') return;  // CR LF line ends; a lone CR is no text of a field
        if (c == delimiter) return endField();
        if (c == '\n') {
            endRow();
            ++line;
            return;
        }
        if (c == '"' && quoted && trimmed(field).empty()) {
            field.clear();
            inQuotes = wasQuoted = true;
            quoteLine = line;
            return;
        }
        field += c;
    }
};

std::string_view withoutByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// "Answer 2" -> "answer"; "Question:" -> "question".
std::string columnWord(const std::string& field) {
    std::string word;
    for (char c : field)
        if (std::isalpha(static_cast<unsigned char>(c)))
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

void addEntry(const DelimitedRow& row, bool wordList, SourceData& data, std::vector<std::string>& warnings) {
    std::string where = "line " + std::to_string(row.line);
    std::vector<std::string> fields = row.fields;
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    if (!wordList && fields.size() < 2) {
        warnings.push_back(where + ": no answer, left out");
        return;
    }
    if (fields.size() > static_cast<std::size_t>(wordList ? 1 : MaxColumns)) {
        warnings.push_back(where + ": more than " + std::to_string(wordList ? 1 : MaxColumns) + " columns, left out");
        return;
    }
    SourceEntry entry{where, fields[0], {fields.begin() + 1, fields.end()}};
    data.entries.push_back(std::move(entry));
}

}  // namespace

DelimitedRows SplitDelimited(std::string_view text, char delimiter, bool quoted) {
    text = withoutByteOrderMark(text);
    RowReader reader{delimiter, quoted, {}, {}, {}};
    reader.row.line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (reader.inQuotes)
            reader.quotedChar(text, i);
        else
            reader.plainChar(text[i]);
    }
    if (reader.inQuotes) {
        return {false, "line " + std::to_string(reader.quoteLine) + ": a quoted field is not closed", {}};
    }
    reader.endRow();
    return std::move(reader.result);
}

bool IsColumnNames(const DelimitedRow& row) {
    static constexpr std::array<std::string_view, 16> names = {
        "question", "questions", "answer",  "answers", "word",        "words",   "term",   "definition",
        "front",    "back",      "english", "native",  "translation", "meaning", "prompt", "response"};
    auto isName = [](const std::string& field) {
        return field.empty() || std::find(names.begin(), names.end(), columnWord(field)) != names.end();
    };
    // "word1" first is a word of the list; only the answers' names carry numbers.
    bool firstIsPlain = row.fields.empty() || row.fields[0].find_first_of("0123456789") == std::string::npos;
    return firstIsPlain && std::all_of(row.fields.begin(), row.fields.end(), isName);
}

int ColumnCount(const std::vector<DelimitedRow>& rows) {
    std::size_t widest = 0;
    for (const DelimitedRow& row : rows) {
        std::size_t used = row.fields.size();
        while (used > 0 && row.fields[used - 1].empty()) --used;
        widest = std::max(widest, used);
    }
    return static_cast<int>(widest);
}

SourceData DelimitedEntries(std::string_view text, char delimiter, bool quoted, std::vector<std::string>& warnings) {
    DelimitedRows split = SplitDelimited(text, delimiter, quoted);
    if (!split.ok) return {false, split.problem, {}, false, {}};
    std::vector<DelimitedRow>& rows = split.rows;
    if (!rows.empty() && IsColumnNames(rows.front())) rows.erase(rows.begin());
    SourceData data;
    data.wordList = ColumnCount(rows) == 1;
    for (const DelimitedRow& row : rows) addEntry(row, data.wordList, data, warnings);
    return data;
}

}  // namespace importing

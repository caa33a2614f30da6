#pragma once
// Delimited text as flash-card programs and spreadsheets export it: one entry a line, the fields
// split by a tab, comma, semicolon or '|', a field in double quotes holding any of them, line
// breaks and doubled quotes. Lines end with LF, CR LF or a lone CR (old Mac files). Read in
// pieces of any size, so that a large file never has to be in memory at once.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace importing {

struct DelimitedRow {
    int line = 0;  // where the row begins
    std::vector<std::string> fields;
};

using RowSink = std::function<void(DelimitedRow&)>;

// Splits text handed to it piece by piece into rows. `delimiter` 0 keeps each line one field.
// A line break inside quotes becomes a space; padding spaces around unquoted fields go; blank
// lines give no row.
struct RowSplitter {
    explicit RowSplitter(char delimiterChar) : delimiter(delimiterChar) {}

    char delimiter;
    DelimitedRow row{1, {}};
    std::string field;
    enum class State { FieldStart, Plain, Quoted, QuoteInQuoted } state = State::FieldStart;
    bool lastWasCr = false;
    bool wasQuoted = false;
    int line = 1;
    int quoteLine = 0;

    void feed(std::string_view piece, const RowSink& sink);
    // The last row; false with `problem` naming the line when a quoted field is not closed.
    bool finish(const RowSink& sink, std::string& problem);

private:
    void take(char c, const RowSink& sink);
    void plain(char c, const RowSink& sink);
    void endField();
    void endRow(const RowSink& sink);
};

// All rows of a whole text (the byte order mark skipped); false with the problem when a quoted
// field is not closed.
bool SplitDelimited(std::string_view text, char delimiter, std::vector<DelimitedRow>& rows, std::string& problem);

// The delimiter of the first lines: of tab, '|', ';' and ',', the one that splits the most lines
// into the same number of fields (two or more); 0 when none does. A comma or semicolon followed
// by a space in most places is punctuation of the text rather than a delimiter.
char SniffDelimiter(std::string_view sample);

}  // namespace importing

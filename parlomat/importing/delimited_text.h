#pragma once
// Delimited text as flash-card programs export it: one entry a line, the fields split by commas
// (".csv", quoted as RFC 4180 describes) or tabs (".tsv", ".txt"). The columns are the question
// and up to three answers; a single column is a word list. A first line that names the columns is
// skipped.

#include <string>
#include <string_view>
#include <vector>

#include "parlomat/importing/source_entry.h"

namespace importing {

struct DelimitedRow {
    int line = 0;  // where the row begins
    std::vector<std::string> fields;
};

// Splits the text into rows. With `quoted`, a field in double quotes may hold the delimiter, line
// ends and doubled quotes. Blank lines give no row. An unclosed quote is a problem naming its line.
struct DelimitedRows {
    bool ok = true;
    std::string problem;
    std::vector<DelimitedRow> rows;
};
DelimitedRows SplitDelimited(std::string_view text, char delimiter, bool quoted);

// True when every field of the row is a column name ("question", "answer 2", "word", ...) and
// the first has no number ("word1" begins a list of words).
bool IsColumnNames(const DelimitedRow& row);

// The widest row's field count, the header line left out.
int ColumnCount(const std::vector<DelimitedRow>& rows);

// Rows as entries. In a file of more than one column, a row without an answer is left out with
// a warning, and so are the fields past the fourth column.
SourceData DelimitedEntries(std::string_view text, char delimiter, bool quoted, std::vector<std::string>& warnings);

}  // namespace importing

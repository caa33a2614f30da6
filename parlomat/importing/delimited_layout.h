#pragma once
// How the lines of a delimited list map to test records, found from its first lines: the
// delimiter (or, for one field a line, the separator of the pair inside it), a line of column
// names, which column is the native question and which hold the English answers, and so the
// kind of test file.

#include <string>
#include <string_view>
#include <vector>

#include "parlomat/importing/delimited_text.h"
#include "parlomat/importing/import_settings.h"
#include "parlomat/importing/source_entry.h"

namespace importing {

enum class ColumnRole { Skip, Question, English };

struct DelimitedLayout {
    bool ok = true;
    std::string problem;
    char delimiter = 0;
    std::string pairSeparator;  // one field a line split here in two; empty: not split
    bool html = false;
    std::size_t headerBytes = 0;  // export header lines before the rows
    bool namesRow = false;        // the first row names the columns
    std::vector<ColumnRole> roles;
    OutputKind kind = OutputKind::End;
    std::string namedLanguage;  // the language a column name gives the questions
};

// `sample` is the start of the text (a few tens of kilobytes), its byte order mark removed.
DelimitedLayout ChooseLayout(std::string_view sample, const ImportSettings& settings);

// The row as an entry; false for a row that is the column names.
void EntryOfRow(const DelimitedLayout& layout, DelimitedRow& row, SourceEntry& entry);

// True when every field of the row is a column name ("question", "answer 2", "english",
// "translations_en", "category", ...) and none of them appears below in its column.
bool IsColumnNames(const DelimitedRow& row, const std::vector<DelimitedRow>& below);

}  // namespace importing

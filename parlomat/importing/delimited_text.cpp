/*
 * Splits delimited text into rows with a state machine that takes one character at a time, and
 * guesses the delimiter by trial splits. RowSplitter keeps its state between calls of feed, so a
 * piece may end anywhere, even inside quotes or between CR and LF; finish must follow the last
 * piece to deliver a row without a line break. SplitDelimited runs this over a whole text, and
 * SniffDelimiter runs it once for each candidate and compares how even the rows come out.
 */
#include "parlomat/importing/delimited_text.h"

#include <algorithm>
#include <array>
#include <map>

namespace importing {
namespace {

constexpr int SniffRows = 50;
constexpr double Consistent = 0.6;

std::string trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool isBlank(const DelimitedRow& row) {
    return std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& f) { return f.empty(); });
}

std::string_view withoutByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// The most frequent field count of the rows and the share of rows that have it.
std::pair<std::size_t, double> commonWidth(const std::vector<DelimitedRow>& rows) {
    // The map is ordered by width and max_element keeps the first maximum, so a tie goes to the
    // narrower width: two rows of 1 field and two of 3 give width 1.
    std::map<std::size_t, int> widths;
    for (const DelimitedRow& row : rows) ++widths[row.fields.size()];
    auto most = std::max_element(widths.begin(), widths.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most == widths.end()) return {0, 0.0};
    return {most->first, static_cast<double>(most->second) / static_cast<double>(rows.size())};
}

// The share of the delimiter's places in the sample that a space follows.
double followedBySpace(std::string_view sample, char delimiter) {
    int places = 0, spaced = 0;
    for (std::size_t i = 0; i + 1 < sample.size(); ++i)
        if (sample[i] == delimiter) {
            ++places;
            spaced += sample[i + 1] == ' ';
        }
    return places == 0 ? 0.0 : static_cast<double>(spaced) / places;
}

double delimiterScore(std::string_view sample, char delimiter) {
    std::vector<DelimitedRow> rows;
    std::string problem;
    RowSplitter splitter(delimiter);
    splitter.feed(sample, [&](DelimitedRow& row) {
        if (rows.size() < SniffRows) rows.push_back(std::move(row));
    });
    // The sample may stop inside a quoted field. finish then delivers no last row and its result
    // is ignored, so the score rests on the rows before it.
    splitter.finish([&](DelimitedRow& row) { rows.push_back(std::move(row)); }, problem);
    auto [width, share] = commonWidth(rows);
    if (width < 2) return 0.0;
    // Halving leaves at most 0.5, below Consistent, so a comma or semicolon that reads as
    // punctuation cannot be chosen even when every row has the same width.
    bool punctuation = (delimiter == ',' || delimiter == ';') && followedBySpace(sample, delimiter) > 0.5;
    return punctuation ? share / 2 : share;
}

}  // namespace

void RowSplitter::feed(std::string_view piece, const RowSink& sink) {
    for (char c : piece) take(c, sink);
}

bool RowSplitter::finish(const RowSink& sink, std::string& problem) {
    if (state == State::Quoted) {
        problem = "line " + std::to_string(quoteLine) + ": a quoted field is not closed";
        return false;
    }
    // The text ended right after a closing quote, so the field is complete.
    if (state == State::QuoteInQuoted) state = State::Plain;
    endRow(sink);
    return true;
}

void RowSplitter::take(char c, const RowSink& sink) {
    bool crLf = lastWasCr && c == '\n';
    lastWasCr = c == '\r';
    if (crLf) return;  // the CR already ended the line or gave the field its space
    // The previous character was a quote inside a quoted field. A second quote stands for a
    // literal one; anything else shows that the field was closed, and falls through to plain as a
    // delimiter, line break or further text.
    if (state == State::QuoteInQuoted) {
        state = State::Quoted;
        if (c == '"') return void(field += '"');
        state = State::Plain;
    }
    if (state != State::Quoted) return plain(c, sink);
    if (c == '"') return void(state = State::QuoteInQuoted);
    if (c == '\r' || c == '\n') {
        ++line;
        c = ' ';
    }
    field += c;
}

void RowSplitter::plain(char c, const RowSink& sink) {
    if (c == '\r' || c == '\n') {
        endRow(sink);
        ++line;
        // Set only here, so a row that spans lines through quoted breaks keeps the number of its
        // first line.
        row.line = line;
        return;
    }
    if (delimiter != 0 && c == delimiter) return endField();
    // Leading spaces leave the state at FieldStart, so a quote after them still opens a quoted
    // field. Later in a field a quote is ordinary text, as in 5" pipe.
    if (state == State::FieldStart && c == ' ') return;
    if (state == State::FieldStart && c == '"') {
        state = State::Quoted;
        wasQuoted = true;
        quoteLine = line;
        return;
    }
    state = State::Plain;
    field += c;
}

void RowSplitter::endField() {
    row.fields.push_back(wasQuoted ? field : trimmed(field));
    field.clear();
    wasQuoted = false;
    state = State::FieldStart;
}

void RowSplitter::endRow(const RowSink& sink) {
    endField();
    if (!isBlank(row)) sink(row);
    row.fields.clear();
}

bool SplitDelimited(std::string_view text, char delimiter, std::vector<DelimitedRow>& rows, std::string& problem) {
    RowSplitter splitter(delimiter);
    RowSink sink = [&](DelimitedRow& row) { rows.push_back(row); };
    splitter.feed(withoutByteOrderMark(text), sink);
    return splitter.finish(sink, problem);
}

char SniffDelimiter(std::string_view sample) {
    char best = 0;
    double bestScore = Consistent;
    for (char candidate : {'\t', '|', ';', ','}) {
        double score = delimiterScore(sample, candidate);
        // The score must exceed 0.6, so 30 even rows of 50 are not enough, and on a tie the
        // earlier candidate stays.
        if (score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace importing

/*
 * Works out from a sample how a delimited list is to be read: where the data starts, what divides
 * its fields, which column is the question, which are English, and what kind of test comes out.
 * ChooseLayout settles these in turn, each step relying on the ones before: headers, delimiter,
 * names row, pair separator, then roles. Explicit settings win over column names, and names win
 * over guessing from the words. The result is a DelimitedLayout, which EntryOfRow then applies to
 * one row at a time. A list that cannot be settled comes back with ok false and the problem in
 * words.
 */
#include "parlomat/importing/delimited_layout.h"

#include <algorithm>
#include <array>

#include "parlomat/importing/english_words.h"
#include "parlomat/importing/export_headers.h"
#include "parlomat/importing/language_lookup.h"
#include "parlomat/importing/text_clean.h"

namespace importing {
namespace {

constexpr std::size_t SampleRows = 200;
// The part of the rows that must hold a separator before it is considered: 120 of 200.
constexpr double PairShare = 0.6;
// The order matters only between equals, where pairSeparatorOf keeps the earlier one. The hyphen
// is listed with its spaces, so that hyphenated words are not cut.
constexpr std::array<std::string_view, 7> PairSeparators = {" \xE2\x80\x93 ", " - ", " = ", "\t", "/", ";", ", "};
constexpr std::array<std::string_view, 10> QuestionNames = {"question", "questions", "front", "term", "word",
                                                             "words", "prompt", "definition", "native", "source"};
constexpr std::array<std::string_view, 8> AnswerNames = {"answer", "answers", "back", "translation",
                                                          "translations", "meaning", "response", "target"};
constexpr std::array<std::string_view, 22> ExtraNames = {
    "category", "categories", "tags", "tag",     "notes",  "note",  "comment", "comments", "example", "examples", "level",
    "id",       "type",       "pos",  "gender", "plural", "lesson", "deck",  "sound",   "audio",    "accented", "topic"};

enum class NameKind { Unknown, Question, Answer, English, Native, Extra };

// Digits and punctuation are dropped, so "Answer 1" and "answer_2" both become "answer".
// "translations_en" becomes "translationsen", which is in none of the lists and is left for
// suffixKind.
std::string lowerLetters(std::string_view text) {
    std::string out;
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ')
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::size_t first = out.find_first_not_of(' '), last = out.find_last_not_of(' ');
    // A name without letters gives an empty string, which the name lists do not contain.
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view word) {
    return std::find(names.begin(), names.end(), word) != names.end();
}

NameKind languageKind(std::string_view name) {
    // Built on the first call and kept, since this is asked for every column name.
    static const options::LanguageTable table = options::BuildLanguageTable();
    std::int32_t row = FindLanguageRow(table, name);
    return row == 0 ? NameKind::Unknown : IsEnglishRow(table, row) ? NameKind::English : NameKind::Native;
}

// "translations_en" is English; "translations_de", another language's column, is none of the test.
NameKind suffixKind(std::string_view field) {
    // Cuts at the last separator: "Word (English)" leaves "English)", and the bracket is taken off
    // below. A name that ends in a separator has no suffix and stays Unknown.
    std::size_t cut = field.find_last_of("_-( ");
    if (cut == std::string_view::npos || cut + 1 >= field.size()) return NameKind::Unknown;
    std::string_view suffix = field.substr(cut + 1);
    if (suffix.ends_with(")")) suffix.remove_suffix(1);
    NameKind kind = languageKind(suffix);
    return kind == NameKind::Native ? NameKind::Extra : kind;
}

NameKind nameKind(std::string_view field) {
    std::string word = lowerLetters(field);
    // The order decides. The lists of plain names come before the languages, and the suffix is
    // tried only when the whole name says nothing; so a column named just after a language is
    // Native, while the same language as a suffix makes it Extra.
    if (among(ExtraNames, word)) return NameKind::Extra;
    if (among(QuestionNames, word)) return NameKind::Question;
    if (among(AnswerNames, word) || among(AnswerNames, word.substr(0, word.find(' ')))) return NameKind::Answer;
    // The field is passed as it stands, because lowerLetters would have dropped letters outside a
    // to z.
    if (NameKind kind = languageKind(field); kind != NameKind::Unknown) return kind;
    return suffixKind(field);
}

bool looksLikeName(std::string_view field) {
    auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
               c == '-' || c == '(' || c == ')' || c == '.' || c == ':';
    };
    // An empty field fails too, so a first row with an empty column is not taken for names.
    return !field.empty() && field.size() <= 40 && std::all_of(field.begin(), field.end(), allowed);
}

std::vector<DelimitedRow> sampleRows(std::string_view sample, char delimiter) {
    std::vector<DelimitedRow> rows;
    RowSplitter splitter(delimiter);
    RowSink sink = [&](DelimitedRow& row) {
        // The whole sample is fed through, but rows beyond the limit are not kept.
        if (rows.size() < SampleRows) rows.push_back(row);
    };
    splitter.feed(sample, sink);
    // The splitter needs somewhere to put its report; for a sample it is not used.
    std::string unclosed;
    splitter.finish(sink, unclosed);
    return rows;
}

std::string cleaned(const DelimitedLayout& layout, const std::string& field) {
    return OneLine(layout.html ? WithoutHtml(field) : field);
}

// Two sides of one field: before and after the first separator.
std::vector<std::string> pairOf(const std::string& field, std::string_view separator) {
    // Only the first separator cuts, so "dog - pies - piesek" at " - " gives "dog" and "pies -
    // piesek".
    std::size_t at = field.find(separator);
    if (at == std::string::npos) return {field};
    return {field.substr(0, at), field.substr(at + separator.size())};
}

std::vector<std::string> fieldsOf(const DelimitedLayout& layout, const DelimitedRow& row) {
    // Sampling and EntryOfRow both come through here, so a row is divided in the same way when the
    // layout is chosen and when it is used.
    if (!layout.pairSeparator.empty() && row.fields.size() == 1) return pairOf(row.fields[0], layout.pairSeparator);
    return row.fields;
}

std::array<EnglishTally, 2> tallies(const DelimitedLayout& layout, const std::vector<DelimitedRow>& rows,
                                    std::size_t a, std::size_t b) {
    std::array<EnglishTally, 2> result;
    for (const DelimitedRow& row : rows) {
        std::vector<std::string> fields = fieldsOf(layout, row);
        // A row too short for a column adds nothing to that column's tally, so broken rows do not
        // weigh against it.
        if (fields.size() > a) CountEnglish(cleaned(layout, fields[a]), result[0]);
        if (fields.size() > b) CountEnglish(cleaned(layout, fields[b]), result[1]);
    }
    return result;
}

double contrast(const std::array<EnglishTally, 2>& t) {
    auto share = [](int part, int whole) { return whole == 0 ? 0.0 : static_cast<double>(part) / whole; };
    double known = share(t[0].known, t[0].words) - share(t[1].known, t[1].words);
    double ascii = share(t[0].asciiTexts, t[0].texts) - share(t[1].asciiTexts, t[1].texts);
    return (known < 0 ? -known : known) + (ascii < 0 ? -ascii : ascii) / 2;
}

// Of the separators that most lines hold, the one whose two sides differ most in language.
std::string pairSeparatorOf(DelimitedLayout& layout, const std::vector<DelimitedRow>& rows) {
    std::string best;
    // Below any possible contrast, so a common separator is chosen even when its two sides look
    // alike.
    double bestContrast = -1;
    for (std::string_view separator : PairSeparators) {
        std::size_t holding = std::count_if(rows.begin(), rows.end(), [&](const DelimitedRow& row) {
            return !row.fields.empty() && row.fields[0].find(separator) != std::string::npos;
        });
        if (rows.empty() || static_cast<double>(holding) < PairShare * static_cast<double>(rows.size())) continue;
        // The candidate is put into the layout because tallies splits the rows by it. The last one
        // tried is left there, and the caller has to store the returned value over it.
        layout.pairSeparator = separator;
        double c = contrast(tallies(layout, rows, 0, 1));
        if (c > bestContrast) {
            best = separator;
            bestContrast = c;
        }
    }
    return best;
}

std::vector<NameKind> kindsOf(const std::vector<std::string>& names) {
    std::vector<NameKind> kinds;
    for (const std::string& name : names) kinds.push_back(nameKind(name));
    return kinds;
}

bool explicitLanguage(const ImportSettings& settings, const DelimitedLayout& layout) {
    return !settings.language.empty() || !layout.namedLanguage.empty();
}

// Roles from the column names: the English (or answer) columns, and the first native, question
// or unnamed column as the question.
bool rolesFromNames(DelimitedLayout& layout, const std::vector<std::string>& names, const std::vector<int>& skipped) {
    std::vector<NameKind> kinds = kindsOf(names);
    // The columns that the export headers mark are made Extra, so they become neither question nor
    // answer; numbers outside the row are passed over.
    for (int s : skipped)
        if (s >= 0 && static_cast<std::size_t>(s) < kinds.size()) kinds[static_cast<std::size_t>(s)] = NameKind::Extra;
    bool anyEnglish = std::count(kinds.begin(), kinds.end(), NameKind::English) > 0;
    // Once a column is named as English, those merely called answer or translation are skipped.
    NameKind answerKind = anyEnglish ? NameKind::English : NameKind::Answer;
    if (std::count(kinds.begin(), kinds.end(), answerKind) == 0) return false;
    layout.roles.assign(kinds.size(), ColumnRole::Skip);
    std::size_t question = kinds.size();
    // The wish comes before the position: for the kinds Extra, Question, Native, English the
    // question is the third column, because Native is looked for first. The inner loop stops at
    // the first match.
    for (NameKind wanted : {NameKind::Native, NameKind::Question, NameKind::Unknown})
        for (std::size_t i = 0; i < kinds.size() && question == kinds.size(); ++i)
            if (kinds[i] == wanted) question = i;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == answerKind && i != question) layout.roles[i] = ColumnRole::English;
    // The roles are partly filled by now; the caller goes on to rolesOfPair or rolesOfWords, which
    // set them anew.
    if (question == kinds.size()) return false;
    layout.roles[question] = ColumnRole::Question;
    // This makes explicitLanguage true, so kindFromNames gives an Ntd even if the question reads
    // as English.
    if (kinds[question] == NameKind::Native) layout.namedLanguage = names[question];
    return true;
}

// Gives the number of roles when the role is absent, which rolesFromOption uses as its test.
std::size_t roleColumn(const DelimitedLayout& layout, ColumnRole role) {
    auto at = std::find(layout.roles.begin(), layout.roles.end(), role);
    return static_cast<std::size_t>(at - layout.roles.begin());
}

// With roles from names: a question that reads as English, in a list that names no language, makes a ".end".
void kindFromNames(DelimitedLayout& layout, const std::vector<DelimitedRow>& rows, const ImportSettings& settings) {
    auto t = tallies(layout, rows, roleColumn(layout, ColumnRole::Question), roleColumn(layout, ColumnRole::English));
    bool englishQuestion = FindEnglishSide(t[0], t[1]) == EnglishSide::Both;
    layout.kind = englishQuestion && !explicitLanguage(settings, layout) ? OutputKind::End : OutputKind::Ntd;
}

void refuse(DelimitedLayout& layout, std::string problem) {
    layout.ok = false;
    layout.problem = std::move(problem);
}

constexpr const char* NoEnglishSide =
    "no side of the list reads as English, and the answers of a test are English; nothing written "
    "(--direction or --columns say which side is English)";

EnglishSide sideOf(const DelimitedLayout& layout, const std::vector<DelimitedRow>& rows, const ImportSettings& settings) {
    // A stated direction is believed without reading the data; other values leave it to the
    // tallies.
    if (settings.direction == "native-first") return EnglishSide::Second;
    if (settings.direction == "english-first") return EnglishSide::First;
    auto t = tallies(layout, rows, 0, 1);
    return FindEnglishSide(t[0], t[1]);
}

// Two sides, which is English found from the data or said by --direction.
void rolesOfPair(DelimitedLayout& layout, const std::vector<DelimitedRow>& rows, const ImportSettings& settings) {
    EnglishSide side = sideOf(layout, rows, settings);
    if (side == EnglishSide::Neither) return refuse(layout, NoEnglishSide);
    bool bothEnglish = side == EnglishSide::Both;
    layout.kind = bothEnglish && !explicitLanguage(settings, layout) ? OutputKind::End : OutputKind::Ntd;
    // When both sides are English the first column asks and the second answers, as in a list with
    // the native side first.
    bool englishFirst = side == EnglishSide::First;
    layout.roles = {englishFirst ? ColumnRole::English : ColumnRole::Question,
                    englishFirst ? ColumnRole::Question : ColumnRole::English};
}

void rolesOfWords(DelimitedLayout& layout, const std::vector<DelimitedRow>& rows) {
    // There is one column, so it is passed for both sides and the first tally is used.
    auto t = tallies(layout, rows, 0, 0);
    // Whole numbers stand for the shares: at least nine texts in ten are ASCII and three words in
    // ten are known, so 100 texts of 200 words need 90 and 60. An empty list is refused.
    bool english = t[0].texts > 0 && t[0].asciiTexts * 10 >= t[0].texts * 9 && t[0].known * 10 >= t[0].words * 3;
    if (!english) return refuse(layout, NoEnglishSide);
    layout.kind = OutputKind::Lew;
    layout.roles = {ColumnRole::English};
}

void rolesFromOption(DelimitedLayout& layout, const std::vector<std::string>& columns) {
    for (const std::string& column : columns) {
        // Both words give the same role; the difference shows only in the kind chosen at the end,
        // where native goes before question.
        if (column == "native" || column == "question") layout.roles.push_back(ColumnRole::Question);
        else if (column == "english") layout.roles.push_back(ColumnRole::English);
        else if (column == "skip") layout.roles.push_back(ColumnRole::Skip);
        else return refuse(layout, "--columns: \"" + column + "\" is none of native, english, question, skip");
    }
    bool native = std::find(columns.begin(), columns.end(), "native") != columns.end();
    bool question = std::find(columns.begin(), columns.end(), "question") != columns.end();
    if (roleColumn(layout, ColumnRole::English) == layout.roles.size())
        return refuse(layout, "--columns names no english column");
    layout.kind = native ? OutputKind::Ntd : question ? OutputKind::End : OutputKind::Lew;
}

void chooseRoles(DelimitedLayout& layout, const ExportHeaders& headers, const std::vector<DelimitedRow>& rows,
                 const ImportSettings& settings) {
    if (!settings.columns.empty()) return rolesFromOption(layout, settings.columns);
    // Names from the export headers go before a names row. The first row may be read here because
    // ChooseLayout returns early when there are none.
    std::vector<std::string> names = !headers.columns.empty() ? headers.columns
                                     : layout.namesRow        ? rows.front().fields
                                                              : std::vector<std::string>{};
    // The names row is left out so that its words are not counted as part of the list.
    std::vector<DelimitedRow> data(rows.begin() + (layout.namesRow ? 1 : 0), rows.end());
    if (settings.direction.empty() && !names.empty() && rolesFromNames(layout, names, headers.skipped))
        return kindFromNames(layout, data, settings);
    std::size_t width = 0;
    // The widest row decides, after pairs are split, so one row with two fields is enough to treat
    // the list as pairs.
    for (const DelimitedRow& row : data) width = std::max(width, fieldsOf(layout, row).size());
    if (width >= 2) return rolesOfPair(layout, data, settings);
    rolesOfWords(layout, data);
}

}  // namespace

bool IsColumnNames(const DelimitedRow& row, const std::vector<DelimitedRow>& below) {
    if (row.fields.empty() || !std::all_of(row.fields.begin(), row.fields.end(), looksLikeName)) return false;
    // "word1" first is a word of the list; only the answers' names carry numbers.
    if (row.fields[0].find_first_of("0123456789") != std::string::npos) return false;
    std::vector<NameKind> kinds = kindsOf(row.fields);
    // At least one known name is needed; otherwise a first row of ordinary words would be lost as
    // a heading.
    if (std::all_of(kinds.begin(), kinds.end(), [](NameKind k) { return k == NameKind::Unknown; })) return false;
    // A heading should not turn up again in its own column: if "word" stands first in the top row
    // and again in a later one, the top row is data.
    for (const DelimitedRow& other : below)
        for (std::size_t i = 0; i < row.fields.size() && i < other.fields.size(); ++i)
            if (other.fields[i] == row.fields[i]) return false;
    return true;
}

DelimitedLayout ChooseLayout(std::string_view sample, const ImportSettings& settings) {
    DelimitedLayout layout;
    ExportHeaders headers = ReadExportHeaders(sample);
    layout.headerBytes = headers.bytes;
    layout.html = headers.html;
    std::string_view body = sample.substr(headers.bytes);
    // Zero means not given, so the user's delimiter goes first, then the one in the headers, then
    // the guess from the data.
    layout.delimiter = settings.delimiter != 0 ? settings.delimiter
                       : headers.separator != 0 ? headers.separator
                                                : SniffDelimiter(body);
    std::vector<DelimitedRow> rows = sampleRows(body, layout.delimiter);
    if (rows.empty()) return layout;
    layout.namesRow = headers.columns.empty() && IsColumnNames(rows.front(), {rows.begin() + 1, rows.end()});
    std::vector<DelimitedRow> data(rows.begin() + (layout.namesRow ? 1 : 0), rows.end());
    // With delimiter 0 no column delimiter was found, so the two sides may share one field.
    // Columns given by the user turn this search off.
    if (layout.delimiter == 0 && settings.columns.empty()) layout.pairSeparator = pairSeparatorOf(layout, data);
    chooseRoles(layout, headers, rows, settings);
    return layout;
}

// The entry has to come in empty: a question already there would be kept, and answers are added
// after those present. Fields beyond the known roles are ignored.
void EntryOfRow(const DelimitedLayout& layout, DelimitedRow& row, SourceEntry& entry) {
    entry.line = row.line;
    entry.where = "line " + std::to_string(row.line);
    std::vector<std::string> fields = fieldsOf(layout, row);
    for (std::size_t i = 0; i < fields.size() && i < layout.roles.size(); ++i) {
        if (layout.roles[i] == ColumnRole::Question && entry.question.empty())
            entry.question = cleaned(layout, fields[i]);
        else if (layout.roles[i] == ColumnRole::English)
            entry.answers.push_back(cleaned(layout, fields[i]));
    }
    // A word list has no question column, so its word arrives as an answer and is moved over:
    // "dog" becomes the question and the answers are left empty.
    if (layout.kind == OutputKind::Lew && !entry.answers.empty()) {
        entry.question = std::move(entry.answers.front());
        entry.answers.clear();
    }
}

}  // namespace importing

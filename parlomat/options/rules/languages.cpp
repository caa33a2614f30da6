/*
 * Supplies the fixed tables of native languages and font character sets, and picks a row of each
 * for the computer's system language. The Build functions hand the tables out as copies; after
 * that an entry is known by its row number. DetectNativeLanguage ties the lookups together: the
 * system locale gives a language row, that row gives a character-set row, and both numbers go into
 * the settings. Position therefore carries meaning in both tables. The ranges in LanguageCharsets
 * name rows of both by number, so they have to agree with the order of the two tables.
 */
#include "parlomat/options/rules/languages.h"

#include "platform/locale_id.h"

namespace options {
namespace {

// The order is part of the settings and ".ntd" formats: never insert, remove or move a row.
constexpr LanguageTable Languages = {{
    {},
    {"Afrikaans", 0x0436, 1, {"00000409"}},  // 1
    {"Albanian", 0x041C, 2, {"0000041c", "00000409"}},  // 2
    {"Arabic Saudi Arabia", 0x0401, 2, {"00000409", "00000401"}},  // 3
    {"Arabic Iraq ", 0x0801, 2, {"00000409", "00000401"}},  // 4
    {"Arabic Egypt", 0x0C01, 2, {"00000409", "00000401"}},  // 5
    {"Arabic Libya", 0x1001, 2, {"0000040c", "00020401"}},  // 6
    {"Arabic Algeria", 0x1401, 2, {"0000040c", "00020401"}},  // 7
    {"Arabic Morocco", 0x1801, 2, {"0000040c", "00020401"}},  // 8
    {"Arabic Tunisia", 0x1C01, 2, {"0000040c", "00020401"}},  // 9
    {"Arabic Oman", 0x2001, 2, {"00000409", "00000401"}},  // 10
    {"Arabic Yemen", 0x2401, 2, {"00000409", "00000401"}},  // 11
    {"Arabic Syria", 0x2801, 2, {"00000409", "00000401"}},  // 12
    {"Arabic Jordan", 0x2C01, 2, {"00000409", "00000401"}},  // 13
    {"Arabic Lebanon", 0x3001, 2, {"00000409", "00000401"}},  // 14
    {"Arabic Kuwait", 0x3401, 2, {"00000409", "00000401"}},  // 15
    {"Arabic UAE", 0x3801, 2, {"00000409", "00000401"}},  // 16
    {"Arabic Bahrain", 0x3C01, 2, {"00000409", "00000401"}},  // 17
    {"Arabic Qatar", 0x4001, 2, {"00000409", "00000401"}},  // 18
    {"Armenian", 0x042B, 3, {"0000042b", "00000409", "00000419"}},  // 19
    {"Azeri Latin", 0x042C, 3, {"0000042c", "0000082c", "00000419"}},  // 20
    {"Azeri Cyrillic", 0x082C, 3, {"0000082c", "0000042c", "00000419"}},  // 21
    {"Basque", 0x042D, 2, {"0000040a", "00000409"}},  // 22
    {"Belarusian", 0x0423, 3, {"00000423", "00000409", "00000419"}},  // 23
    {"Bengali India", 0x0445, 2, {"00000445", "00000409"}},  // 24
    {"Bosnian Latin", 0x141A, 2, {"0000141A", "00000409"}},  // 25
    {"Bulgarian", 0x0402, 2, {"00000402", "00000409"}},  // 26
    {"Catalan", 0x0403, 2, {"0000040a", "00000409"}},  // 27
    {"Chinese Taiwan", 0x0404, 3, {"00000404", "e0080404", "E0010404"}},  // 28
    {"Chinese PRC", 0x0804, 5, {"00000804", "e00e0804", "e0010804", "e0030804", "e0040804"}},  // 29
    {"Chinese Hong Kong", 0x0C04, 2, {"00000409", "e0080404"}},  // 30
    {"Chinese Singapore  ", 0x1004, 5, {"00000409", "e00e0804", "e0010804", "e0030804", "e0040804"}},  // 31
    {"Chinese Macau", 0x1404, 4, {"00000409", "e00e0804", "e0020404", "e0080404"}},  // 32
    {"Croatian", 0x041A, 2, {"0000041a", "00000409"}},  // 33
    {"Croatian Bosnia Herzegovina", 0x101A, 2, {"0000041a", "00000409"}},  // 34
    {"Czech", 0x0405, 2, {"00000405", "00000409"}},  // 35
    {"Danish", 0x0406, 2, {"00000406", "00000409"}},  // 36
    {"Divehi", 0x0465, 2, {"00000409", "00000465"}},  // 37
    {"Dutch Standard", 0x0413, 3, {"00020409", "00000413", "00000409"}},  // 38
    {"Dutch Belgian", 0x0813, 2, {"00000813", "00000409"}},  // 39
    {"English United States", 0x0409, 1, {"00000409"}},  // 40
    {"English United Kingdom", 0x0809, 1, {"00000809"}},  // 41
    {"English Australian", 0x0C09, 1, {"00000409"}},  // 42
    {"English Canadian", 0x1009, 3, {"00000409", "00011009", "00001009"}},  // 43
    {"English New Zealand", 0x1409, 1, {"00000409"}},  // 44
    {"English Ireland", 0x1809, 2, {"00001809", "00011809"}},  // 45
    {"English South Africa", 0x1C09, 1, {"00000409"}},  // 46
    {"English Jamaica", 0x2009, 1, {"00000409"}},  // 47
    {"English Caribbean", 0x2409, 1, {"00000409"}},  // 48
    {"English Belize", 0x2809, 1, {"00000409"}},  // 49
    {"English Trinidad", 0x2C09, 1, {"00000409"}},  // 50
    {"English Zimbabwe", 0x3009, 1, {"00000409"}},  // 51
    {"English Philippines", 0x3409, 1, {"00000409"}},  // 52
    {"Estonian", 0x0425, 1, {"00000425"}},  // 53
    {"Faeroese", 0x0438, 2, {"00000406", "00000409"}},  // 54
    {"Farsi", 0x0429, 3, {"00000409", "00000429", "00000401"}},  // 55
    {"Finnish", 0x040B, 2, {"0000040b", "00000409"}},  // 56
    {"French Standard", 0x040C, 2, {"0000040c", "00000409"}},  // 57
    {"French Belgian", 0x080C, 2, {"0000080c", "00000409"}},  // 58
    {"French Canadian", 0x0C0C, 2, {"00011009", "00000409"}},  // 59
    {"French Swiss", 0x100C, 2, {"0000100c", "00000409"}},  // 60
    {"French Luxembourg", 0x140C, 2, {"0000040c", "00000409"}},  // 61
    {"French Monaco", 0x180C, 2, {"0000040c", "00000409"}},  // 62
    {"Georgian", 0x0437, 3, {"00000437", "00000409", "00000419"}},  // 63
    {"Galician", 0x0456, 2, {"0000040a", "00000409"}},  // 64
    {"German Standard", 0x0407, 2, {"00000407", "00000409"}},  // 65
    {"German Swiss", 0x0807, 2, {"00000807", "00000409"}},  // 66
    {"German Austrian", 0x0C07, 2, {"00000407", "00000409"}},  // 67
    {"German Luxembourg", 0x1007, 2, {"00000407", "00000409"}},  // 68
    {"German Liechtenstein", 0x1407, 2, {"00000407", "00000409"}},  // 69
    {"Greek", 0x0408, 2, {"00000408", "00000409"}},  // 70
    {"Gujarati", 0x0447, 3, {"00000409", "00000447", "00010439"}},  // 71
    {"Hebrew", 0x040D, 2, {"00000409", "0000040d"}},  // 72
    {"Hindi", 0x0439, 3, {"00000409", "00010439", "00000439"}},  // 73
    {"Hungarian", 0x040E, 2, {"0000040e", "00000409"}},  // 74
    {"Icelandic", 0x040F, 2, {"0000040f", "00000409"}},  // 75
    {"Indonesian", 0x0421, 2, {"00000409", "00000409"}},  // 76
    {"Italian Standard", 0x0410, 2, {"00000410", "00000409"}},  // 77
    {"Italian Swiss", 0x0810, 2, {"00000410", "00000409"}},  // 78
    {"Japanese", 0x0411, 1, {"e0010411"}},  // 79
    {"Kannada", 0x044B, 3, {"00000409", "0000044b", "00010439"}},  // 80
    {"Kazakh", 0x043F, 3, {"0000043f", "00000409", "00000419"}},  // 81
    {"Konkani", 0x0457, 2, {"00000409", "00000439"}},  // 82
    {"Korean", 0x0412, 1, {"E0010412"}},  // 83
    {"Kyrgyz", 0x0440, 2, {"00000440", "00000409"}},  // 84
    {"Latvian", 0x0426, 1, {"00010426"}},  // 85
    {"Lithuanian", 0x0427, 1, {"00010427"}},  // 86
    {"Macedonian", 0x042F, 2, {"0000042f", "00000409"}},  // 87
    {"Malay Malaysia", 0x043E, 1, {"00000409"}},  // 88
    {"Malay Brunei Darussalam", 0x083E, 1, {"00000409"}},  // 89
    {"Malayalam", 0x044C, 2, {"00000409", "0000044c"}},  // 90
    {"Maltese", 0x043A, 2, {"00000409", "0000043a"}},  // 91
    {"Maori", 0x0481, 2, {"00000409", "00000481"}},  // 92
    {"Marathi", 0x044E, 3, {"00000409", "0000044e", "00000439"}},  // 93
    {"Mongolian", 0x0450, 2, {"00000450", "00000409"}},  // 94
    {"Norwegian Bokmal", 0x0414, 2, {"00000414", "00000409"}},  // 95
    {"Norwegian Nynorsk", 0x0814, 2, {"00000414", "00000409"}},  // 96
    {"Polish", 0x0415, 3, {"00000415", "00010415", "00000409"}},  // 97
    {"Portuguese Brazilian", 0x0416, 2, {"00000416", "00000409"}},  // 98
    {"Portuguese Standard", 0x0816, 2, {"00000816", "00000409"}},  // 99
    {"Punjabi", 0x0446, 3, {"00000409", "00000446", "00010439"}},  // 100
    {"Quechua Bolivia", 0x046B, 2, {"00000409", "0000080A"}},  // 101
    {"Quechua Ecuador", 0x086B, 2, {"00000409", "0000080A"}},  // 102
    {"Quechua Peru", 0x0C6B, 2, {"00000409", "0000080A"}},  // 103
    {"Romanian", 0x0418, 2, {"00000418", "00000409"}},  // 104
    {"Russian", 0x0419, 2, {"00000419", "00000409"}},  // 105
    {"Sami Inari", 0x243B, 2, {"0001083b", "00000409"}},  // 106
    {"Sami Lule Norway", 0x103B, 2, {"0000043b", "00000409"}},  // 107
    {"Sami Lule Sweden", 0x143B, 2, {"0000083b", "00000409"}},  // 108
    {"Sami Northern Finland", 0x0C3B, 2, {"0001083b", "00000409"}},  // 109
    {"Sami Northern Norway", 0x043B, 2, {"0000043b", "00000409"}},  // 110
    {"Sami Northern Sweden", 0x083B, 2, {"0000083b", "00000409"}},  // 111
    {"Sami Skolt", 0x203B, 2, {"0001083b", "00000409"}},  // 112
    {"Sami Southern Norway", 0x183B, 2, {"0000043b", "00000409"}},  // 113
    {"Sami Southern Sweden", 0x1C3B, 2, {"0000083b", "00000409"}},  // 114
    {"Sanskrit", 0x044F, 2, {"00000409", "00000439"}},  // 115
    {"Serbian Latin", 0x081A, 2, {"0000081a", "00000409"}},  // 116
    {"Serbian Latin Bosnia Herzegovina", 0x181A, 2, {"0000081a", "00000409"}},  // 117
    {"Serbian Cyrillic", 0x0C1A, 2, {"00000c1a", "00000409"}},  // 118
    {"Serbian Cyrillic Bosnia Herzegovina", 0x1C1A, 2, {"00000c1a", "00000409"}},  // 119
    {"Slovak", 0x041B, 2, {"0000041b", "00000409"}},  // 120
    {"Slovenian", 0x0424, 2, {"00000424", "00000409"}},  // 121
    {"Spanish Traditional Sort", 0x040A, 2, {"0000040a", "00000409"}},  // 122
    {"Spanish Mexican", 0x080A, 2, {"0000080a", "00000409"}},  // 123
    {"Spanish Modern Sort", 0x0C0A, 2, {"0000040a", "00000409"}},  // 124
    {"Spanish Guatemala", 0x100A, 2, {"0000080a", "00000409"}},  // 125
    {"Spanish Costa Rica", 0x140A, 2, {"0000080a", "00000409"}},  // 126
    {"Spanish Panama", 0x180A, 2, {"0000080a", "00000409"}},  // 127
    {"Spanish Dominican Republic", 0x1C0A, 2, {"0000080a", "00000409"}},  // 128
    {"Spanish Venezuela", 0x200A, 2, {"0000080a", "00000409"}},  // 129
    {"Spanish Colombia", 0x240A, 2, {"0000080a", "00000409"}},  // 130
    {"Spanish Peru", 0x280A, 2, {"0000080a", "00000409"}},  // 131
    {"Spanish Argentina", 0x2C0A, 2, {"0000080a", "00000409"}},  // 132
    {"Spanish Ecuador", 0x300A, 2, {"0000080a", "00000409"}},  // 133
    {"Spanish Chile", 0x340A, 2, {"0000080a", "00000409"}},  // 134
    {"Spanish Uruguay", 0x380A, 2, {"0000080a", "00000409"}},  // 135
    {"Spanish Paraguay", 0x3C0A, 2, {"0000080a", "00000409"}},  // 136
    {"Spanish Bolivia", 0x400A, 2, {"0000080a", "00000409"}},  // 137
    {"Spanish El Salvador", 0x440A, 2, {"0000080a", "00000409"}},  // 138
    {"Spanish Honduras", 0x480A, 2, {"0000080a", "00000409"}},  // 139
    {"Spanish Nicaragua", 0x4C0A, 2, {"0000080a", "00000409"}},  // 140
    {"Spanish Puerto Rico", 0x500A, 2, {"0000080a", "00000409"}},  // 141
    {"Swahili", 0x0441, 2, {"00000409", ""}},  // 142
    {"Swedish", 0x041D, 2, {"0000041d", "00000409"}},  // 143
    {"Swedish Finland", 0x081D, 2, {"0000041d", "00000409"}},  // 144
    {"Syriac", 0x045A, 2, {"00000409", "0000045a"}},  // 145
    {"Tamil", 0x0449, 2, {"00000409", "00000449"}},  // 146
    {"Tatar", 0x0444, 3, {"00000444", "00000409", "00000419"}},  // 147
    {"Telugu", 0x044A, 3, {"00000409", "0000044a", "00010439"}},  // 148
    {"Thai", 0x041E, 2, {"00000409", "0000041e"}},  // 149
    {"Tswana", 0x0432, 2, {"00000409", "0000041f"}},  // 150
    {"Ukrainian", 0x0422, 2, {"00000422", "00000409"}},  // 151
    {"Turkish", 0x041F, 2, {"0000041f", "0000041f"}},  // 152
    {"Ukrainian", 0x0422, 2, {"00000422", "00000409"}},  // 153
    {"Urdu", 0x0420, 2, {"00000401", "00000409"}},  // 154
    {"Uzbek Latin", 0x0443, 3, {"00000409", "00000843", "00000419"}},  // 155
    {"Uzbek Cyrillic", 0x0843, 3, {"00000843", "00000409", "00000419"}},  // 156
    {"Vietnamese", 0x042A, 2, {"00000409", "0000042a"}},  // 157
    {"Welsh", 0x0452, 2, {"00000452", "00000809"}},  // 158
    {"Xhosa", 0x0434, 2, {"00000409", "00000409"}},  // 159
    {"Zulu", 0x0435, 2, {"00000409", "00000409"}},  // 160
}};

// A character set has two numbers that must not be mixed up: its row here, counted from 0, and the
// code beside its name. Settings.Charset and LanguageCharsets hold the row, while a font takes the
// code. The Russian set, for example, is row 16 with code 204, and the Hebrew set is row 9 with
// code 177. RussianCharsetRow in options_rules.h is the same 16, so moving rows here would break
// that constant, the ranges below and the numbers already saved in settings files.
constexpr CharsetTable Charsets = {{
    {"ANSI CHARACTER SET", 0},          {"DEFAULT CHARACTER SET", 1},   {"SYMBOL CHARACTER SET", 2},
    {"SHIFTJIS CHARACTER SET", 128},    {"HANGEUL CHARACTER SET", 129}, {"GB2312 CHARACTER SET", 134},
    {"CHINESEBIG5 CHARACTER SET", 136}, {"OEM CHARACTER SET", 255},     {"JOHAB CHARACTER SET", 130},
    {"HEBREW CHARACTER SET", 177},      {"ARABIC CHARACTER SET", 178},  {"GREEK CHARACTER SET", 161},
    {"TURKISH CHARACTER SET", 162},     {"VIETNAMESE CHARACTER SET", 163},
    {"THAI CHARACTER SET", 222},        {"EASTEUROPE CHARACTER SET", 238},
    {"RUSSIAN CHARACTER SET", 204},     {"MAC CHARACTER SET", 77},      {"BALTIC CHARACTER SET", 186},
    {"Unicode", 4},
}};

// One run of neighbouring language rows that share a character set. Both ends belong to the run,
// so a single language is written with the same number twice: {105, 105, 16} is Russian alone, and
// {33, 35, 15} covers both Croatian rows and Czech. The third number is a row of Charsets, not a
// font code. The runs do not overlap, so their order in the list has no effect on the result; a
// new run has to keep it that way.
struct LanguageCharset {
    std::int32_t firstRow, lastRow;
    std::uint8_t charsetRow;
};

// Languages drawn with a character set of their own; every other row uses ANSI (row 0).
constexpr LanguageCharset LanguageCharsets[] = {
    {2, 2, 15},     {25, 25, 15},   {33, 35, 15},   {74, 74, 15},   {97, 97, 15},   {104, 104, 15},
    {116, 118, 15}, {120, 121, 15}, {53, 53, 18},   {85, 86, 18},   {3, 18, 10},    {55, 55, 10},
    {152, 152, 12}, {72, 72, 9},    {23, 23, 16},   {26, 26, 16},   {87, 87, 16},   {105, 105, 16},
    {151, 151, 16}, {153, 153, 16}, {28, 32, 5},    {157, 157, 13}, {83, 83, 4},    {79, 79, 3},
};

}  // namespace

// Returns the whole table by value, so the caller gets its own 161 rows and the constant stays
// untouched. The copy is cheap in text: names and layout identifiers are views of string literals,
// which live as long as the program, so they stay valid in every copy. StartUpOptions stores the
// result in OptionsState before anything looks up a language.
LanguageTable BuildLanguageTable() {
    return Languages;
}

// Works like BuildLanguageTable: the caller owns the copied rows, and the names in them remain
// views of literals. Rows keep their positions, which lets a saved Charset number index the copy
// directly.
CharsetTable BuildCharsetTable() {
    return Charsets;
}

// Compares full 16-bit identifiers, so variants of one language stay apart: 0x0407 finds German
// Standard in row 65 and 0x0807 finds German Swiss in row 66. There is no fallback from an
// unlisted variant to a related one. The caller has to strip higher bits first, as
// DetectNativeLanguage does.
std::int32_t LanguageRowOfLcid(const LanguageTable& table, std::uint16_t lcid) {
    // The direction decides which row wins when an identifier occurs twice. 0x0422 stands in rows
    // 151 and 153; counting down meets 153 first and returns it, where counting up would return
    // 151. The loop stops at row 1 because row 0 is the empty entry, not a language that can be
    // found.
    for (std::int32_t row = LanguageRows; row >= 1; --row)
        if (table[static_cast<std::size_t>(row)].LanguageLcid == lcid) return row;
    // Row 0 exists in the table, so a caller can use this result as an index without checking it.
    // It leads to an empty name and no layouts.
    return 0;
}

// Takes only the row number and never looks at the language table, so the ranges must be kept in
// step with the table by hand. Any number is accepted: one outside the table, negative ones
// included, lies in no range and gets the same answer as a language without an entry.
std::uint8_t CharsetForLanguage(std::int32_t languageRow) {
    // A linear search is enough for this short list. Row 34 fails the ranges {2, 2} and {25, 25},
    // then falls within 33 to 35 and returns 15, the East European set.
    for (const auto& entry : LanguageCharsets)
        if (languageRow >= entry.firstRow && languageRow <= entry.lastRow) return entry.charsetRow;
    // Row 65, German Standard, ends up here and is drawn with the ANSI set, as is the empty row 0.
    return 0;
}

// Writes just two fields of the settings; the layout and font choices stay as they were.
// StartUpOptions calls it before reading the settings file, so the detected language and character
// set are what remains when no file can be read.
void DetectNativeLanguage(Settings& settings, const LanguageTable& table) {
    // A Windows locale identifier keeps the language in its low 16 bits and the sort order above
    // them. The table lists only the language part, so the rest is masked off: 0x00010407, German
    // with phone-book sorting, becomes 0x0407 and is found in row 65. Unmasked, it would match no
    // row.
    auto lcid = static_cast<std::uint16_t>(locale_id::systemDefaultLcid() & 0xFFFF);
    // The table passed in is the one searched, so it has to be filled already; a table of empty
    // rows would give 0 for any real system language.
    settings.NativeLanguage = LanguageRowOfLcid(table, lcid);
    // Must follow the line above, since it reads the row just stored. A system set to Russian
    // gives 0x0419, then language row 105, then character-set row 16.
    settings.Charset = CharsetForLanguage(settings.NativeLanguage);
}

}  // namespace options

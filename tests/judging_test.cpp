/*
 * Table-driven checks of the rules that decide whether a test answer counts as right, from
 * forgiving to strict. A typed answer is normalised and compared with up to three accepted ones, a
 * listening answer must be identical, and a native answer may differ only in the case of Latin
 * letters. Each row is checked with EXPECT, so one failing row does not hide the rest.
 */
#include "parlomat/testruns/rules/judging.h"

#include <gtest/gtest.h>

namespace testruns {
namespace {

TEST(Judging, NormalisingRaisesLatinLettersAndDropsUpToThreeTrailingMarks) {
    // At most three trailing marks go, so "cat...." keeps one dot, and a space counts as a mark:
    // "x! ?" loses all three. Marks at the front or inside stay. The characters just outside a-z
    // and A-Z, such as ` and {, guard the ends of the range, and bytes above 127 pass through
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"cat", "CAT"},         {"Cat.", "CAT"},     {"cat...", "CAT"},    {"cat....", "CAT."},
        {" cat", " CAT"},       {"c at", "C AT"},    {"cat-", "CAT-"},     {"c.a,t", "C.A,T"},
        {"", ""},               {"...", ""},         {"....", "."},        {"x! ?", "X"},
        {"x ", "X"},            {"x.", "X"},         {"x,", "X"},          {"x?", "X"},
        {"x/", "X"},            {"x\"", "X"},        {"x:", "X"},          {"x;", "X"},
        {"x'", "X"},            {"x!", "X"},         {"x)", "X)"},         {"x\\", "X\\"},
        {"x*", "X*"},           {"r2d2", "R2D2"},    {"`az{", "`AZ{"},     {"@[", "@["},
        {"caf\xE9", "CAF\xE9"}, {"\xE0\xFF", "\xE0\xFF"},
    };
    for (auto [answer, normal] : cases) EXPECT_EQ(NormaliseAnswer(answer), normal) << '"' << answer << '"';
}

struct AnswerCase {
    const char* typed;
    const char* answer1;
    const char* answer2;
    const char* answer3;
    bool correct;
};

TEST(Judging, TypedAnswerMatchesAnyAcceptedAnswerOnceNormalised) {
    // An empty slot accepts an empty answer only when all three are empty: "" fails against {"",
    // "Dog", ""}. An answer of "..." is not an empty slot, though it normalises to nothing, so ""
    // matches it.
    const AnswerCase cases[] = {
        {"cat", "Cat", "", "", true},        {"CAT", "Cat", "", "", true},
        {"cat.", "Cat", "", "", true},       {"cat...", "Cat", "", "", true},
        {"cat....", "Cat", "", "", false},   {" cat", "Cat", "", "", false},
        {"c at", "Cat", "", "", false},      {"cat-", "Cat", "", "", false},
        {"", "Cat", "", "", false},          {"cat", "Cat?", "", "", true},
        {"dog", "Dog", "", "", true},        {"dog.", "Dog", "", "", true},
        {"kitten", "Cat", "Kitten", "", true}, {"puss", "Cat", "", "Puss.", true},
        {"dog", "", "", "Dog", true},        {"", "", "Dog", "", false},
        {"", "", "", "", true},              {"cat", "", "", "", false},
        {".", "", "", "", true},             {"", "...", "", "", true},
        {"caf\xE9", "CAF\xE9", "", "", true}, {"caf\xE9", "CAF\xC9", "", "", false},
        {"cats", "Cat", "", "", false},      {"ca", "Cat", "", "", false},
    };
    for (const AnswerCase& c : cases)
        EXPECT_EQ(CompareAnswers(c.typed, c.answer1, c.answer2, c.answer3), c.correct)
            << '"' << c.typed << "\" for \"" << c.answer1 << "\", \"" << c.answer2 << "\", \"" << c.answer3 << '"';
}

struct ExactCase {
    const char* typed;
    const char* word;
    bool correct;
};

TEST(Judging, ListeningAnswerMustBeTheWordExactly) {
    // Nothing is normalised here: a different case, a final dot or a leading space each makes the
    // answer wrong.
    const ExactCase cases[] = {
        {"Dog", "Dog", true},  {"dog", "Dog", false}, {"Dog.", "Dog", false}, {" Dog", "Dog", false},
        {"", "", true},        {"", "Dog", false},    {"Dog", "", false},      {"Do", "Dog", false},
    };
    for (const ExactCase& c : cases) EXPECT_EQ(CompareExact(c.typed, c.word), c.correct) << '"' << c.typed << '"';
}

struct NativeCase {
    std::u16string typed;
    std::u16string expected;
    bool correct;
};

TEST(Judging, NativeAnswerIgnoresOnlyTheCaseOfLatinLetters) {
    // Only a-z and A-Z fold, so "żółW" matches "żółw" while "Ż" and "ż" stay different. No marks
    // or spaces are dropped.
    const NativeCase cases[] = {
        {u"kot", u"KOT", true},    {u"Kot", u"kot", true},     {u"żółw", u"ŻółW", false},
        {u"żółW", u"żółw", true},  {u"кот", u"Кот", false},    {u"кот", u"кот", true},
        {u"été", u"Été", false},   {u"éTé", u"été", true},     {u"kot.", u"kot", false},
        {u"kot ", u"kot", false},  {u" kot", u"kot", false},   {u"", u"", true},
        {u"", u"kot", false},      {u"kot", u"", false},       {u"straße", u"STRASSE", false},
        {u"猫", u"猫", true},      {u"a😀", u"A😀", true},
    };
    for (const NativeCase& c : cases)
        EXPECT_EQ(CompareNative(c.typed, c.expected), c.correct)
            << c.typed.size() << " units typed, " << c.expected.size() << " expected";
}

}  // namespace
}  // namespace testruns

// The table of screens: every screen of the program has its rows, and each test kind tries its
// stages in its own order, which decides what a key does when a handler changes the stage.
#include "parlomat/shell/screen_table.h"
#include "parlomat/testruns/screens/kinds.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <span>
#include <vector>

using namespace ui;

namespace {

std::vector<int> stagesOf(int mode) {
    std::vector<int> stages;
    for (const ScreenRow& row : shell::ScreenTable())
        if (row.mode == mode) stages.push_back(row.stage);
    return stages;
}

TEST(ScreenTable, TheMenuComesFirstForEveryMode) {
    const ScreenRow& first = shell::ScreenTable().front();
    EXPECT_EQ(first.mode, AnyMode);
    EXPECT_EQ(first.stage, StageMenu);
    for (int mode : {ModeHelp, ModeEnglishEnglish, ModeListening, ModeCreateFile, ModeOptions, ModeExit})
        EXPECT_EQ(shell::screenRow(mode, StageMenu), &first) << mode;
}

// The subsystems' lists join into one table in which no two rows serve the same pair, so that no
// key reaches two handlers of one screen.
TEST(ScreenTable, EachPairHasOneRow) {
    std::span<const ScreenRow> rows = shell::ScreenTable();
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_FALSE(rows[i].mode == rows[j].mode && rows[i].stage == rows[j].stage)
                << "rows " << i << " and " << j << ": " << rows[i].mode << "/" << rows[i].stage;
}

TEST(ScreenTable, EachTestKindTriesItsStagesInItsOwnOrder) {
    struct Case {
        int mode;
        std::vector<int> stages;
    };
    const Case cases[] = {
        {ModeEnglishEnglish,
         {StageOpen, StageRun, StageCorrect, StageMistake, StageFinished, StageLoadError, StageProgress}},
        {ModeNativeEnglish,
         {StageOpen, StageFinished, StageRun, StageCorrect, StageMistake, StageLoadError, StageProgress}},
        {ModeListening, {StageOpen, StageRun, StageCorrect, StageMistake, StageLoadError, StageFinished, StageProgress}},
        {ModeEnglishNative,
         {StageOpen, StageFinished, StageRun, StageCorrect, StageMistake, StageLoadError, StageProgress}},
    };
    for (const Case& c : cases) EXPECT_EQ(stagesOf(c.mode), c.stages) << "mode " << c.mode;
}

TEST(ScreenTable, EveryScreenHasItsHandlerAndPainter) {
    struct Case {
        int mode, stage;
        bool handler, painter;
    };
    const Case cases[] = {
        {ModeHelp, StageOpen, true, true},
        {ModeEnglishEnglish, StageOpen, true, false},  // the browser draws itself
        {ModeNativeEnglish, StageOpen, true, false},
        {ModeListening, StageOpen, true, false},
        {ModeEnglishNative, StageOpen, true, false},
        {ModeEnglishEnglish, StageRun, true, true},
        {ModeListening, StageMistake, true, true},
        {ModeNativeEnglish, StageFinished, true, true},
        {ModeEnglishNative, StageLoadError, true, true},
        {ModeCreateFile, StageOpen, true, true},
        {ModeCreateFile, StageRun, true, true},
        {ModeCreateFile, StageEdit, true, true},
        {ModeOptions, StageOpen, true, true},
        {ModeBlindQuestion, StageOpen, true, true},
        {ModeLanguageChoice, StageOpen, true, true},
        {ModeLanguageIntro, StageOpen, true, true},  // a key stops its instructions, or passes by
    };
    for (const Case& c : cases) {
        const ScreenRow* row = shell::screenRow(c.mode, c.stage);
        ASSERT_NE(row, nullptr) << c.mode << "/" << c.stage;
        EXPECT_EQ(row->key != nullptr, c.handler) << c.mode << "/" << c.stage;
        EXPECT_EQ(row->paint != nullptr, c.painter) << c.mode << "/" << c.stage;
    }
    EXPECT_EQ(shell::screenRow(ModeExit, StageOpen), nullptr);
}

// Each kind's record is found by its own mode, and a mode that is no test kind is refused rather
// than answered with another kind's record.
TEST(TestKinds, EachKindHasItsRecordAndOtherModesHaveNone) {
    for (int mode : {ModeEnglishEnglish, ModeNativeEnglish, ModeListening, ModeEnglishNative})
        EXPECT_EQ(testruns::testKind(mode).menu.mode, mode);
    EXPECT_EQ(testruns::testKind(ModeListening).backToMenu, "Main menu, Listening to english words ");
    for (int mode : {int{ModeHelp}, 5, int{ModeCreateFile}, int{ModeOptions}, int{ModeExit}, int{ModeBlindQuestion}, -1})
        EXPECT_THROW(testruns::testKind(mode), std::out_of_range) << mode;
}

}  // namespace

// The shell's rules that need no running program: menu moves and openers, text fitting, page sizes, the
// tick of each screen and the language chooser's moves.
#include "parlomat/shell/first_run.h"
#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/size_rules.h"
#include "parlomat/shell/stale_temporaries.h"
#include "parlomat/shell/timers.h"
#include "platform/keymap.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace keymap;
using namespace shell;

namespace {

TEST(ShellRules, MenuMovesStepOverFiveAndStopAtTheEnds) {
    // The menu's entries run from 0 to 8 without a 5, so 6 goes up to 4 and 4 goes down to 6. At 0
    // and 8 a move stays where it is instead of wrapping round.
    const std::pair<int, int> ups[] = {{0, 0}, {1, 0}, {4, 3}, {6, 4}, {8, 7}};
    for (auto [from, to] : ups) EXPECT_EQ(menuUp(from), to) << from;
    const std::pair<int, int> downs[] = {{0, 1}, {3, 4}, {4, 6}, {7, 8}, {8, 8}};
    for (auto [from, to] : downs) EXPECT_EQ(menuDown(from), to) << from;
}

// Enter and a click on an entry both open its screen through the entry's own opener.
TEST(ShellRules, EveryMenuEntryHasItsOwnOpener) {
    // Walks the menu with menuDown itself. As menuDown stays put at the last entry, the loop needs
    // the break to end, and it comes after the checks so that the exit entry is tested too.
    for (int mode = ui::ModeHelp;; mode = menuDown(mode)) {
        EXPECT_EQ(menuEntry(mode).mode, mode);
        EXPECT_NE(menuEntry(mode).open, nullptr) << mode;
        if (mode == ui::ModeExit) break;
    }
}

// FitChars gives 0 when the whole text fits, and otherwise the position, counted from 1, of the
// first character that does not. If three characters fit, the result is 4, so callers must take
// one less for the part to draw.
TEST(ShellRules, FitCharsEdgeCases) {
    canvas::Bitmap bitmap = canvas::makeBitmap(800, 100);
    canvas::Bitmap strip = canvas::makeBitmap(800, 100);
    bitmap.canvas.font.name = "times new roman";
    canvas::setSize(bitmap.canvas.font, 32);
    const std::string text = "A sentence to fit";
    int whole = canvas::textWidth(bitmap, std::string_view(text));
    EXPECT_EQ(FitChars(bitmap, "", 10), 0);
    EXPECT_EQ(FitChars(bitmap, text, whole), 0);  // an exact fit
    EXPECT_EQ(FitChars(bitmap, "W", 1), 1);       // even the first character is too wide
    // Otherwise: the first character that no longer fits, as shortening one at a time finds it.
    for (int width : {5, 40, whole / 2, whole - 1}) {
        // Finds the same answer the slow way, by cutting one character at a time until the rest
        // fits.
        std::size_t prefix = text.size();
        while (prefix > 0 && canvas::textWidth(bitmap, std::string_view(text).substr(0, prefix)) > width) --prefix;
        EXPECT_EQ(FitChars(bitmap, text, width), static_cast<int>(prefix) + 1) << width;
    }
    std::u16string wide(300, u'ж');  // no limit on the length
    int wideFit = FitCharsWide(strip, wide, 500);
    // The two checks after this one close in on the answer from both sides: one character less
    // fits in 500, the full number does not. A result above 1 makes sure that the shorter part is
    // not empty.
    EXPECT_GT(wideFit, 1);
    EXPECT_LE(canvas::textWidth(strip, std::u16string_view(wide).substr(0, wideFit - 1)), 500);
    EXPECT_GT(canvas::textWidth(strip, std::u16string_view(wide).substr(0, wideFit)), 500);
    EXPECT_EQ(FitCharsWide(strip, u"", 5), 0);
}

TEST(ShellRules, BrowserRowsFollowTheHeight) {
    // Each limit is tested on both sides: up to 768 there are 24 rows, from 769 to 1023 there are
    // 30, and from 1024 on 40.
    const std::pair<int, int> cases[] = {{700, 24}, {768, 24}, {769, 30}, {1023, 30}, {1024, 40}, {2000, 40}};
    for (auto [height, rows] : cases) EXPECT_EQ(browserRowsFor(height), rows) << height;
}

TEST(ShellRules, TicksTellWhichKindOfScreenWaits) {
    struct Case {
        int mode, stage;
        bool blind;
        int tick;
    };
    // A tick of 0 means silence. The blind question and the language introduction tick even with
    // blind mode off. For a new file the browsing tick lasts through StageRun and turns into the
    // answering one in StageEdit, while an exercise already has the answering tick in StageRun.
    const Case cases[] = {
        {ModeHelp, StageMenu, true, sound::SfxTickPrompt},     {ModeHelp, StageMenu, false, 0},
        {ModeBlindQuestion, StageOpen, false, sound::SfxTickPrompt},
        {ModeLanguageIntro, StageOpen, false, sound::SfxTickPrompt},
        {ModeListening, StageOpen, true, sound::SfxTickBrowse}, {ModeListening, StageOpen, false, 0},
        {ModeCreateFile, StageOpen, true, sound::SfxTickBrowse}, {ModeCreateFile, StageRun, true, sound::SfxTickBrowse},
        {ModeEnglishEnglish, StageRun, true, sound::SfxTickAnswer}, {ModeCreateFile, StageEdit, true, sound::SfxTickAnswer},
        {ModeEnglishEnglish, StageCorrect, true, 0},           {ModeHelp, StageOpen, true, 0},
        {ModeOptions, StageOpen, true, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(tickSound(c.mode, c.stage, c.blind), c.tick) << c.mode << "/" << c.stage;
}

TEST(ShellRules, LanguageChooserMovesWithinTheTable) {
    // Rows go from 1 to 160 and a page is ten rows: 155 plus 10 stops at 160, and 5 less 10 stops
    // at 1. From 0 a step down gives the first row, and a key that is no move leaves the row
    // alone.
    const std::tuple<int, int, int> cases[] = {
        {155, VK_NEXT, 160}, {5, VK_PRIOR, 1}, {1, VK_LEFT, 1}, {1, VK_UP, 1}, {160, VK_RIGHT, 160},
        {160, VK_DOWN, 160}, {50, VK_NEXT, 60}, {50, VK_PRIOR, 40}, {0, VK_DOWN, 1}, {7, 'A', 7},
    };
    for (auto [from, key, to] : cases) EXPECT_EQ(languageAfterKey(from, key), to) << from << " key " << key;
}

}  // namespace

TEST(ShellRules, StaleTemporariesAreOnlyThoseOfOurSaves) {
    // A stale name has a leading dot, then "pm-new-", "pm.ini." or a file name with one of the
    // program's extensions in either case, then exactly six letters or digits. A name made of the
    // extension alone does not count. A rule any looser would take hidden files of the user, such
    // as ".bashrc.backup", for leftovers.
    const std::pair<const char*, bool> rows[] = {
        {".pm-new-aB3dE9", true},     {".pm.ini.Xy12Zz", true},        {".One.edr.abcdef", true},
        {".a b.NTD.000000", true},    {".x.lew.ABCDEF", true},         {".pm-new-aB3dE", false},
        {".pm-new-aB3dE9x", false},   {".pm.ini.Xy12Z", false},        {".pm.ini.Xy12Z!", false},
        {".bashrc.backup", false},    {".notes.txt.abcdef", false},    {"One.edr.abcdef", false},
        {".setup.ini.abcdef", false}, {"..end.abcdef", false},         {".end.abcdef", false},
        {"pm.ini", false},            {"", false},
    };
    for (const auto& [name, stale] : rows) EXPECT_EQ(IsStaleTemporary(name), stale) << name;
}

// Every screen of the program drawn at the two window sizes a sighted helper meets most, with
// the longest texts each can hold, while the drawing layer records where each text's ink lies:
// no two texts may overlap, none may run off the window or the picture it was drawn in, and none
// may be half hidden under a shape drawn after it.
#include "parlomat/testfiles/screens/browser_screen.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "parlomat/ui/drawing.h"
#include "parlomat/ui/fitted_text.h"
#include "platform/ink_record.h"
#include "tests/support/shell_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

using namespace ui;
using testing_support::ShellRun;

namespace {

// A file name of Polish words, as a Polish user names files: UTF-8 on disk.
const std::string PolishTitle = "\xC5\xBB\xC3\xB3\xC5\x82w_s\xC5\x82\xC3\xB3wka_na_ka\xC5\xBC"
                                "dy_dzie\xC5\x84_tygodnia_i_miesi\xC4\x85""ca";

// Cuts at an exact number of bytes, in mid-word if need be: the 13 bytes of LongEntry's words are
// repeated four times to 52 and cut to 50. The words must not be empty, or the loop would never
// end, and should be ASCII, since the cut could split a longer character.
std::string repeated(std::string_view words, std::size_t length) {
    std::string text;
    while (text.size() < length) text += words;
    return text.substr(0, length);
}

const std::string LongQuestion = repeated("Which wide word would you write here? ", 255);
const std::string LongAnswer = repeated("Wmwmwm answer ", 255);
const std::string LongEntry = repeated("MWMWMW wmwmw ", 50);
// A native text of the most units a field holds, 50.
const std::u16string LongNative =
    u"\u017B\u00F3\u0142w \u017C\u00F3\u0142ty \u015Bwi\u0119tuje \u017Cyczliwie \u0142\u0105k\u0119 "
    u"W\u017B\u00F3\u0142w \u017C\u00F3\u0142ty \u015Bwi";

// One check's view of the form: the screen's state is set here, then the screen painted.
struct Scene {
    // Both members are references, so the ShellRun must outlive the scene. Apart from the form,
    // the run supplies the folder into which browserScreen saves its file.
    ShellRun& run;
    TForm1& form;
};

// Shared by the test and editor screens. Only record 1 gets texts, although the counts say 99 to
// make the numbers wide, so callers must show record 1 or the description.
void fillRecord(TForm1& form) {
    auto& file = form.TestFile;
    // One form passes through all the screen cases, so the file is emptied before it is filled
    // again.
    testfiles::ResetTestFile(file);
    file.Description = repeated("A long description of a test of many words. ", 255);
    file.RecordCount = 99;
    file.Questions[1] = LongQuestion;
    file.NativeQuestions[1] = LongNative;
    // Answers are indexed by answer number first and by record second, both from 1.
    for (int answer = 1; answer <= 3; ++answer) file.Answers[static_cast<std::size_t>(answer)][1] = LongAnswer;
    file.MistakenRecords = 99;
    file.DurationMinutes = 1000;
    form.run.CurrentRecord = 1;
    form.run.File.Title = PolishTitle;
    form.run.File.HeaderDescription = file.Description;
    form.run.File.HeaderRecordCount = 99;
}

void testScreen(Scene& scene, int mode, int stage) {
    TForm1& form = scene.form;
    fillRecord(form);
    // Must follow fillRecord, which gives the record a question for whatever mode is shown.
    if (mode == ModeListening) form.TestFile.Questions[1].clear();  // a listening file holds only its words
    form.ScreenMode = mode;
    form.ScreenStage = stage;
    form.run.EntryBuffer = LongEntry;
    form.run.NativeEntry = LongNative;
    form.run.ReviewFocus = 2;
    // Both cursors stand deep inside their texts, 40 in an entry of 50 and 200 in an answer of
    // 255, so the review is painted with text on either side of them.
    form.run.EnteredCursor = 40;
    form.run.CorrectCursor = 200;
    form.CaretPhase = true;
}

// Record 0 stands for the file's description and record 1 for the one record that fillRecord
// fills.
void editorScreen(Scene& scene, int kind, int record, int field) {
    TForm1& form = scene.form;
    fillRecord(form);
    form.ScreenMode = ModeCreateFile;
    form.ScreenStage = StageEdit;
    form.wizard.NewFileKind = kind;
    // The name is 49 characters before its ending, the same length as the name entry screen is
    // given.
    form.wizard.NewFileName = repeated("Wmwmwmwmwm", 49) + ".end";
    form.editorCursor.CurrentRecord = record;
    form.editorCursor.CurrentField = field;
    form.CaretPhase = true;
}

// The options with the longest value of every row this machine has.
void optionsScreen(Scene& scene, int row) {
    // The choices depend on the voices, languages and fonts found at run time, so the longest of
    // each is searched for here. Length means the size of the string, not its width in pixels.
    TForm1& form = scene.form;
    auto& state = form.options;
    form.ScreenMode = ModeOptions;
    form.ScreenStage = StageOpen;
    state.CursorRow = row;
    const auto& names = form.speech.VoiceNames;
    // With no voices the range still holds one entry, so the iterator can be dereferenced below.
    auto longestVoice = std::max_element(names.begin(), names.begin() + std::max(form.speech.VoiceCount, 1),
                                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
    // Each slot takes the index together with the name, so the two agree.
    for (auto* slot : {&form.speech.EnglishVoice1, &form.speech.EnglishVoice2, &form.speech.NativeVoice})
        *slot = {static_cast<int>(longestVoice - names.begin()), *longestVoice};
    // The search leaves out entry 0. Among languages with equally many layouts, the one with the
    // longer name wins.
    auto mostLayouts = std::max_element(state.languages.begin() + 1, state.languages.end(), [](const auto& a, const auto& b) {
        return a.LayoutCount < b.LayoutCount || (a.LayoutCount == b.LayoutCount && a.LanguageName.size() < b.LanguageName.size());
    });
    state.settings.NativeLanguage = static_cast<int>(mostLayouts - state.languages.begin());
    // Layouts are numbered from 0, so the last of four is 3.
    state.settings.KeyboardLayout = static_cast<std::uint8_t>(mostLayouts->LayoutCount - 1);
    auto longestFont = std::max_element(state.Fonts.begin(), state.Fonts.end(),
                                        [](const auto& a, const auto& b) { return a.size() < b.size(); });
    // The setting is a single byte: a longest font at position 300 is replaced by font 255, where
    // a plain cast would wrap to 44.
    state.settings.NativeFontIndex = static_cast<std::uint8_t>(std::min<long>(longestFont - state.Fonts.begin(), 255));
    auto longestCharset = std::max_element(state.charsets.begin(), state.charsets.end(), [](const auto& a, const auto& b) {
        return a.CharsetName.size() < b.CharsetName.size();
    });
    state.settings.Charset = static_cast<std::uint8_t>(longestCharset - state.charsets.begin());
}

// First in the list, and as long as a name may be.
const std::string LongFileName = "A" + PolishTitle + "_" + repeated("Wmwmwm_", 120) + ".end";

// The browser lists files from disk, so a real test file is saved before the browser is opened.
// The file stays in the run's folder for the cases that follow.
void browserScreen(Scene& scene) {
    TForm1& form = scene.form;
    testfiles::TestFile file;
    file.Description = repeated("A long description of a test of many words. ", 255);
    file.RecordCount = 99;
    for (int r = 1; r <= 99; ++r) {
        file.Questions[static_cast<std::size_t>(r)] = "Question";
        file.Answers[1][static_cast<std::size_t>(r)] = "answer";
    }
    // A failed ASSERT leaves only this function, not the test that called it, and it compiles only
    // because the function returns void.
    ASSERT_TRUE(testfiles::SaveEndFile(scene.run.folder.path / "program" / LongFileName, file).ok());
    form.ScreenMode = ModeEnglishEnglish;
    form.ScreenStage = StageMenu;
    // Drops the positions kept from earlier browsing, so that none of them draws the list away
    // from the long name at its top.
    form.browser.BrowsePositions = {};
    testfiles::OpenBrowser(form);
}

struct ScreenCase {
    std::string name;
    // Only sets up the state; the painting and the checks are done by the test that runs the case.
    std::function<void(Scene&)> show;
    std::string shows = {};  // a text the screen must draw whole, in UTF-8
};

// The cases run in this order on one form, and what a case does not set keeps its value from those
// before it. Each therefore sets its own mode and stage, directly or through a helper. The lambdas
// capture loop variables by value because they are called long after the loops have ended.
std::vector<ScreenCase> screenCases() {
    std::vector<ScreenCase> cases;
    auto add = [&](std::string name, std::function<void(Scene&)> show, std::string shows = {}) {
        cases.push_back({std::move(name), show, std::move(shows)});
    };
    add("main menu", [](Scene& s) {
        s.form.ScreenMode = ModeEnglishEnglish;
        s.form.ScreenStage = StageMenu;
    });
    for (int page = 0; page <= 7; ++page)
        add("help page " + std::to_string(page), [page](Scene& s) {
            s.form.options.settings.BlindMode = true;
            s.form.ScreenMode = ModeHelp;
            s.form.ScreenStage = StageOpen;
            s.form.help.Page = page;
        });
    for (int mode : {ModeEnglishEnglish, ModeNativeEnglish, ModeListening, ModeEnglishNative}) {
        // These stages must draw the Polish title unshortened, as a text of its own.
        for (int stage : {StageRun, StageCorrect, StageMistake})
            add("test kind " + std::to_string(mode) + " stage " + std::to_string(stage),
                [mode, stage](Scene& s) { testScreen(s, mode, stage); }, PolishTitle);
        // Here the title is part of a longer text, and the whole of that text must be found in one
        // piece.
        add("summary of kind " + std::to_string(mode), [mode](Scene& s) { testScreen(s, mode, StageFinished); },
            "Summary of the test: " + PolishTitle);
        add("load error of kind " + std::to_string(mode), [mode](Scene& s) { testScreen(s, mode, StageLoadError); });
    }
    for (int row : {1, 2, 4, 6, 7, 8})
        add("options on row " + std::to_string(row), [row](Scene& s) { optionsScreen(s, row); });
    for (int kind = 1; kind <= 3; ++kind) {
        add("editor " + std::to_string(kind) + " description", [kind](Scene& s) { editorScreen(s, kind, 0, 0); });
        // Kind 3 has only field 0, the other two have fields 0 to 3, which makes nine field
        // screens in all.
        for (int field = 0; field <= (kind == 3 ? 0 : 3); ++field)
            add("editor " + std::to_string(kind) + " field " + std::to_string(field),
                [kind, field](Scene& s) { editorScreen(s, kind, 1, field); });
        add("kind chooser " + std::to_string(kind), [kind](Scene& s) {
            s.form.ScreenMode = ModeCreateFile;
            s.form.ScreenStage = StageOpen;
            s.form.wizard.NewFileKind = kind;
        });
    }
    for (int error = 0; error <= 3; ++error)
        add("name entry " + std::to_string(error), [error](Scene& s) {
            s.form.ScreenMode = ModeCreateFile;
            s.form.ScreenStage = StageRun;
            s.form.wizard.NameEntryError = error;
            s.form.wizard.NewFileName = repeated("Wmwmwmwmwm", 49);
            s.form.CaretPhase = true;
        });
    add("browser with a long name", browserScreen, LongFileName);
    add("progress page with a long name and large counts", [](Scene& s) {
        s.form.ScreenMode = ModeEnglishEnglish;
        s.form.ScreenStage = StageProgress;
        auto& page = s.form.progress.Page;
        // The counts are as wide as the page is expected to meet, 100000 among them, next to a
        // name that is itself too long for an ordinary line.
        page = {PolishTitle + "_" + repeated("Wmwmwm_", 30) + ".end", {99, 99, 99, 99, 100000, 100}, {}, 20800};
        for (auto& day : page.Days) day = {1000, 999};
    });
    add("blind-mode question", [](Scene& s) {
        s.form.ScreenMode = ModeBlindQuestion;
        s.form.ScreenStage = StageOpen;
    });
    for (int mode : {ModeLanguageChoice, ModeLanguageIntro})
        add("language chooser " + std::to_string(mode), [mode](Scene& s) {
            s.form.ScreenMode = mode;
            s.form.ScreenStage = StageOpen;
            // Set explicitly, because the options cases earlier in the list leave their own choice
            // of language behind.
            s.form.options.settings.NativeLanguage = 1;
        });
    return cases;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

// A shadow, or a highlight drawn over its own row, is the same text a few pixels away.
bool sameText(const canvas::InkRecord& a, const canvas::InkRecord& b) {
    // A highlight may cover only the start of a row, so it is enough that one text begins with the
    // other. rfind with position 0 tests just that. Both corners must also lie within 12 pixels on
    // each axis; at 13 the two are compared as separate texts.
    std::string x = trimmed(a.text), y = trimmed(b.text);
    bool prefix = x.rfind(y, 0) == 0 || y.rfind(x, 0) == 0;
    return prefix && std::abs(a.ink.left - b.ink.left) <= 12 && std::abs(a.ink.top - b.ink.top) <= 12;
}

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at 100 and
// another starting at 100 are fine.
bool overlap(const canvas::Rect& a, const canvas::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Shortens the text to 40 bytes for the failure message only; the checks work on the full text.
std::string describe(const canvas::InkRecord& record) {
    std::ostringstream out;
    out << '"' << record.text.substr(0, 40) << (record.text.size() > 40 ? "...\"" : "\"") << " (" << record.ink.left
        << "," << record.ink.top << ")-(" << record.ink.right << "," << record.ink.bottom << ")";
    return out.str();
}

// Each text once: its shadows and highlights joined to it.
std::vector<canvas::InkRecord> distinctTexts(const std::vector<canvas::InkRecord>& records) {
    std::vector<canvas::InkRecord> texts;
    for (const auto& record : records) {
        // The first record of a text stands for its group and keeps its own ink rectangle. Later
        // ones that match it add no entry.
        auto same = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return sameText(t, record); });
        if (same == texts.end()) {
            texts.push_back(record);
            continue;
        }
        // The flags are joined, so a shadow that is cut or covered is reported even when the text
        // itself is whole.
        same->cut = same->cut || record.cut;
        same->covered = same->covered || record.covered;
    }
    return texts;
}

std::vector<std::string> problemsOf(const std::vector<canvas::InkRecord>& records, int w, int h) {
    std::vector<std::string> problems;
    std::vector<canvas::InkRecord> texts = distinctTexts(records);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& text = texts[i];
        // Right and bottom are exclusive bounds, so ink that ends exactly at w or h is still
        // inside.
        bool outside = text.ink.left < 0 || text.ink.top < 0 || text.ink.right > w || text.ink.bottom > h;
        if (text.cut || outside) problems.push_back(describe(text) + " runs off its picture or the window");
        if (text.covered) problems.push_back(describe(text) + " is partly hidden under a shape drawn after it");
        // The review's red marker underlines a letter by design.
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (text.text != "_" && texts[j].text != "_" && overlap(text.ink, texts[j].ink))
                problems.push_back(describe(text) + " overlaps " + describe(texts[j]));
    }
    return problems;
}

// The parameter is the window's width and height.
class ScreensFit : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ScreensFit, NoTextOverlapsAnotherOrLeavesItsWindow) {
    // Switched on before the shell is built, so that nothing it draws goes unrecorded.
    canvas::recordInk(true);
    // Guards the hand-written literal: it is counted in UTF-16 units, and a shorter one would no
    // longer test a full field.
    ASSERT_EQ(LongNative.size(), 50u);
    auto [w, h] = GetParam();
    ShellRun run(testing_support::BlindSettings, w, h);
    Scene scene{run, *run.form};
    // The checks inside the loop do not stop the test, so one run reports the problems of all the
    // screens.
    for (const ScreenCase& screen : screenCases()) {
        screen.show(scene);
        ui::PaintScreen(*run.form);
        const auto& records = canvas::inkRecords(run.form->BackBuffer);
        for (const std::string& problem : problemsOf(records, w, h))
            ADD_FAILURE() << screen.name << " at " << w << " x " << h << ": " << problem;
        // Searches the raw records, before shadows are joined, for an exact match. A title that
        // was shortened or split into two texts would not be found.
        bool shown = screen.shows.empty() ||
                     std::any_of(records.begin(), records.end(), [&](const auto& r) { return r.text == screen.shows; });
        EXPECT_TRUE(shown) << screen.name << " does not show \"" << screen.shows << "\" as it is";
    }
}

INSTANTIATE_TEST_SUITE_P(TwoSizes, ScreensFit, ::testing::Values(std::pair{1280, 1024}, std::pair{1920, 1080}),
                         [](const auto& info) {
                             // GoogleTest needs unique test names made of letters and digits,
                             // hence 1280x1024 with a plain x.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// The fitting rule: the screen's size where the text fits, else the largest smaller one that does.
TEST(FittedText, KeepsTheSizeWhereTheTextFitsAndShrinksItToItsRoomWhereItDoesNot) {
    // The room gives the right and bottom edges in the bitmap's coordinates, not a width and
    // height. The text starts at x = 10, so a right edge of 200 leaves 190 pixels.
    struct Case {
        const char* name;
        std::string_view text;
        ui::Room room;
        bool smaller;
    };
    const Case cases[] = {
        {"fits", "Wide", {400, 200}, false},
        {"too wide", "A text much too wide for its room", {200, 200}, true},
        {"descender too low", "Hypergraph", {400, 40}, true},
        {"no room at all", "Wide", {10, 200}, true},
    };
    canvas::Bitmap bitmap = canvas::makeBitmap(400, 200);
    ui::useFont(bitmap, "times new roman", 30);
    for (const Case& c : cases) {
        ui::fitFont(bitmap, 10, 0, c.text, c.room);
        // The fitted size and the extent must both be read before setSize puts the font back to
        // 30. Putting it back gives the full size to compare with, and the next case starts from
        // it.
        double em = bitmap.canvas.font.emPixels;
        canvas::TextExtent extent = canvas::textExtent(bitmap, c.text);
        canvas::setSize(bitmap.canvas.font, 30);
        EXPECT_EQ(em < bitmap.canvas.font.emPixels, c.smaller) << c.name;
        // Even with no room the font keeps at least one pixel; it never shrinks to nothing.
        EXPECT_GE(em, 1.0) << c.name;
        // Leaves out the row whose right edge is 10, where the text starts: no size could fit
        // there, so only the lower limit above applies.
        if (c.room.right > 10 + 5) {
            EXPECT_LE(10 + extent.width, c.room.right) << c.name;
            EXPECT_LE(extent.inkBottom, c.room.bottom) << c.name;
            EXPECT_GT(em, bitmap.canvas.font.emPixels / 4) << c.name << ": no smaller than needed";
        }
    }
}

// The recorder itself: a text, its move to another bitmap, and shapes over it.
TEST(InkRecorder, FollowsTextsOntoOtherPicturesAndForgetsThosePaintedOver) {
    canvas::recordInk(true);
    canvas::Bitmap strip = canvas::makeBitmap(200, 50);
    strip.canvas.brush.style = canvas::BrushStyle::Clear;
    canvas::setHeight(strip.canvas.font, 30);
    canvas::textOut(strip, 10, 5, std::string_view("Wide"));
    // Starts 30 pixels from the right edge of a strip 200 wide, too near for the word at this
    // height, so its record is marked as cut.
    canvas::textOut(strip, 170, 5, std::string_view("Cut"));
    ASSERT_EQ(canvas::inkRecords(strip).size(), 2u);
    EXPECT_FALSE(canvas::inkRecords(strip)[0].cut);
    EXPECT_TRUE(canvas::inkRecords(strip)[1].cut);

    canvas::Bitmap screen = canvas::makeBitmap(400, 300);
    // The copied part ends at x = 100, so it takes "Wide" along and leaves "Cut", which starts at
    // 170. The ink moves by the target position, 100 across and 200 down.
    canvas::drawPart(screen, 100, 200, strip, {0, 0, 100, 50});
    ASSERT_EQ(canvas::inkRecords(screen).size(), 1u);
    // A copy, because the painting below changes the screen's records while the original position
    // is still needed.
    const canvas::InkRecord moved = canvas::inkRecords(screen)[0];
    canvas::Rect original = canvas::inkRecords(strip)[0].ink;
    EXPECT_EQ(moved.ink.left, original.left + 100);
    EXPECT_EQ(moved.ink.top, original.top + 200);
    EXPECT_EQ(moved.text, "Wide");

    screen.canvas.brush = {canvas::BrushStyle::Solid, canvas::clNavy};
    // Covers just the first three pixels of the ink: the text stays on record but is marked as
    // covered. The fill of the whole screen that follows removes it.
    canvas::fillRect(screen, {0, 0, moved.ink.left + 3, 300});
    ASSERT_EQ(canvas::inkRecords(screen).size(), 1u);
    EXPECT_TRUE(canvas::inkRecords(screen)[0].covered);
    canvas::fillRect(screen, {0, 0, 400, 300});
    EXPECT_TRUE(canvas::inkRecords(screen).empty());

    canvas::Bitmap page = canvas::makeBitmap(100, 100);
    canvas::textOut(page, 10, 10, std::string_view("Half"));
    // A page of 100 x 100 drawn into 200 x 200 doubles the ink's coordinates. The screen had no
    // records left, so the one found here comes from the page.
    canvas::stretchDraw(screen, {0, 0, 200, 200}, page);
    ASSERT_EQ(canvas::inkRecords(screen).size(), 1u);
    EXPECT_EQ(canvas::inkRecords(screen)[0].ink.left, 2 * canvas::inkRecords(page)[0].ink.left);
    // Recording is a global switch, so it is turned off again for whatever runs next in this
    // process.
    canvas::recordInk(false);
}

}  // namespace

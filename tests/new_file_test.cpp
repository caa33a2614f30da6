// Creating test files in this process: the kind chooser, the file-name entry and the three record
// editors on the real form, a headless window and the real voxhost; the files they write are read
// back byte for byte, the sounds they play are heard through SDL's disk audio driver.
#include "parlomat/editor/screens/memo_entry.h"
#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/shell/key_router.h"
#include "platform/dialogs.h"
#include "platform/keymap.h"
#include "tests/support/disk_audio.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/speech_journal.h"

#include "tests/support/colour_near.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace keymap;
using namespace ui;
using testing_support::fileContents;
using testing_support::ShellRun;
namespace fs = std::filesystem;

namespace {

// The form runs with blind mode on, voices 0 1 2, Polish with its first layout ("00000415"),
// charset row 15 (238) and the quick speech profile.

window::ShiftState withShift() {
    window::ShiftState shift;
    shift.shift = true;
    return shift;
}

// The key that types a character on a US keyboard.
std::pair<int, window::ShiftState> keyOf(char c) {
    // Virtual key codes of letters are the codes of the capitals, so 'c' becomes 'C' without
    // shift, and 'C' is the same key with shift. Digits are their own codes.
    if (c >= 'a' && c <= 'z') return {c - 'a' + 'A', {}};
    if (c >= 'A' && c <= 'Z') return {c, withShift()};
    if (c >= '0' && c <= '9') return {c, {}};
    switch (c) {
    case ' ': return {VK_SPACE, {}};
    case '.': return {VK_OEM_PERIOD, {}};
    case '/': return {VK_OEM_2, {}};
    case '\\': return {VK_OEM_5, {}};
    case '-': return {VK_OEM_MINUS, {}};
    // Key 0 means that no key is known for the character; type() fails the test on it.
    default: return {0, {}};
    }
}

// One effect made audible, every other one silent, while it lives.
struct EffectProbe {
    TForm1& form;
    // A copy of all the effect streams, put back by the destructor. It has to be taken before the
    // constructor's body clears them.
    sound::SoundStreams saved;
    testing_support::DiskAudio disk;
    EffectProbe(TForm1& f, int effect) : form(f), saved(f.SoundStreams) {
        // Streams 1 to 15 are emptied first and the asked one is filled afterwards, so a recorded
        // effect can only be that one.
        for (int n = 1; n <= 15; ++n) sound::stream(form.SoundStreams, n).clear();
        sound::stream(form.SoundStreams, effect) = testing_support::toneImage(700, 0.1);
    }
    // Restores the form's effects even when a failed assertion leaves the test early.
    ~EffectProbe() { form.SoundStreams = saved; }
    // Tells whether some sound was recorded since the probe was made, not which one. The wait
    // gives the playback time to reach the recording before it is examined.
    bool heard() {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return testing_support::soundStretch(disk.samples()).has_value();
    }
};

class NewFile : public testing_support::SharedShellSuite<testing_support::QuickBlindSettings> {
protected:

    void SetUp() override {
        // With this mode and stage Return opens the kind chooser. Blind mode and the kind are set
        // here too, because tests switch them and do not put them back.
        form.ScreenMode = ModeCreateFile;
        form.ScreenStage = StageMenu;
        form.options.settings.BlindMode = true;
        form.wizard.NewFileKind = 1;
    }
    void TearDown() override {
        // Escape is sent only when an editor is still open. It takes the normal way out, so it may
        // save a file of the name being edited.
        if (form.ScreenStage == StageEdit) press(VK_ESCAPE);
        // Runs whatever the stage is, so that a test which ends inside a native question does not
        // leave the entry open.
        editor::CloseNativeEntry(form);
    }

    // A key to the form, past the memo, its turn ending as the loop's does, with the asked picture.
    void press(int key, window::ShiftState shift = {}) {
        shell::FormKeyDown(form, key, shift);
        // Brings the picture up to date with the key, since the pixel checks read the screen right
        // after a press.
        ui::showAskedPicture(form);
    }
    // Uses the key table above, so only letters, digits and the few listed signs can be typed. A
    // failed assertion ends this helper only; the calling test runs on.
    void type(std::string_view text) {
        for (char c : text) {
            auto [key, shift] = keyOf(c);
            ASSERT_NE(key, 0) << c;
            press(key, shift);
        }
    }
    // A real key stroke through the window: to the memo while it has the focus.
    void stroke(int key, window::ShiftState shift = {}) {
        // Unlike press(), which calls the form directly, this lets the window decide who receives
        // the key. Text for the native question must come this way.
        run->press(key, shift);
    }
    // Opens the chooser and walks from whatever kind it stands on to the asked one. From 3 to 1
    // the first loop does nothing and the second presses Up twice.
    void openChooser(int kind) {
        form.ScreenStage = StageMenu;
        press(VK_RETURN);
        for (int k = form.wizard.NewFileKind; k < kind; ++k) press(VK_DOWN);
        for (int k = form.wizard.NewFileKind; k > kind; --k) press(VK_UP);
        ASSERT_EQ(form.wizard.NewFileKind, kind);
    }
    // Goes through chooser, name entry and acceptance. The name is given without an extension; the
    // chosen kind adds .end, .ntd or .lew.
    void openEditor(int kind, std::string_view name) {
        openChooser(kind);
        press(VK_RETURN);
        type(name);
        press(VK_RETURN);
        ASSERT_EQ(form.ScreenStage, StageEdit) << name;
    }
    std::string spoken() const { return run->lastSpoken(); }
    fs::path inFolder(std::string_view name) const { return fs::path(form.WorkFolder) / name; }
    // The last line gets its line end too, and an empty string gives a blank line, which is how an
    // empty answer is written in the expected files.
    static std::string crlf(std::initializer_list<std::string_view> lines) {
        std::string text;
        for (auto line : lines) text += std::string(line) + "\r\n";
        return text;
    }
    // White pixels of the picture in a band of rows.
    int whiteIn(int left, int top, int right, int bottom, canvas::Color colour = canvas::clWhite) const {
        // Counts the pixels within a tolerance of 20 of the colour. The right and bottom bounds
        // are not included.
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += testing_support::colourNear(canvas::pixel(run->screen(), x, y), colour, 20);
        return n;
    }
};

TEST_F(NewFile, TheKindChooserNamesEachKindAndItsPrompt) {
    openChooser(1);
    EXPECT_EQ(form.ScreenStage, StageOpen);
    // Each step starts from where the one before left the chooser, so the order matters. F1 and F2
    // only speak and do not move the choice.
    const std::pair<int, const char*> steps[] = {
        {VK_UP, "english english "},  // stays on the first kind
        {VK_DOWN, "Polish language and english "},
        {VK_F2, "Create a new Polish english file. "},
        {VK_DOWN, "listening english words "},
        {VK_DOWN, "listening english words "},  // stays on the last kind
        {VK_F2, "Create a new listening english words file. "},
        {VK_F1, "Create a new test file. Use arrows up and down to choose type of test and press enter for "
                "conformation. Native language can be changed in the options menu. "},
        {VK_UP, "Polish language and english "},
        {VK_RETURN, "Enter name for Polish english file. "},
    };
    for (const auto& [key, text] : steps) {
        press(key);
        EXPECT_EQ(spoken(), text) << key;
    }
    EXPECT_EQ(form.ScreenStage, StageRun);
    // The file name is typed in the English layout, although the native language is Polish.
    EXPECT_EQ(keyboard::activeLayout(form.keyboard), "00000409");
    press(VK_ESCAPE);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(spoken(), "Main menu. Create a new file. ");
    EXPECT_EQ(form.ScreenMode, ModeCreateFile);

    openChooser(3);
    press(VK_ESCAPE);
    // Leaving from the chooser and leaving from the name entry use slightly different sentences,
    // "Create new file" here and "Create a new file" above.
    EXPECT_EQ(spoken(), "Main menu. Create new file. ");
    EXPECT_EQ(form.ScreenStage, StageMenu);
}

TEST_F(NewFile, TheChosenKindIsDrawnInWhite) {
    for (int kind = 1; kind <= 3; ++kind) {
        openChooser(kind);
        // The band for row 1 is y 266 to 290. Exactly the chosen row may hold white pixels; the
        // two other rows must have none.
        for (int row = 1; row <= 3; ++row)  // below the descenders of the row above
            EXPECT_EQ(whiteIn(100, 200 + 50 * row + 16, 500, 200 + 50 * row + 40) > 0, row == kind) << kind << row;
        press(VK_ESCAPE);
    }
}

TEST_F(NewFile, AnEmptyNameIsRefusedAndTheNextKeyReturnsToTheMenu) {
    openChooser(1);
    press(VK_RETURN);
    // The first Return moved from the chooser to the name entry; this one submits the empty name.
    press(VK_RETURN);
    EXPECT_EQ(spoken(), "Empty file name. ");
    EXPECT_EQ(form.wizard.NameEntryError, editor::NameEmpty);
    EXPECT_EQ(form.ScreenStage, StageRun);
    EXPECT_GT(whiteIn(100, 100, 500, 145), 0);  // "File name empty !"
    EXPECT_EQ(whiteIn(100, 165, 500, 210), 0);  // no name line, no caret
    // After a refusal the next key is used up by going back to the menu; the letter is not typed
    // into a name.
    press('A');
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(spoken(), "Main menu. Create a new file. ");
    press(VK_RETURN);  // the menu opens the chooser again without the error
    EXPECT_EQ(form.wizard.NameEntryError, editor::NameAccepted);
    press(VK_ESCAPE);
}

TEST_F(NewFile, AnExistingFileOfTheKindIsRefusedAndTheSameNameOfAnotherKindAccepted) {
    // The name is taken for kind 2 only. The check is made on the full name with its extension, so
    // kind 1 can still create taken.end.
    std::ofstream(inFolder("taken.ntd")) << "x";
    openChooser(2);
    press(VK_RETURN);
    type("taken");
    press(VK_RETURN);
    EXPECT_EQ(spoken(), "File name already exists. ");
    EXPECT_EQ(form.wizard.NameEntryError, editor::NameExists);
    press(VK_ESCAPE);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    // The refused attempt must leave the existing file as it was.
    EXPECT_EQ(fileContents(inFolder("taken.ntd")), "x");

    openEditor(1, "taken");
    EXPECT_EQ(form.wizard.NewFileName, "taken.end");
    EXPECT_EQ(spoken(), "Create the file taken.end, Please enter description. ");
}

TEST_F(NewFile, ANameThatLeavesTheFolderIsRefusedWithItsOwnMessage) {
    form.options.settings.BlindMode = false;  // the refusal is spoken in either mode
    // Covers a way up, a subfolder, a backslash and the two names made of dots alone.
    for (std::string_view name : {"../outside", "sub/inner", "back\\slash", "..", "."}) {
        openChooser(1);
        press(VK_RETURN);
        type(name);
        press(VK_RETURN);
        EXPECT_EQ(form.wizard.NameEntryError, editor::NameNotPlain) << name;
        EXPECT_EQ(spoken(), "File name not allowed. A name must not hold a slash or a backslash, or be a dot alone. ")
            << name;
        EXPECT_GT(whiteIn(100, 100, 500, 145), 0) << name;
        // While the refusal is shown, the line where the name would stand stays empty.
        EXPECT_EQ(whiteIn(100, 165, 500, 210), 0) << name;
        press(VK_RETURN);
        EXPECT_EQ(form.ScreenStage, StageMenu) << name;
    }
    // When WorkFolder ends in a separator, the first parent_path only strips it and the second
    // gives the folder above, where "../outside" would have landed.
    EXPECT_FALSE(fs::exists(fs::path(form.WorkFolder).parent_path().parent_path() / "outside.end"));
    openEditor(1, "dots..in.name");  // dots inside a name are a plain file name
    EXPECT_EQ(form.wizard.NewFileName, "dots..in.name.end");
}

TEST_F(NewFile, ALongNameSoundsItsEdgeFromThe50thCharacterAndStopsAt100) {
    openChooser(1);
    press(VK_RETURN);
    form.options.settings.BlindMode = false;
    {
        // Each probe sits in its own block, so the effects are restored and the next check starts
        // with a new recording.
        EffectProbe edge(form, sound::SfxEdgeRight);
        type(std::string(49, 'a'));
        EXPECT_FALSE(edge.heard());
    }
    {
        EffectProbe edge(form, sound::SfxEdgeRight);
        // This is the 50th character, the first one to sound the edge; it is still accepted.
        type("b");
        EXPECT_TRUE(edge.heard());
    }
    // 50 characters are there already, so of these 60 the first 50 fit and the last 10 are
    // dropped.
    type(std::string(60, 'c'));
    EXPECT_EQ(form.wizard.NewFileName.size(), 100u);
    EXPECT_EQ(form.wizard.NewFileName.back(), 'c');
    // Empties the name, so that the next Backspace has nothing to delete and sounds the left edge.
    for (int i = 0; i < 100; ++i) press(VK_BACK);
    form.options.settings.BlindMode = true;
    EffectProbe edge(form, sound::SfxEdgeLeft);
    press(VK_BACK);
    EXPECT_TRUE(edge.heard());
    EXPECT_EQ(spoken(), "back space");
    press(VK_ESCAPE);
}

// Without a record there is nothing to save: Escape leaves the editor, says so and creates no
// file.
TEST_F(NewFile, ADescriptionAloneIsNotSaved) {
    openEditor(1, "onlydesc");
    type("words");
    press(VK_ESCAPE);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(spoken(), "empty records, not saving, main menu, create a new file ");
    EXPECT_FALSE(fs::exists(inFolder("onlydesc.end")));
}

TEST_F(NewFile, EnglishEditorRecordsAreTypedMovedAndSavedByteForByte) {
    openEditor(1, "animals");
    type("Pets");
    // In blind mode each typed character is spoken, so the last thing heard is the last letter.
    EXPECT_EQ(spoken(), "s");
    press(VK_RETURN);
    EXPECT_EQ(spoken(), "description Pets. Enter first question. ");
    type("cat");
    press(VK_RETURN);
    EXPECT_EQ(spoken(), ". record 1enter first answer.  ");
    type("kot");
    press(VK_RETURN);
    type("kotek");
    press(VK_RETURN);
    EXPECT_EQ(spoken(), ". record 1enter third answer.  ");
    {
        EffectProbe next(form, sound::SfxNextRecord);
        // Return on the third answer, even an empty one, moves to the question of the next record.
        press(VK_RETURN);
        EXPECT_TRUE(next.heard());
    }
    EXPECT_EQ(form.editorCursor.CurrentRecord, 2);
    EXPECT_EQ(form.editorCursor.CurrentField, 0);
    EXPECT_EQ(spoken(), ". record 2enter question.  ");
    press(VK_F2);  // record 2 is empty: only its number
    EXPECT_EQ(spoken(), "record 2");
    // Back to record 1, so that the next F2 reads a filled record.
    press(VK_PRIOR);
    press(VK_F2);
    auto lines = run->journal();
    // Guards the subtraction below, which would wrap around on a journal shorter than four lines.
    ASSERT_GE(lines.size(), 4u);
    std::vector<std::string> read;
    for (std::size_t i = lines.size() - 4; i < lines.size(); ++i) read.push_back(testing_support::spokenText(lines[i]));
    // F2 speaks each part as a separate utterance, and the empty third answer is left out.
    EXPECT_EQ(read, (std::vector<std::string>{"record 1", "Question cat", "first answer  kot", "second answer kotek"}));
    // Paging put the cursor on the question, so F4 spells "cat".
    press(VK_F4);
    EXPECT_EQ(spoken(), "c a t ");
    press(VK_ESCAPE);
    EXPECT_EQ(spoken(), "saving file animals.end , main menu, create a new file ");
    // The count is 1: record 2 was reached but has no question, so it is not saved. The empty
    // third answer still takes its own line.
    EXPECT_EQ(fileContents(inFolder("animals.end")), crlf({"Pets", "1", "cat", "kot", "kotek", ""}));
}

TEST_F(NewFile, EnterWithoutAQuestionSoundsWrongAndStays) {
    openEditor(1, "noquestion");
    // Leaves the description. The probe is made only afterwards, so it records just the Return on
    // the empty question.
    press(VK_RETURN);
    EffectProbe wrong(form, sound::SfxWrong);
    press(VK_RETURN);
    EXPECT_TRUE(wrong.heard());
    EXPECT_EQ(form.editorCursor.CurrentRecord, 1);
    EXPECT_EQ(form.editorCursor.CurrentField, 0);
}

TEST_F(NewFile, Record99IsTheLast) {
    form.options.settings.BlindMode = false;
    openEditor(1, "full");
    for (int r = 1; r <= 99; ++r) {
        // The records are filled directly in the test file rather than typed, with questions q1 to
        // q99 and no answers.
        std::string& question = form.TestFile.Questions[testfiles::Slot(r)];
        question = 'q';
        question += std::to_string(r);
    }
    form.editorCursor.CurrentRecord = 99;
    // The last field of the last record, from which Return would otherwise go on to record 100. It
    // goes back to the question of record 99 instead.
    form.editorCursor.CurrentField = 3;
    press(VK_RETURN);
    EXPECT_EQ(form.editorCursor.CurrentRecord, 99);
    EXPECT_EQ(form.editorCursor.CurrentField, 0);
    EXPECT_EQ(form.TestFile.RecordCount, 99);
    press(VK_NEXT);
    EXPECT_EQ(form.editorCursor.CurrentRecord, 99);
    press(VK_ESCAPE);
    std::string saved = fileContents(inFolder("full.end"));
    // The description was left empty, so the file starts with a blank line, followed by the count.
    EXPECT_EQ(saved.substr(0, 6), "\r\n99\r\n");
    // The last record is its question and three empty answer lines.
    EXPECT_TRUE(saved.ends_with("q99\r\n\r\n\r\n\r\n"));
}

TEST_F(NewFile, FieldsStopAtTheirLimitsWithTheEdgeSound) {
    form.options.settings.BlindMode = false;
    openEditor(1, "limits");
    // Exactly fills the description; only the next character is refused. Here the edge sounds at
    // the limit itself, while in a file name it sounds from halfway on.
    type(std::string(100, 'd'));
    {
        EffectProbe edge(form, sound::SfxEdgeRight);
        type("e");  // the 101st character of the description
        EXPECT_TRUE(edge.heard());
    }
    EXPECT_EQ(form.TestFile.Description, std::string(100, 'd'));
    press(VK_RETURN);
    type("q");
    press(VK_RETURN);
    type(std::string(50, 'a'));
    {
        EffectProbe edge(form, sound::SfxEdgeRight);
        type("b");  // the 51st character of an answer
        EXPECT_TRUE(edge.heard());
    }
    EXPECT_EQ(form.TestFile.Answers[1][1], std::string(50, 'a'));
    // A full field can still be shortened.
    press(VK_BACK);
    EXPECT_EQ(form.TestFile.Answers[1][1], std::string(49, 'a'));
}

TEST_F(NewFile, PageDownGoesOneEmptyRecordPastTheLastAndNoFurther) {
    form.options.settings.BlindMode = false;
    openEditor(1, "paging");
    press(VK_NEXT);  // record 1 has no question yet: the description stays
    EXPECT_EQ(form.editorCursor.CurrentRecord, 0);
    press(VK_RETURN);
    type("one");
    // Four Returns pass through the three answers and land on the question of record 2.
    for (int i = 0; i < 4; ++i) press(VK_RETURN);
    type("two");
    press(VK_RETURN);
    press(VK_PRIOR);
    // The first Page Up goes to record 1, the second to the description, which counts as record 0.
    press(VK_PRIOR);
    EXPECT_EQ(form.editorCursor.CurrentRecord, 0);
    EXPECT_EQ(form.editorCursor.EntryBuffer, "");
    // Records 1 and 2 have questions and 3 is the empty one after them, so the fourth Page Down
    // stays there.
    for (int expected : {1, 2, 3, 3}) {
        press(VK_NEXT);
        EXPECT_EQ(form.editorCursor.CurrentRecord, expected);
        EXPECT_EQ(form.editorCursor.CurrentField, 0);
    }
    press(VK_PRIOR);
    type("X");  // Page Up and Down make the next key start the field afresh
    // Record 2 held "two"; the X replaces it instead of being appended.
    EXPECT_EQ(form.TestFile.Questions[2], "X");
}

TEST_F(NewFile, EditorPicturesShowTheFieldsAndABlinkingCaretAfterTheText) {
    form.options.settings.BlindMode = false;
    openEditor(1, "picture");
    // 100 wide letters do not fit on one line, so the text must wrap into the band checked below.
    type(std::string(100, 'W'));
    form.CaretPhase = false;
    PaintScreen(form);
    EXPECT_GT(whiteIn(50, 290, 400, 320, canvas::rgb(192, 192, 192)), 0);  // the description's second line
    press(VK_RETURN);
    type("cat");
    // The phase is set by hand and the screen painted at once, so the result does not depend on
    // the blinking.
    form.CaretPhase = false;
    PaintScreen(form);
    canvas::Bitmap without = canvas::makeBitmap(1280, 1024);
    // A copy is needed because the next PaintScreen draws over the same screen.
    canvas::draw(without, 0, 0, run->screen());
    form.CaretPhase = true;
    PaintScreen(form);
    int left = 10000, top = 10000, bottom = -1;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1280; ++x)
            if (canvas::pixel(without, x, y) != canvas::pixel(run->screen(), x, y)) {
                // Only the caret phase changed between the two pictures, so the box around the
                // differing pixels is where the caret was drawn.
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(left, 200) << "after the question, which starts at 170";
    EXPECT_GE(top, 200);
    EXPECT_LT(bottom, 270);
    EXPECT_GT(whiteIn(20, 300, 160, 340), 0);  // "Answer1:"
}

TEST_F(NewFile, ListeningEditorKeepsOneWordPerRecord) {
    openEditor(3, "hear");
    type("Sounds");
    press(VK_RETURN);
    EXPECT_EQ(spoken(), "description Sounds. Enter first word. ");
    {
        EffectProbe wrong(form, sound::SfxWrong);
        press(VK_RETURN);  // an empty word
        EXPECT_TRUE(wrong.heard());
    }
    EXPECT_EQ(form.editorCursor.CurrentRecord, 1);
    // The refused Return stored nothing and stayed on record 1. In this kind the word is kept as
    // the first answer of its record.
    EXPECT_EQ(form.TestFile.Answers[1][1], "");
    type("cat");
    // There are no further fields, so a single Return goes straight to the next record.
    press(VK_RETURN);
    EXPECT_EQ(spoken(), "Record 2");
    type("dog");
    press(VK_RETURN);
    // Return had moved on to the empty record 3; Page Up brings "dog" back.
    press(VK_PRIOR);
    EXPECT_EQ(form.editorCursor.EntryBuffer, "dog");
    press(VK_F3);
    EXPECT_EQ(spoken(), "dog");
    press(VK_F2);
    EXPECT_EQ(spoken(), "dog");
    press(VK_ESCAPE);
    // The format has no question and no spare answer lines: description, count, then one word per
    // line. The empty record 3 is not counted.
    EXPECT_EQ(fileContents(inFolder("hear.lew")), crlf({"Sounds", "2", "cat", "dog"}));
}

// The ".ntd" layout, unit by unit, as little-endian bytes.
struct Units {
    std::string bytes;
    Units& add(std::initializer_list<int> units) {
        // The low byte goes first: 0x0105 becomes the bytes 05 01. A unit must fit in 16 bits.
        for (int u : units) bytes += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        return *this;
    }
    Units& zeros(int count) {
        for (int i = 0; i < count; ++i) add({0});
        return *this;
    }
};

TEST_F(NewFile, NativeEditorTypesTheQuestionInTheNativeLayoutAndSavesByteForByte) {
    openEditor(2, "polski");
    type("d");
    press(VK_RETURN);
    // A native question is typed in the memo, so reaching it moves the focus there and switches to
    // the Polish layout.
    EXPECT_TRUE(hasFocus(form.Memo1));
    EXPECT_EQ(keyboard::activeLayout(form.keyboard), "00000415");
    window::ShiftState altGr;
    altGr.rightAlt = true;
    stroke('A', altGr);  // AltGr+A on the Polish layout
    EXPECT_EQ(spoken(), "\xC4\x85");  // the native voice says the letter itself
    stroke('L', altGr);
    stroke('L');
    // Removes only the plain l, leaving the two Polish letters.
    stroke(VK_BACK);
    EXPECT_EQ(form.TestFile.NativeQuestions[1], u"\u0105\u0142");
    stroke(VK_F3);
    EXPECT_EQ(spoken(), "\xC4\x85\xC5\x82");
    stroke(VK_RETURN);
    EXPECT_FALSE(hasFocus(form.Memo1));
    EXPECT_EQ(form.editorCursor.CurrentField, 1);
    // Leaving the question must undo both changes, otherwise the answers would be typed in the
    // Polish layout.
    EXPECT_EQ(keyboard::activeLayout(form.keyboard), "00000409");
    EXPECT_EQ(spoken(), "record 1enter first answer.  ");
    stroke('A');
    stroke(VK_ESCAPE);
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_EQ(spoken(), "saving file polski.ntd , main menu, create a new file ");
    Units expected;
    // The description block is a length and the text, padded to 100 units: 1 + 1 + 98. The header
    // after it holds the charset 238, the record count 1 and the language number 97.
    expected.add({1, 'd'}).zeros(98).add({238, 1, 97, 0});
    // The question block is likewise a length and its text, filled up to 11 units: 3 + 8.
    expected.add({2, 0x0105, 0x0142}).zeros(8);
    expected.add({1, 'a', 0, 0, 0});
    EXPECT_EQ(fileContents(inFolder("polski.ntd")), expected.bytes);
}

TEST_F(NewFile, NativeEditorPagesBetweenQuestionsAndLeavesInTheEnglishLayout) {
    form.options.settings.BlindMode = false;
    openEditor(2, "paging");
    press(VK_RETURN);
    {
        EffectProbe wrong(form, sound::SfxWrong);
        stroke(VK_RETURN);  // no question yet: the memo stays for it
        EXPECT_TRUE(wrong.heard());
    }
    EXPECT_EQ(form.editorCursor.CurrentField, 0);
    EXPECT_TRUE(hasFocus(form.Memo1));
    stroke('K');
    stroke(VK_RETURN);
    // Return on the question led to the first answer; three more pass the answers and open the
    // question of record 2.
    for (int i = 0; i < 3; ++i) press(VK_RETURN);
    EXPECT_EQ(form.editorCursor.CurrentRecord, 2);
    EXPECT_TRUE(hasFocus(form.Memo1));
    stroke('M');
    // Paging away from the memo keeps what was typed: "m" is back after the next Page Down.
    stroke(VK_PRIOR);
    EXPECT_EQ(form.editorCursor.NativeEntry, u"k");
    stroke(VK_NEXT);
    EXPECT_EQ(form.editorCursor.NativeEntry, u"m");
    stroke(VK_NEXT);
    stroke(VK_NEXT);
    EXPECT_EQ(form.editorCursor.CurrentRecord, 3);  // one empty record past the last, no further
    stroke(VK_PRIOR);
    stroke(VK_PRIOR);
    // From record 3 the three Page Ups pass 2 and 1 and end on the description, which is not a
    // native field, so the memo loses the focus.
    stroke(VK_PRIOR);
    EXPECT_EQ(form.editorCursor.CurrentRecord, 0);
    EXPECT_FALSE(hasFocus(form.Memo1));
    EXPECT_EQ(keyboard::activeLayout(form.keyboard), "00000409");
    press(VK_NEXT);
    EXPECT_TRUE(hasFocus(form.Memo1));
    EXPECT_EQ(keyboard::activeLayout(form.keyboard), "00000415");
    stroke(VK_ESCAPE);  // from the question: saved, and the English layout is back
    EXPECT_EQ(form.ScreenStage, StageMenu);
    EXPECT_FALSE(hasFocus(form.Memo1));
    EXPECT_EQ(keyboard::activeLayout(form.keyboard), "00000409");
    EXPECT_TRUE(fs::exists(inFolder("paging.ntd")));
}

TEST_F(NewFile, NativeQuestionStopsAt50Units) {
    form.options.settings.BlindMode = false;
    openEditor(2, "long");
    press(VK_RETURN);
    // Typed without shift, so the stored letters are small. The probe comes only after these 50,
    // so what it hears belongs to the 51st.
    for (int i = 0; i < 50; ++i) stroke('W');
    EffectProbe edge(form, sound::SfxEdgeRight);
    stroke('W');
    EXPECT_TRUE(edge.heard());
    EXPECT_EQ(form.TestFile.NativeQuestions[1], std::u16string(50, u'w'));
}

TEST_F(NewFile, F9ImportsTheFileNamedInOrvandelTxt) {
    form.options.settings.BlindMode = false;
    // Two records, the first with two empty answers, so the copy must keep blank lines as well as
    // filled ones.
    std::string source = crlf({"Imported", "2", "one", "a", "", "", "two", "b", "c", "d"});
    std::ofstream(inFolder("source.end"), std::ios::binary) << source;
    std::ofstream(inFolder("orvandel.txt"), std::ios::binary) << "source.end\r\n";
    openEditor(1, "copy");
    type("old");
    press(VK_RETURN);
    type("gone");
    for (int i = 0; i < 4; ++i) press(VK_RETURN);
    type("gone too");
    for (int i = 0; i < 4; ++i) press(VK_RETURN);
    // A third record is typed on purpose: the import has only two, so leftovers of record 3 would
    // show.
    type("and this");
    press(VK_RETURN);
    press(VK_F9);
    EXPECT_EQ(form.editorCursor.CurrentRecord, 0);
    EXPECT_EQ(form.editorCursor.EntryBuffer, "Imported");
    EXPECT_EQ(form.TestFile.Questions[3], "") << "the import replaces what was typed";
    press(VK_ESCAPE);
    // Saving right after the import must give back the source byte for byte.
    EXPECT_EQ(fileContents(inFolder("copy.end")), source);

    std::ofstream(inFolder("orvandel.txt"), std::ios::binary) << "missing.end\r\n";
    form.options.settings.BlindMode = true;
    openEditor(1, "copy2");
    type("kept");
    press(VK_F9);
    // Only the start of the message is compared. After a failed import what was typed must still
    // be there.
    EXPECT_EQ(spoken().rfind("Import failed. ", 0), 0u) << spoken();
    EXPECT_EQ(form.TestFile.Description, "kept");
    // Removed so that a later F9 in the same folder does not find it.
    fs::remove(inFolder("orvandel.txt"));
}

TEST_F(NewFile, F9ImportsANativeFileIntoTheNativeEditor) {
    form.options.settings.BlindMode = false;
    Units source;
    // Two letters, so 97 zeros complete the 100 units of the description block.
    source.add({2, 'n', 'd'}).zeros(97).add({238, 1, 97, 0});
    source.add({1, 0x0105}).zeros(9);
    source.add({1, 'a', 0, 0, 0});
    std::ofstream(inFolder("source.ntd"), std::ios::binary) << source.bytes;
    std::ofstream(inFolder("orvandel.txt"), std::ios::binary) << "source.ntd\r\n";
    openEditor(2, "copy");
    press(VK_F9);
    // The import is already done, and the name file is gone before the assertions run.
    fs::remove(inFolder("orvandel.txt"));
    EXPECT_EQ(form.TestFile.NativeQuestions[1], u"\u0105");
    // After the import the cursor is on the description, and the entry shows the imported text.
    EXPECT_EQ(form.editorCursor.EntryBuffer, "nd");
    press(VK_ESCAPE);
    EXPECT_EQ(fileContents(inFolder("copy.ntd")), source.bytes);
}

TEST_F(NewFile, AFileThatCannotBeWrittenIsReportedAndTheEditorStays) {
    form.options.settings.BlindMode = false;
    openEditor(3, "blocked");
    // A folder of the same name makes the write fail. It is created after openEditor, because the
    // name entry would refuse a name that exists.
    fs::create_directory(inFolder("blocked.lew"));  // the name is taken after it was accepted
    type("d");
    press(VK_RETURN);
    type("word");
    press(VK_RETURN);
    // Counted beforehand, since earlier dialogs of the same window may already be in the list.
    std::size_t dialogs = dialogs::shownDialogs(*run->window).size();
    // This Escape goes through the window's event processing and its handlers rather than straight
    // to the form, and the failure must show exactly one dialog.
    window::injectKeyDown(*run->window, VK_ESCAPE);
    window::processEvents(*run->window, run->handlers);
    EXPECT_EQ(dialogs::shownDialogs(*run->window).size(), dialogs + 1);
    EXPECT_EQ(form.ScreenStage, StageEdit);
    EXPECT_EQ(form.TestFile.Answers[1][1], "word");
    // With the obstacle gone the same Escape saves: the failed attempt lost none of the typed
    // text.
    fs::remove(inFolder("blocked.lew"));
    press(VK_ESCAPE);
    EXPECT_EQ(fileContents(inFolder("blocked.lew")), crlf({"d", "1", "word"}));
}

}  // namespace

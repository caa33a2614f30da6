// Native-language typing through Memo1 in this process: the real form on a headless window with
// the real voxhost, key strokes injected through the window, the characters they give moved into
// the native entry on each key-up and spoken in the native voice.
#include "parlomat/editor/screens/memo_entry.h"
#include "platform/keymap.h"
#include "tests/support/shell_fixture.h"

#include <gtest/gtest.h>

using namespace keymap;
using namespace ui;
using testing_support::ShellRun;

namespace {

// Puts the form into a running English to native exercise around each test, with the memo opened
// for input.
class MemoEntry : public testing_support::SharedShellSuite<> {
protected:

    void SetUp() override {
        // Blind mode has to be on for the strokes to be spoken, and a test below switches it off,
        // so it is set again each time.
        form.options.settings.BlindMode = true;
        form.ScreenMode = ModeEnglishNative;
        form.ScreenStage = StageRun;
        form.run.NativeEntry.clear();
        editor::OpenNativeEntry(form);
    }
    void TearDown() override {
        // Also runs after the test that closes the entry itself, so closing twice must do no harm.
        editor::CloseNativeEntry(form);
        form.ScreenMode = ModeHelp;
        form.ScreenStage = StageMenu;
    }
    void stroke(int key, window::ShiftState shift = {}) {
        run->press(key, shift);
    }
    // Each spoken text adds to the journal, so an unchanged size between two points means silence.
    std::size_t spokenLines() const { return run->journal().size(); }
};

TEST_F(MemoEntry, OpeningShowsTheMemoInTheNativeFontAndClosingEmptiesIt) {
    EXPECT_TRUE(form.Memo1.Enabled && form.Memo1.Visible && form.Memo1.Focused);
    EXPECT_TRUE(window::textInput(*run->window));
    EXPECT_EQ(form.Memo1.FontName, form.NativeFont.name);
    // settings.Charset is an index into the charset table, while the memo takes the code found
    // there.
    EXPECT_EQ(form.Memo1.Charset, form.options.charsets[form.options.settings.Charset].CharsetCode);
    // Puts text in directly, without a key-up that would move it on, so that closing has something
    // to empty.
    form.Memo1.Text = u"x";
    editor::CloseNativeEntry(form);
    EXPECT_TRUE(form.Memo1.Text.empty());
    EXPECT_FALSE(form.Memo1.Enabled);
    EXPECT_FALSE(window::textInput(*run->window));
}

TEST_F(MemoEntry, EachStrokeJoinsTheEntryAndIsSpokenInTheNativeVoice) {
    stroke('D');
    stroke('A', {.shift = true});
    EXPECT_EQ(form.run.NativeEntry, u"dA");
    EXPECT_TRUE(form.Memo1.Text.empty()) << "the memo holds one stroke at most";
    auto lines = run->journal();
    // Guards the subtraction below, which would wrap around on a journal with fewer than two
    // lines.
    ASSERT_GE(lines.size(), 2u);
    // Compares what follows the first space of the journal line: the voice number and the text,
    // here voice 2 saying d.
    EXPECT_EQ(lines[lines.size() - 2].substr(lines[lines.size() - 2].find(' ') + 1), "2 d");
    EXPECT_EQ(lines.back().substr(lines.back().find(' ') + 1), "2 A");
}

TEST_F(MemoEntry, APasteBringsTheClipboardWhole) {
    window::setClipboardText(*run->window, u"дом");
    stroke('V', {.ctrl = true});
    EXPECT_EQ(form.run.NativeEntry, u"дом");
    // The three letters arrive with one stroke and are spoken as one text, not letter by letter.
    EXPECT_EQ(run->journal().back().substr(run->journal().back().find(' ') + 1), "2 дом");
}

TEST_F(MemoEntry, AFullEntryTakesNoMoreAndCommandKeysAreNotSpoken) {
    // Fifty characters fill the entry. The stroke that follows is dropped, yet the memo must still
    // be emptied, or its letter would turn up with a later stroke.
    form.run.NativeEntry = std::u16string(50, u'ж');
    stroke('B');
    EXPECT_EQ(form.run.NativeEntry, std::u16string(50, u'ж'));
    EXPECT_TRUE(form.Memo1.Text.empty());
    form.run.NativeEntry.clear();
    std::size_t before = spokenLines();
    form.Memo1.Text = u"q";  // what a layout might give with the key
    // Only the key-up is injected, with the memo filled by hand, because the key-up is what moves
    // the text. F3 still moves q into the entry but adds nothing to the journal.
    window::injectKeyUp(*run->window, VK_F3);
    window::processEvents(*run->window, run->handlers);
    EXPECT_EQ(form.run.NativeEntry, u"q");
    EXPECT_EQ(spokenLines(), before);
    form.options.settings.BlindMode = false;
    stroke('C');
    EXPECT_EQ(form.run.NativeEntry, u"qc");
    EXPECT_EQ(spokenLines(), before) << "sighted users hear nothing";
}

}  // namespace

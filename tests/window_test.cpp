// The headless window: the same event loop, timers and dialogs as on a display.

#include "platform/dialogs.h"
#include "platform/keymap.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include <thread>

using namespace window;
using namespace std::chrono_literals;

namespace {

// Puts a headless window through its event queue and checks the picture it shows, the order in
// which handlers run, its timers and its error dialogs. The inject functions only queue input;
// handlers run when processEvents, runFor or run delivers it, so a mode such as text input counts
// as it stands at delivery. Recorder turns the calls into lines, which are compared with an
// expected list, order included. Ticks come from the clock only in windows opened for that, and
// are injected elsewhere. Errors thrown by handlers end in dialogs whose texts are recorded and
// whose answer is set beforehand.
std::string utf8(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// Writes down what the handlers receive, one line per event.
struct Recorder {
    std::vector<std::string> log;
    Handlers handlers;

    // The handlers capture this, so a Recorder must stay where it was made: a copy's handlers
    // would still write to the original's log. unexpectedError and endProcess stay unset; the
    // tests that need them add them.
    Recorder() {
        // mods() begins each name with a space, so Shift and Caps Lock with key 65 give "down 65
        // shift caps", and no modifier adds nothing.
        handlers.keyDown = [this](int key, ShiftState s) { add("down " + std::to_string(key) + mods(s)); };
        handlers.keyUp = [this](int key, ShiftState s) { add("up " + std::to_string(key) + mods(s)); };
        handlers.text = [this](std::u16string_view t) { add("text " + utf8(t)); };
        // The mouse handlers drop the shift state, so their lines show only button and position.
        handlers.mouseMove = [this](int x, int y, ShiftState) { add("move " + xy(x, y)); };
        handlers.mouseDown = [this](MouseButton b, int x, int y, ShiftState) { add("press " + button(b) + xy(x, y)); };
        handlers.mouseUp = [this](MouseButton b, int x, int y, ShiftState) { add("release " + button(b) + xy(x, y)); };
        handlers.resize = [this](int w, int h) { add("resize " + xy(w, h)); };
        handlers.close = [this] { add("close"); };
        handlers.paint = [this] { add("paint"); };
        handlers.timer1 = [this] { add("timer1"); };
        handlers.timer2 = [this] { add("timer2"); };
    }
    void add(std::string line) { log.push_back(std::move(line)); }
    static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    static std::string button(MouseButton b) {
        return b == MouseButton::Left ? "left " : b == MouseButton::Right ? "right " : "middle ";
    }
    // The order is fixed, whatever order the keys were pressed in, so expected lines must name
    // them as shift, ctrl, alt, caps.
    static std::string mods(ShiftState s) {
        std::string m;
        if (s.shift) m += " shift";
        if (s.ctrl) m += " ctrl";
        if (s.alt) m += " alt";
        if (s.capsLock) m += " caps";
        return m;
    }
};

// Clock ticks are off unless asked for, so a slow run cannot slip timer lines into a log.
Window openHeadless(bool timersFollowClock = false) {
    Options options;
    // The double space and the space at the end belong to the caption; a test checks that they
    // survive.
    options.caption = "Parlomat  V1.0 ";
    options.headless = true;
    options.timersFollowClock = timersFollowClock;
    std::optional<Window> window = open(options);
    EXPECT_TRUE(window.has_value());
    // *window is not a local variable's own name, so return would copy from it; std::move takes
    // the Window out of the optional.
    return std::move(*window);
}

// Queues what one keystroke brings: key down, its character, key up. A character of 0 stands for a
// key without text, such as Return.
void typeKey(Window& window, int key, char16_t character, ShiftState shift = {}) {
    injectKeyDown(window, key, shift);
    if (character) injectText(window, std::u16string(1, character));
    injectKeyUp(window, key, shift);
}

using Log = std::vector<std::string>;

TEST(HeadlessWindow, OpensBlackAtItsSizeAndShowsWhatIsPresented) {
    Window window = openHeadless();
    EXPECT_EQ(caption(window), "Parlomat  V1.0 ");
    EXPECT_EQ(clientSize(window).width, 870);
    EXPECT_EQ(clientSize(window).height, 700);
    const canvas::Bitmap& screen = headlessScreen(window);
    EXPECT_EQ(canvas::pixel(screen, 400, 300), canvas::clBlack);

    canvas::Bitmap frame = canvas::makeBitmap(870, 700);
    frame.canvas.brush.color = canvas::clNavy;
    // The right and bottom edges are exclusive, so this reaches pixel 869,699, the last one
    // checked below.
    canvas::fillRect(frame, {0, 0, 870, 700});
    present(window, frame);
    EXPECT_EQ(canvas::pixel(headlessScreen(window), 0, 0), canvas::clNavy);
    EXPECT_EQ(canvas::pixel(headlessScreen(window), 869, 699), canvas::clNavy);

    canvas::Bitmap title = canvas::makeBitmap(430, 150);
    title.canvas.brush.color = canvas::rgb(12, 42, 115);
    canvas::fillRect(title, {0, 0, 430, 150});
    // The title starts at x = 460 and is 430 wide, so it would reach 890; the window ends at 870
    // and the last 20 columns are cut off. It covers rows 350 to 499, hence the checks at 499 and
    // 500.
    presentAt(window, title, 435 + 25, 350);
    // The colour has red in the highest byte: 12, 42 and 115 are 0C, 2A and 73.
    EXPECT_EQ(canvas::pixel(headlessScreen(window), 460, 350), 0x0C2A73u);
    EXPECT_EQ(canvas::pixel(headlessScreen(window), 459, 350), canvas::clNavy);
    EXPECT_EQ(canvas::pixel(headlessScreen(window), 869, 499), 0x0C2A73u) << "clipped at the edge";
    EXPECT_EQ(canvas::pixel(headlessScreen(window), 460, 500), canvas::clNavy);
}

// Pixels where the window's picture and the bitmap differ; the screen should show the bitmap whole.
int differingPixels(const canvas::Bitmap& screen, const canvas::Bitmap& bitmap) {
    // Each comparison adds 0 or 1. The loops run over the bitmap's size, so the screen must be at
    // least as large.
    int count = 0;
    for (int y = 0; y < canvas::height(bitmap); ++y)
        for (int x = 0; x < canvas::width(bitmap); ++x) count += canvas::pixel(screen, x, y) != canvas::pixel(bitmap, x, y);
    return count;
}

// A picture of the kinds the screens draw: the whole bitmap filled, or a panel with rounded
// corners over four black corner squares (which together replace every pixel), then texts.
void paintPicture(canvas::Bitmap& bitmap, bool panel, canvas::Color textColour, const std::vector<std::string>& texts) {
    int w = canvas::width(bitmap), h = canvas::height(bitmap);
    // The whole brush is set, because the previous call left its style at Clear.
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clBlack};
    if (panel)
        for (int x : {0, w - 32})
            for (int y : {0, h - 32}) canvas::fillRect(bitmap, {x, y, x + 32, y + 32});
    else
        canvas::fillRect(bitmap, {0, 0, w, h});
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clNavy};
    bitmap.canvas.pen = {canvas::PenStyle::Solid, canvas::clBlack, 7};
    if (panel) canvas::roundRect(bitmap, {0, 0, w, h}, 50, 50);
    // With a clear brush the texts are drawn without a background box, so the fill stays visible
    // between the letters.
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    bitmap.canvas.font.name = "times new roman";
    bitmap.canvas.font.color = textColour;
    canvas::setHeight(bitmap.canvas.font, 42);
    // y is raised before each text is drawn, so the first stands at 100, the next at 160, then
    // 220. An added text in the middle moves those after it down.
    int y = 40;
    for (const auto& text : texts) canvas::textOut(bitmap, 60, y += 60, std::string_view(text));
}

// Each picture is known by what was drawn for it, and only what was drawn differently is copied:
// whatever changed, the window shows the new picture whole.
TEST(HeadlessWindow, APictureShowsWholeWhenOnlyWhatWasDrawnDifferentlyIsCopied) {
    Window window = openHeadless();
    canvas::Bitmap frame = canvas::makeBitmap(870, 700);
    canvas::Bitmap small = canvas::makeBitmap(120, 60);
    small.canvas.brush.color = canvas::clRed;
    canvas::fillRect(small, {0, 0, 120, 60});
    struct Step {
        const char* what;
        std::function<void()> paint;
    };
    // The steps build on each other: all draw on the same frame, and each is compared with what
    // the window kept from the steps before. Their order is part of the test.
    const Step steps[] = {
        {"first picture", [&] { paintPicture(frame, false, canvas::clWhite, {"alpha", "beta"}); }},
        {"the same again", [&] { paintPicture(frame, false, canvas::clWhite, {"alpha", "beta"}); }},
        {"one text changed", [&] { paintPicture(frame, false, canvas::clWhite, {"alpha", "betb"}); }},
        {"a text more", [&] { paintPicture(frame, false, canvas::clWhite, {"alpha", "gamma", "betb"}); }},
        {"drawn over the last picture only", [&] { canvas::fillRect(frame, {300, 300, 340, 330}); }},
        {"nothing drawn", [] {}},
        {"a panel", [&] { paintPicture(frame, true, canvas::clWhite, {"alpha"}); }},
        {"the panel's text in another colour", [&] { paintPicture(frame, true, canvas::clYellow, {"alpha"}); }},
        {"a text drawn twice over itself", [&] {
             paintPicture(frame, true, canvas::clYellow, {"alpha"});
             // Repeats the first text at its own place, 40 + 60 = 100, so this picture differs
             // from the one before by one more drawing at the same spot.
             canvas::textOut(frame, 60, 100, std::string_view("alpha"));
         }},
        {"and the panel alone again", [&] { paintPicture(frame, true, canvas::clYellow, {"alpha"}); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.paint();
        present(window, frame);
        // The frame itself is the measure: whatever part was copied, no pixel of the window may
        // differ from it.
        EXPECT_EQ(differingPixels(headlessScreen(window), frame), 0);
        // A smaller picture shown over it, then the big one again: its place is shown anew.
        presentAt(window, small, 280, 90);
        // The small picture covers x 280 to 399 and y 90 to 149, so this point lies inside it. The
        // next step must bring the frame back there, even the step that draws nothing.
        EXPECT_EQ(canvas::pixel(headlessScreen(window), 300, 100), canvas::clRed);
    }
    present(window, frame);
    EXPECT_EQ(differingPixels(headlessScreen(window), frame), 0) << "the small picture's place";
    // Same size, but a different bitmap with nothing drawn on it. What the window remembers of the
    // old frame must not make it keep any of that picture.
    canvas::Bitmap other = canvas::makeBitmap(870, 700);
    present(window, other);
    EXPECT_EQ(differingPixels(headlessScreen(window), other), 0) << "another bitmap";
}

TEST(HeadlessWindow, ResizesReachTheHandlerAndTheWindowKeepsItsMinimumSize) {
    Window window = openHeadless();
    Recorder r;
    injectResize(window, 1920, 1080);
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"resize 1920,1080"}));
    // The headless screen takes the new size along with the event.
    EXPECT_EQ(canvas::width(headlessScreen(window)), 1920);
    // Both sides are below the minimum, so the window becomes 800 by 700. The call after it asks
    // for exactly that size and therefore brings no event.
    setClientSize(window, 640, 480);
    setClientSize(window, 800, 700);  // no change any more: no second event
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"resize 1920,1080", "resize 800,700"}));
    EXPECT_EQ(clientSize(window).width, 800);
    EXPECT_EQ(clientSize(window).height, 700);
}

TEST(HeadlessWindow, KeysOutsideTextInputComeWithoutCharacters) {
    Window window = openHeadless();
    Recorder r;
    ShiftState shift;
    shift.shift = true;
    shift.capsLock = true;
    // Text input is off in a new window, so the injected "a" must vanish while the key events and
    // their modifiers arrive.
    typeKey(window, 'A', u'a', shift);
    typeKey(window, keymap::VK_RETURN, 0);
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"down 65 shift caps", "up 65 shift caps", "down 13", "up 13"}));
}

TEST(HeadlessWindow, TextInputGivesKeyDownThenCharactersThenKeyUp) {
    Window window = openHeadless();
    Recorder r;
    // Must be on before delivery; the characters then come between the down and the up of their
    // key.
    setTextInput(window, true);
    typeKey(window, 'A', u'a');
    typeKey(window, 'B', u'b');
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"down 65", "text a", "up 65", "down 66", "text b", "up 66"}));
    setTextInput(window, false);
    // Only the log is emptied; the window keeps its state, so what follows shows the effect of
    // switching text input off.
    r.log.clear();
    typeKey(window, 'C', u'c');
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"down 67", "up 67"}));
}

TEST(HeadlessWindow, CtrlVPastesTheClipboardInTextInputOnly) {
    Window window = openHeadless();
    Recorder r;
    setClipboardText(window, u"dom");
    EXPECT_EQ(clipboardText(window), u"dom");
    ShiftState ctrl;
    ctrl.ctrl = true;
    // No character is injected, so the "dom" in the log can only come from the clipboard.
    typeKey(window, 'V', 0, ctrl);
    // Switched on after the key was queued but before it is delivered, and the paste still
    // happens.
    setTextInput(window, true);
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"down 86 ctrl", "text dom", "up 86 ctrl"}))
        << "the text input mode at delivery counts";
    r.log.clear();
    setTextInput(window, false);
    typeKey(window, 'V', 0, ctrl);
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"down 86 ctrl", "up 86 ctrl"}));
}

TEST(HeadlessWindow, AKeyboardLayoutLayerCanSupplyTheCharacters) {
    Window window = openHeadless();
    Recorder r;
    std::vector<KeyStroke> strokes;
    // The source is asked at each key down and its answer takes the place of the injected text. It
    // writes to strokes by reference, so strokes must live as long as the source is used.
    setCharacterSource(window, [&](const KeyStroke& stroke) -> std::optional<std::u16string> {
        strokes.push_back(stroke);
        // The key is known here by its USB usage, the last argument given to injectKeyDown: 4 for
        // the first key, 52 for the second.
        if (stroke.usbUsage == 4) return u"q";
        // An empty string is an answer too: the key is taken, but no text event follows, as the
        // log shows for key 222.
        return std::u16string();  // a dead key: nothing yet
    });
    setTextInput(window, true);
    injectKeyDown(window, 'A', {}, 4);
    injectText(window, u"a");  // the desktop's text input is not used meanwhile
    injectKeyUp(window, 'A');
    injectKeyDown(window, keymap::VK_OEM_7, {}, 52);
    injectKeyUp(window, keymap::VK_OEM_7);
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"down 65", "text q", "up 65", "down 222", "up 222"}));
    // Two key downs and two key ups gave two strokes, so releases do not ask the source.
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].key, 'A');
    EXPECT_EQ(strokes[1].usbUsage, 52);

    // An empty function removes the source, and injected text counts again.
    setCharacterSource(window, {});
    r.log.clear();
    typeKey(window, 'A', u'a');
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"down 65", "text a", "up 65"}));
}

TEST(HeadlessWindow, RepeatsOfAHeldKeyWaitingTogetherCollapseIntoOne) {
    Window window = openHeadless();
    Recorder r;
    injectKeyDown(window, keymap::VK_DOWN);
    // The last argument marks a repeat. The first press is not merged with them, so 1 press and 35
    // repeats give two "down 40" lines.
    for (int i = 0; i < 35; ++i) injectKeyDown(window, keymap::VK_DOWN, {}, 0, true);
    injectKeyUp(window, keymap::VK_DOWN);
    // Separate presses each count, and so does a repeat of another key.
    for (int i = 0; i < 2; ++i) {
        injectKeyDown(window, keymap::VK_UP);
        injectKeyUp(window, keymap::VK_UP);
    }
    // Two repeats in a row, but of different keys, so neither swallows the other and both appear
    // at the end of the log.
    injectKeyDown(window, keymap::VK_UP, {}, 0, true);
    injectKeyDown(window, keymap::VK_DOWN, {}, 0, true);
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"down 40", "down 40", "up 40", "down 38", "up 38", "down 38", "up 38", "down 38",
                          "down 40"}));
}

TEST(HeadlessWindow, MouseCloseAndPaintEvents) {
    Window window = openHeadless();
    Recorder r;
    // The buttons of press and release differ on purpose, so a mixed-up button would show in the
    // log. The events must arrive in the order they were queued.
    injectMouseMove(window, 10, 20);
    injectMouseDown(window, MouseButton::Left, 11, 21);
    injectMouseUp(window, MouseButton::Right, 12, 22);
    injectMouseDown(window, MouseButton::Middle, 1, 2);
    injectPaint(window);
    injectClose(window);
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"move 10,20", "press left 11,21", "release right 12,22", "press middle 1,2", "paint",
                          "close"}));
}

TEST(HeadlessWindow, InjectedTicksFireOnlyEnabledTimers) {
    Window window = openHeadless();
    Recorder r;
    EXPECT_TRUE(timerEnabled(window, TimerId::Timer1));
    EXPECT_TRUE(timerEnabled(window, TimerId::Timer2));
    injectTimer(window, TimerId::Timer1);
    injectTimer(window, TimerId::Timer2);
    // Delivers both ticks while the timers are still enabled; the ticks injected after this must
    // be dropped.
    processEvents(window, r.handlers);
    enableTimer(window, TimerId::Timer2, false);
    injectTimer(window, TimerId::Timer2);
    // An interval of 0 stops a timer just as disabling it does.
    setTimerInterval(window, TimerId::Timer1, 0);
    injectTimer(window, TimerId::Timer1);
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"timer1", "timer2"}));
    std::this_thread::sleep_for(30ms);
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log.size(), 2u) << "clock ticks are off for this window";
}

TEST(HeadlessWindow, TimersSkipTicksMissedDuringALongHandler) {
    Window window = openHeadless(true);
    setTimerInterval(window, TimerId::Timer2, 40);
    // With Timer1 off, Timer2 alone can wake the loop.
    enableTimer(window, TimerId::Timer1, false);
    int ticks = 0;
    Handlers handlers;
    handlers.timer2 = [&] {
        // The first tick alone blocks, for 400 ms against an interval of 40, so ten ticks come due
        // in the meantime.
        if (++ticks == 1) std::this_thread::sleep_for(400ms);  // ten intervals
    };
    // The tick at 40 ms is still blocking when the 60 ms run out, so runFor returns after that one
    // tick.
    runFor(window, handlers, 60ms);
    ASSERT_EQ(ticks, 1);
    // At least one interval has passed, so exactly one tick is due at once. The next call follows
    // immediately and finds none, which shows that the missed ones were not saved up.
    processEvents(window, handlers);
    EXPECT_EQ(ticks, 2) << "one tick for the time the handler blocked";
    processEvents(window, handlers);
    EXPECT_EQ(ticks, 2) << "and no backlog of the other nine";
    runFor(window, handlers, 100ms);
    // At 40 ms each, 100 ms bring about two more ticks, so 4 is the usual count; one either way is
    // allowed for timing.
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 5);
}

TEST(HeadlessWindow, DisabledTimersDoNotFireAndEnablingRestartsTheInterval) {
    Window window = openHeadless(true);
    int ticks1 = 0, ticks2 = 0;
    Handlers handlers;
    handlers.timer1 = [&] { ++ticks1; };
    handlers.timer2 = [&] { ++ticks2; };
    enableTimer(window, TimerId::Timer2, false);
    // Timer1 is enabled but has an interval of a second, so 80 ms are too short for it; Timer2
    // stays silent because it is off.
    runFor(window, handlers, 80ms);
    EXPECT_EQ(ticks1, 0) << "a second has not passed";
    EXPECT_EQ(ticks2, 0);
    enableTimer(window, TimerId::Timer2, true);
    runFor(window, handlers, 50ms);
    EXPECT_GE(ticks2, 1);
}

TEST(HeadlessWindow, RunEndsWhenAHandlerQuits) {
    Window window = openHeadless(true);
    int ticks = 0;
    Handlers handlers;
    handlers.timer2 = [&] {
        // run() has no time limit, so this call is what lets the test end. The count must be
        // exactly 3: no tick may be handled after quit().
        if (++ticks == 3) quit(window);
    };
    run(window, handlers);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(quitRequested(window));
}

TEST(ErrorDialog, TextHasTheMessageThenTheTwoInstructions) {
    EXPECT_EQ(dialogs::errorDialogText("Unable to open file \"a.end\""),
              "Unable to open file \"a.end\"\nPress OK to ignore and risk data corruption.\n"
              "Press Cancel to kill the program.");
}

TEST(ErrorDialog, AnErrorEndsOnlyItsHandlerAndOkGoesOn) {
    Window window = openHeadless();
    Recorder r;
    std::vector<std::string> told;
    // Receives each error's message, so told can be compared with the dialogs below.
    r.handlers.unexpectedError = [&](const std::string& message) { told.push_back(message); };
    // Replaces the recorder's own handler. For X the throw comes before "after" is logged; for Y
    // both lines appear, which shows that the next event is handled normally.
    r.handlers.keyDown = [&](int key, ShiftState) {
        r.add("down " + std::to_string(key));
        if (key == 'X') throw std::runtime_error("\"12x\" is not a valid integer value");
        r.add("after");
    };
    // An int carries no message, so the dialog has to fall back on "Unknown error.".
    r.handlers.keyUp = [](int, ShiftState) { throw 42; };
    injectKeyDown(window, 'X');
    injectKeyUp(window, 'X');
    injectKeyDown(window, 'Y');
    processEvents(window, r.handlers);
    EXPECT_EQ(r.log, Log({"down 88", "down 89", "after"}));
    EXPECT_EQ(told, std::vector<std::string>({"\"12x\" is not a valid integer value", "Unknown error."}));
    // No answer was set, so both dialogs count as confirmed with OK and the program goes on.
    ASSERT_EQ(dialogs::shownDialogs(window).size(), 2u);
    EXPECT_EQ(dialogs::shownDialogs(window)[0], dialogs::errorDialogText("\"12x\" is not a valid integer value"));
    EXPECT_FALSE(quitRequested(window));
}

TEST(ErrorDialog, CancelEndsTheProgram) {
    Window window = openHeadless();
    Recorder r;
    int ended = 0;
    // Replaces the end of the process by a count, so the test can look at the window afterwards.
    r.handlers.endProcess = [&] { ++ended; };
    r.handlers.paint = [] { throw std::logic_error("broken"); };
    // Nobody can press a button in a headless window, so the answer must be set before the error
    // happens.
    dialogs::setErrorDialogAnswer(window, dialogs::ErrorChoice::EndProgram);
    injectPaint(window);
    // Queued behind the paint that fails. Its handler would write to the log, so the empty log
    // shows that it was dropped.
    injectKeyDown(window, 'Y');
    processEvents(window, r.handlers);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(quitRequested(window));
    EXPECT_TRUE(r.log.empty()) << "nothing is handled after the choice";
}

TEST(ErrorDialog, RunGuardedReportsTheChoiceAndAFailingHookChangesNothing) {
    Window window = openHeadless();
    std::string heard;
    // True means go on: nothing was thrown, so no dialog is recorded either.
    EXPECT_TRUE(dialogs::runGuarded(window, [] {}));
    EXPECT_TRUE(dialogs::shownDialogs(window).empty());
    // Also true after an error, because the standing answer is OK. The hook is given the bare
    // message, without the two instructions.
    EXPECT_TRUE(dialogs::runGuarded(window, [] { throw std::runtime_error("disk full"); },
                                    [&](const std::string& m) { heard = m; }));
    EXPECT_EQ(heard, "disk full");
    dialogs::setErrorDialogAnswer(window, dialogs::ErrorChoice::EndProgram);
    // False tells the caller to end the program. The hook's own exception is held back, and the
    // dialog checked below still names the first error, "again", not "speech failed".
    EXPECT_FALSE(dialogs::runGuarded(window, [] { throw std::runtime_error("again"); },
                                     [](const std::string&) { throw std::runtime_error("speech failed"); }));
    // One dialog from "disk full" and one from "again"; the hook's failure adds none.
    ASSERT_EQ(dialogs::shownDialogs(window).size(), 2u);
    EXPECT_EQ(dialogs::shownDialogs(window)[1], dialogs::errorDialogText("again"));
}

TEST(MessageBox, HeadlessWindowsRecordTheText) {
    Window window = openHeadless();
    dialogs::showMessage(window, "File open error... efc.dat");
    // The text is recorded as given, without the two lines that an error dialog adds.
    EXPECT_EQ(dialogs::shownDialogs(window), std::vector<std::string>({"File open error... efc.dat"}));
}

}  // namespace

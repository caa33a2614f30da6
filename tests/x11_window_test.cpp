// The window on a real X server (a private Xvfb): size rules, the picture that reaches the
// screen, and keys and clicks sent through the X server's test extension.

#include "platform/window.h"
#include "tests/support/xvfb_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <thread>

using namespace window;
using namespace std::chrono_literals;

namespace {

// The window is opened under this title, and xwd and xdotool both look it up by the same text.
constexpr const char* Caption = "Parlomat window test";

// Joins four bytes, most significant first: 00 00 0C 80 gives 3200. The cast through unsigned char
// keeps a byte above 0x7F from turning negative and filling the upper bits with ones. The range is
// not checked, so the caller must know that at + 4 bytes exist.
std::uint32_t bigEndian(const std::string& data, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// One pixel of an xwd dump (32 bits per pixel, least significant byte first) as 0xRRGGBB.
std::uint32_t xwdPixel(const std::string& dump, int x, int y) {
    // The fixed fields of an xwd header take 100 bytes, which covers the offsets read below. The
    // value returned for a shorter dump lies above 0xFFFFFF, so it can never equal a real pixel.
    if (dump.size() < 100) return 0xFFFFFFFF;
    std::uint32_t headerSize = bigEndian(dump, 0), bytesPerLine = bigEndian(dump, 48);
    std::uint32_t colours = bigEndian(dump, 76);
    // Pixels follow the header and a colour table of 12 bytes an entry. With a 121-byte header,
    // 256 colours and 3200 bytes per line, pixel (20, 20) starts at 121 + 3072 + 64000 + 80 =
    // 67273.
    std::size_t at = headerSize + colours * 12 + static_cast<std::size_t>(y) * bytesPerLine + x * 4;
    if (at + 4 > dump.size()) return 0xFFFFFFFF;
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(dump[at + i])); };
    return byte(2) << 16 | byte(1) << 8 | byte(0);
}

// Each test gets its own server and window. Members are destroyed in reverse order, so the window
// closes while its server still runs; keep `server` declared first. The handlers hold `this` and
// append to `log` in order of arrival, which lets a test compare the whole sequence at once.
struct X11WindowTest : ::testing::Test {
    testing_support::XvfbServer server;
    std::optional<Window> window;
    std::vector<std::string> log;
    Handlers handlers;

    void SetUp() override {
        if (server.display.empty()) GTEST_SKIP() << "Xvfb could not be started";
        // The environment must be complete before open(), because SDL chooses its display and
        // video driver when it starts. The last argument overwrites values inherited from the
        // shell.
        setenv("DISPLAY", server.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("PARLOMAT_HEADLESS");
        Options options;
        options.caption = Caption;
        window = open(options);
        ASSERT_TRUE(window.has_value());
        show(*window);
        handlers.keyDown = [this](int key, ShiftState) { log.push_back("down " + std::to_string(key)); };
        handlers.keyUp = [this](int key, ShiftState) { log.push_back("up " + std::to_string(key)); };
        // Narrows each UTF-16 unit to one char, which is exact for ASCII only; that is enough for
        // the "a" typed below.
        handlers.text = [this](std::u16string_view t) { log.push_back("text " + std::string(t.begin(), t.end())); };
        handlers.mouseDown = [this](MouseButton, int x, int y, ShiftState) {
            log.push_back("press " + std::to_string(x) + "," + std::to_string(y));
        };
        runFor(*window, handlers, 200ms);
    }

    std::string xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        return testing_support::runOnDisplay(server, arguments);
    }

    std::string windowId() {
        // The search prints one id per line and the first is taken. Without a match the result is
        // empty, so callers assert on it before using it.
        std::string id = xdotool({"search", "--name", Caption});
        return id.substr(0, id.find('\n'));
    }
};

TEST_F(X11WindowTest, KeepsItsMinimumSizeAndShowsThePresentedPicture) {
    EXPECT_GE(clientSize(*window).width, MinimumWidth);
    EXPECT_GE(clientSize(*window).height, MinimumHeight);
    // Below the minimum in both directions, so both sides must be raised.
    setClientSize(*window, 400, 300);
    runFor(*window, handlers, 200ms);
    EXPECT_EQ(clientSize(*window).width, MinimumWidth);
    EXPECT_EQ(clientSize(*window).height, MinimumHeight);

    canvas::Bitmap frame = canvas::makeBitmap(MinimumWidth, MinimumHeight);
    frame.canvas.brush.color = canvas::clNavy;
    canvas::fillRect(frame, {0, 0, MinimumWidth, MinimumHeight});
    frame.canvas.brush.color = canvas::clRed;
    canvas::fillRect(frame, {10, 10, 60, 60});
    present(*window, frame);
    // Skipping only at this point lets the size checks above run on a machine without xwd.
    if (!testing_support::toolInstalled("xwd")) GTEST_SKIP() << "xwd (x11-apps) is not installed";
    std::string dump = testing_support::runOnDisplay(server, {"xwd", "-silent", "-name", Caption});
    EXPECT_EQ(xwdPixel(dump, 20, 20), canvas::clRed);
    EXPECT_EQ(xwdPixel(dump, 100, 100), canvas::clNavy);
    EXPECT_EQ(xwdPixel(dump, 799, 699), canvas::clNavy);
}

// Parts presented alone reach the screen and nothing else does; the next whole picture then
// brings what was drawn beside them.
TEST_F(X11WindowTest, PartsPresentedAloneReachTheScreenAndTheRestWaitsForTheWholePicture) {
    if (!testing_support::toolInstalled("xwd")) GTEST_SKIP() << "xwd (x11-apps) is not installed";
    Size size = clientSize(*window);
    canvas::Bitmap frame = canvas::makeBitmap(size.width, size.height);
    frame.canvas.brush.color = canvas::clNavy;
    canvas::fillRect(frame, {0, 0, size.width, size.height});
    present(*window, frame);
    frame.canvas.brush.color = canvas::clRed;
    canvas::fillRect(frame, {10, 10, 60, 60});
    frame.canvas.brush.color = canvas::clLime;
    canvas::fillRect(frame, {300, 200, 350, 250});
    // The one part covers the red square at (10, 10) but not the lime one at (300, 200). The
    // screen must therefore keep its old navy there until the whole frame is presented.
    presentParts(*window, frame, 0, 0, {{0, 0, 100, 100}});
    auto shown = [&] { return testing_support::runOnDisplay(server, {"xwd", "-silent", "-name", Caption}); };
    std::string dump = shown();
    EXPECT_EQ(xwdPixel(dump, 20, 20), canvas::clRed);
    EXPECT_EQ(xwdPixel(dump, 320, 220), canvas::clNavy) << "drawn, but not among the parts";
    present(*window, frame);
    dump = shown();
    EXPECT_EQ(xwdPixel(dump, 20, 20), canvas::clRed);
    EXPECT_EQ(xwdPixel(dump, 320, 220), canvas::clLime);
    EXPECT_EQ(xwdPixel(dump, 200, 200), canvas::clNavy);
}

// A window made larger, or unmapped and mapped again (which loses its picture on a server
// without backing store), shows the whole picture again, though only a small part was presented.
TEST_F(X11WindowTest, AResizedOrUncoveredWindowShowsItsWholePictureAgain) {
    if (!testing_support::toolInstalled("xwd") || !testing_support::toolInstalled("xdotool"))
        GTEST_SKIP() << "xwd (x11-apps) or xdotool is not installed";
    setClientSize(*window, MinimumWidth, MinimumHeight);
    runFor(*window, handlers, 200ms);
    canvas::Bitmap small = canvas::makeBitmap(MinimumWidth, MinimumHeight);
    small.canvas.brush.color = canvas::clNavy;
    canvas::fillRect(small, {0, 0, MinimumWidth, MinimumHeight});
    present(*window, small);

    setClientSize(*window, MinimumWidth + 200, MinimumHeight + 100);
    runFor(*window, handlers, 200ms);
    // Fatal on failure, since the larger picture below is made for exactly this size.
    ASSERT_EQ(clientSize(*window).width, MinimumWidth + 200);
    canvas::Bitmap large = canvas::makeBitmap(MinimumWidth + 200, MinimumHeight + 100);
    large.canvas.brush.color = canvas::clNavy;
    canvas::fillRect(large, {0, 0, MinimumWidth + 200, MinimumHeight + 100});
    large.canvas.brush.color = canvas::clRed;
    canvas::fillRect(large, {0, 0, 20, 20});
    // Only the corner is presented. The pixel checked in the new area lies beyond the small
    // picture in both directions, so its navy can come from `large` alone.
    presentParts(*window, large, 0, 0, {{0, 0, 20, 20}});
    auto shown = [&] { return testing_support::runOnDisplay(server, {"xwd", "-silent", "-name", Caption}); };
    std::string dump = shown();
    EXPECT_EQ(xwdPixel(dump, 5, 5), canvas::clRed);
    EXPECT_EQ(xwdPixel(dump, MinimumWidth + 150, MinimumHeight + 50), canvas::clNavy) << "the new area was not sent";

    std::string id = windowId();
    ASSERT_FALSE(id.empty());
    xdotool({"windowunmap", "--sync", id});
    xdotool({"windowmap", "--sync", id});
    // The test presents nothing after mapping the window again, so the picture has to return
    // without its help.
    runFor(*window, handlers, 300ms);
    dump = shown();
    EXPECT_EQ(xwdPixel(dump, 5, 5), canvas::clRed);
    EXPECT_EQ(xwdPixel(dump, 300, 300), canvas::clNavy) << "the uncovered window lost its picture";
}

TEST_F(X11WindowTest, KeysAndClicksArriveInOrderWithCharactersInTextInputMode) {
    if (!testing_support::toolInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    std::string id = windowId();
    ASSERT_FALSE(id.empty());
    // Keys sent without a window id go to whichever window has the focus, so it must be given
    // first.
    xdotool({"windowfocus", "--sync", id});
    setTextInput(*window, true);
    xdotool({"key", "Return", "a", "F5"});
    // Coordinates count from the window's corner, not the screen's, so the handler should report
    // 30,40 wherever the window stands.
    xdotool({"mousemove", "--window", id, "30", "40", "click", "1"});
    runFor(*window, handlers, 300ms);
    // Return, A and F5 arrive as 13, 65 and 116. The character comes between its key's press and
    // release, and the two other keys yield no text. The button's release is absent because no
    // handler is set for it.
    std::vector<std::string> expected = {"down 13", "up 13", "down 65", "text a", "up 65", "down 116", "up 116",
                                         "press 30,40"};
    EXPECT_EQ(log, expected);
}

// The loop sleeps on the display's connection itself: another thread's summons must end that
// sleep, though no timer runs and the display sends nothing.
TEST_F(X11WindowTest, AnotherThreadsSummonsEndsTheLoopsSleep) {
    enableTimer(*window, TimerId::Timer1, false);
    enableTimer(*window, TimerId::Timer2, false);
    handlers.summoned = [this] {
        log.push_back("summoned");
        quit(*window);
    };
    std::thread other([this] {
        // The delay gives the loop time to fall asleep, so the summons has to wake it.
        std::this_thread::sleep_for(300ms);
        summon(*window);
    });
    auto start = std::chrono::steady_clock::now();
    runFor(*window, handlers, 60s);
    auto waited = std::chrono::steady_clock::now() - start;
    // The thread uses the fixture's window, and destroying a std::thread that was not joined ends
    // the program.
    other.join();
    EXPECT_EQ(log, std::vector<std::string>{"summoned"});
    // A working summons ends the wait after about 0.3 s and a lost one leaves it to the 60 s
    // limit; 30 s tells them apart even on a slow machine.
    EXPECT_LT(waited, 30s) << "the summons did not wake the loop";
}

}  // namespace

// The braille layer against a real BRLTTY with the Virtual driver, the test playing the display.

#include "platform/braille.h"

#include "tests/support/private_brltty.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace std::chrono_literals;
using testing_support::BrailleCells;
using testing_support::PrivateBrltty;
using testing_support::ScopedEnvironment;

// The same number goes to open and to focusWindow, which ties the text shown to the window that
// the private BRLTTY takes as focused.
constexpr unsigned long Window = 0x2a00007;

// The client library reads where BRLTTY is from the environment, as the program does.
struct ClientOf {
    // The variables last as long as this object, so a test declares it before its Display: the
    // display is then opened with them set, and closed before they are put back.
    ScopedEnvironment environment;
    explicit ClientOf(const PrivateBrltty& brltty)
        : environment({{"BRLAPI_HOST", brltty.environment().at("BRLAPI_HOST")},
                       {"BRLAPI_AUTH", brltty.environment().at("BRLAPI_AUTH")},
                       {"WINDOWPATH", std::nullopt},
                       {"XDG_VTNR", std::nullopt}}) {}
};

// Polls every 5 ms, since a width of 0 means that no display is connected yet. The width is read
// once more after the loop, so a connection made at the very end still counts.
bool waitForWidth(const braille::Display& display, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (braille::width(display) == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    return braille::width(display) > 0;
}

// Each takeKeys call may bring only some of the keys, so they are gathered over several calls.
// After 3 seconds the list comes back short, and a caller must check its size before indexing it;
// it can also be longer than count, as a batch is added whole.
std::vector<braille::Key> waitForKeys(braille::Display& display, std::size_t count) {
    std::vector<braille::Key> keys;
    auto deadline = std::chrono::steady_clock::now() + 3s;
    while (keys.size() < count && std::chrono::steady_clock::now() < deadline) {
        for (braille::Key key : braille::takeKeys(display)) keys.push_back(key);
        std::this_thread::sleep_for(5ms);
    }
    return keys;
}

class BrailleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a machine without BRLTTY reports
        // these tests as skipped, not failed.
        if (!testing_support::brlttyInstalled()) GTEST_SKIP() << "BRLTTY is not installed";
        ASSERT_TRUE(brltty.running()) << "BRLTTY did not start";
    }
    // Built before SetUp and destroyed after the test's local variables, so the display is closed
    // while its BRLTTY still exists.
    PrivateBrltty brltty{20};
};

// Unicode text in the text table, the cursor as dots 7 and 8 under its character, the rest blank.
TEST_F(BrailleTest, ShowsTextWithItsCursor) {
    ClientOf client(brltty);
    // Declared before the display, whose callback refers to it, so that it outlives the display;
    // atomic because the callback may come from another thread.
    std::atomic<int> wakes{0};
    braille::Display display = braille::open(Window, [&] { ++wakes; });
    ASSERT_TRUE(waitForWidth(display, 3s));
    EXPECT_EQ(braille::width(display), 20);
    // The first connection counts as a reconnection too, and asking takes the mark away, so the
    // second call says no.
    EXPECT_TRUE(braille::takeReconnected(display));
    EXPECT_FALSE(braille::takeReconnected(display));
    EXPECT_GT(wakes.load(), 0);

    brltty.focusWindow(Window);
    braille::show(display, u"Gr\u00fc\u00dfe", 2);
    BrailleCells cells;
    ASSERT_TRUE(brltty.waitForText("Gr\u00fc\u00dfe", 3s, &cells)) << cells.text;
    // Five characters and 15 blanks fill the 20 cells; the umlaut and the sharp s take two bytes
    // each in the string but one cell each.
    EXPECT_EQ(cells.text, "Gr\u00fc\u00dfe" + std::string(15, ' '));
    EXPECT_EQ(cells.cursor(), 2);
    EXPECT_EQ(cells.dots[1], "1235") << "r in computer braille";
    EXPECT_EQ(cells.dots[5], "") << "blank after the text";

    // Only the first 20 characters fit, which ends the text at the t of "than"; -1 asks for no
    // cursor.
    braille::show(display, u"a much longer line than the display", -1);
    ASSERT_TRUE(brltty.waitForText("a much longer line t", 3s, &cells)) << cells.text;
    EXPECT_EQ(cells.cursor(), -1);

}

// Routing keys by column, the panning keys; the other keys stay BRLTTY's.
TEST_F(BrailleTest, ReadsRoutingAndPanningKeys) {
    ClientOf client(brltty);
    std::atomic<int> wakes{0};
    braille::Display display = braille::open(Window, [&] { ++wakes; });
    ASSERT_TRUE(waitForWidth(display, 3s));
    brltty.focusWindow(Window);
    braille::show(display, u"keys", 0);
    ASSERT_TRUE(brltty.waitForText("keys", 3s));
    // Counted after the connection's wakes, so the growth checked at the end comes after this
    // point.
    int before = wakes;
    brltty.route(3);
    // Pressed between two keys that do arrive: if it were handed on, it would be keys[1] and the
    // kinds below would not match.
    brltty.press("LNDN");
    brltty.press("FWINRT");
    brltty.press("FWINLT");
    std::vector<braille::Key> keys = waitForKeys(display, 3);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].kind, braille::KeyKind::Route);
    EXPECT_EQ(keys[0].cell, 3);
    EXPECT_EQ(keys[1].kind, braille::KeyKind::PanRight);
    EXPECT_EQ(keys[2].kind, braille::KeyKind::PanLeft);
    EXPECT_GT(wakes.load(), before);
}

// A display that goes and comes back is taken again within a few seconds.
TEST_F(BrailleTest, ConnectsAgainWhenBrlttyComesBack) {
    ClientOf client(brltty);
    braille::Display display = braille::open(Window, [] {});
    ASSERT_TRUE(waitForWidth(display, 3s));
    EXPECT_TRUE(braille::takeReconnected(display));
    brltty.end();
    auto deadline = std::chrono::steady_clock::now() + 3s;
    while (braille::width(display) > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(braille::width(display), 0);
    // The display is gone here, so this call must return without an error.
    braille::show(display, u"nobody reads this", 0);  // nothing happens, nothing fails

    brltty.restart();
    ASSERT_TRUE(brltty.running());
    // BRLTTY may come back just after a failed attempt, so the limit is a whole retry interval and
    // the usual 3 seconds on top.
    ASSERT_TRUE(waitForWidth(display, braille::RetryInterval + 3s));
    // The mark of the first connection was taken above, so this one can only be from the new
    // connection.
    EXPECT_TRUE(braille::takeReconnected(display));
    brltty.focusWindow(Window);
    braille::show(display, u"back", 1);
    EXPECT_TRUE(brltty.waitForText("back", 3s));
}

// No BRLTTY at all: nothing connects, opening and closing cost no time.
TEST(BrailleWithoutBrltty, OpensAndClosesAtOnce) {
    ScopedEnvironment nowhere({{"BRLAPI_HOST", ":parlomat-test-nobody-listens"}, {"BRLAPI_AUTH", "/nonexistent"}});
    auto start = std::chrono::steady_clock::now();
    {
        // The inner block ends the display's life before the time is taken, so the closing is
        // measured as well.
        braille::Display display = braille::open(Window, [] {});
        // Gives a first attempt time to fail, so that closing falls into the wait for the next
        // one.
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(braille::width(display), 0);
        EXPECT_TRUE(braille::takeKeys(display).empty());
        braille::show(display, u"nothing", 0);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "closing waited for the retry";
    // With window number 0 the display stays at width 0 as well.
    braille::Display windowless = braille::open(0, [] {});
    EXPECT_EQ(braille::width(windowless), 0);
}

}  // namespace

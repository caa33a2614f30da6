#pragma once
// A BRLTTY of the test's own with a braille display that the test plays itself: BRLTTY's Virtual
// driver on a socket of the test's folder, which this helper connects to as the display (it reads
// the cells BRLTTY writes and presses the display's keys), a BrlAPI socket of a unique name and a
// key file of its own, no speech, no screen driver, nothing written outside its folder but the
// BrlAPI socket. Its clients find it through environment(). On a desktop the focus teller xbrlapi
// tells BRLTTY which X window has the focus; focusWindow plays that part. Ended with the object.

#include "tests/support/temp_registry.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace testing_support {

// BRLTTY and its Virtual driver are installed.
bool brlttyInstalled();

// What the display shows: the text of the cells (BRLTTY's own reading of them) and each cell's
// dots ("1237" for the letter l with the cursor under it).
struct BrailleCells {
    std::string text;
    std::vector<std::string> dots;
    // The first cell with dots 7 and 8; -1 when none has them.
    int cursor() const;
};

struct XvfbServer;
// The id of Parlomat's main window on the display, once it is shown.
unsigned long parlomatWindow(const XvfbServer& server);

struct PrivateBrltty {
    TempFolder folder;
    pid_t pid = -1;
    int columns = 40;

    // Starts it and waits until it serves BrlAPI and has taken this display; pid stays -1 when
    // it could not start.
    explicit PrivateBrltty(int columns = 40);
    ~PrivateBrltty();
    PrivateBrltty(const PrivateBrltty&) = delete;
    PrivateBrltty& operator=(const PrivateBrltty&) = delete;

    bool running() const { return pid > 0; }
    // BRLAPI_HOST and BRLAPI_AUTH for a client.
    std::map<std::string, std::string> environment() const;

    // Tells BRLTTY that this X window has the focus, as xbrlapi does on a desktop.
    void focusWindow(unsigned long window);
    // A key of the display, as the Virtual driver names BRLTTY's commands: "FWINRT", "FWINLT".
    void press(const std::string& command);
    // The routing key above the cell of that column (0 the leftmost; the Virtual driver cannot
    // press that one: it takes its number as the column itself and refuses 0).
    void route(int column);

    BrailleCells shown() const;
    // Waits until the cells' text contains `text`; returns the cells last shown.
    bool waitForText(const std::string& text, std::chrono::milliseconds limit, BrailleCells* cells = nullptr) const;
    // Waits until what the display shows satisfies `wanted`.
    template <typename Predicate>
    bool waitFor(Predicate wanted, std::chrono::milliseconds limit) const {
        auto deadline = std::chrono::steady_clock::now() + limit;
        do {
            if (wanted(shown())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (std::chrono::steady_clock::now() < deadline);
        return wanted(shown());
    }
    // Each time the cells changed, with when this helper read the change.
    std::vector<std::pair<std::chrono::steady_clock::time_point, BrailleCells>> history() const;

    void end();
    // Ended and started again, on the same sockets and key: BRLTTY restarted.
    void restart();

private:
    std::string apiName;
    int display = -1;   // our end of the Virtual driver's socket
    void* focusTeller = nullptr;  // a BrlAPI connection of its own
    std::chrono::steady_clock::time_point lastPress{};
    mutable std::mutex lock;
    BrailleCells cells;
    std::vector<std::pair<std::chrono::steady_clock::time_point, BrailleCells>> changes;
    std::thread reader;
    std::string visual;  // the reader's: the text of the cells whose dots come next
    void start();
    void read();
    void take(const std::string& line);
};

}  // namespace testing_support

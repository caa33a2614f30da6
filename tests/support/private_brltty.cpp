/*
 * Runs a brltty process and plays the braille display that it is connected to. The constructor
 * writes a key file, and start() forks brltty, connects to the socket vr.sock in the object's
 * folder, sends the number of cells and hands the socket to a reader thread. That thread cuts the
 * stream into lines and turns them into the current cells and a history, which the tests' thread
 * reads under the same mutex. Key presses go the other way over the same socket. restart() is
 * end() followed by start() with the same API name and key.
 */
#include "tests/support/private_brltty.h"

#include "tests/support/unix_socket.h"
#include "tests/support/voxhost_process.h"
#include "tests/support/xvfb_server.h"

#include <brlapi.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* VirtualDriver = "/lib/brltty/libbrlttybvr.so";
constexpr const char* ApiSocketFolder = BRLAPI_SOCKETPATH;

// A name for the BrlAPI socket that no other test or BRLTTY uses.
std::string uniqueApiName() {
    // The process id keeps test programs running side by side apart, the counter the objects
    // within one of them: process 4711 makes parlomat-test-4711-0, then parlomat-test-4711-1.
    static std::atomic<int> count{0};
    return "parlomat-test-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
}

void writeKey(const fs::path& file) {
    std::ofstream(file) << "parlomat-test-key-" << ::getpid() << "-" << std::rand() << "\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

pid_t startBrltty(const fs::path& home, const std::string& apiName) {
    // Creates an empty file, so that -f names a configuration that exists and sets nothing.
    std::ofstream(home / "brltty.conf").flush();
    pid_t pid = ::fork();
    // The child either becomes brltty or leaves through _exit, which runs none of the exit
    // handlers it inherited from the test program.
    if (pid == 0) {
        int log = ::open((home / "brltty.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        std::string api = "host=:" + apiName + ",auth=keyfile:" + (home / "key").string();
        std::string device = "server:" + (home / "vr.sock").string();
        ::execlp("brltty", "brltty", "-n", "-e", "-q", "-f", (home / "brltty.conf").c_str(), "-F",
                 (home / "brltty.prefs").c_str(), "-U", home.c_str(), "-W", home.c_str(), "-b", "vr", "-d",
                 device.c_str(), "-s", "no", "-x", "no", "-A", api.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

void send(int fd, const std::string& line) {
    std::string text = line + "\n";
    if (::write(fd, text.data(), text.size()) < 0) std::perror("virtual braille display");
}

// The Virtual driver's quoted strings: \\, \" and \Xhh escape.
std::string unquoted(const std::string& line) {
    // Without an opening quote `open` is npos and open + 1 wraps to 0; the loop's test of `open`
    // then stops it at once and the result is empty.
    std::size_t open = line.find('"');
    std::string text;
    for (std::size_t i = open + 1; open != std::string::npos && i < line.size() && line[i] != '"'; ++i) {
        // A backslash at the very end of the line has nothing to escape and is kept as it is.
        if (line[i] != '\\' || i + 1 >= line.size()) {
            text.push_back(line[i]);
        } else if (line[i + 1] == 'X' || line[i + 1] == 'x') {
            // For \X1F the two digits after the X give the character 31; i moves on by 3 to the
            // last digit and the loop's ++i passes it.
            text.push_back(static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
            i += 3;
        } else {
            // Steps onto the escaped character here, so that an escaped quote becomes text and
            // does not end the loop.
            text.push_back(line[++i]);
        }
    }
    return text;
}

std::vector<std::string> cellDots(const std::string& dots) {
    // Begins with one cell and adds one at each bar, so "1237| |15" gives "1237", "" and "15": a
    // blank cell keeps its place and the index stays the column. The result is never empty, not
    // even for an empty string, which start() relies on.
    std::vector<std::string> cells(1);
    for (char c : dots) {
        if (c == '|') cells.emplace_back();
        else if (c != ' ') cells.back().push_back(c);
    }
    return cells;
}

// Like xbrlapi it takes no braille command: they go to the window's client or BRLTTY.
brlapi_handle_t* focusConnection(const std::string& apiName, const fs::path& key) {
    // The handle's size is known only at run time, hence malloc. On success the caller owns the
    // memory; end() closes the connection and frees it.
    auto* handle = static_cast<brlapi_handle_t*>(std::malloc(brlapi_getHandleSize()));
    std::string host = ":" + apiName;
    brlapi_connectionSettings_t settings{key.c_str(), host.c_str()};
    if (brlapi__openConnection(handle, &settings, nullptr) != BRLAPI_INVALID_FILE_DESCRIPTOR &&
        brlapi__enterTtyModeWithPath(handle, nullptr, 0, nullptr) >= 0 && brlapi__ignoreAllKeys(handle) >= 0)
        return handle;
    std::free(handle);
    return nullptr;
}

}  // namespace

bool brlttyInstalled() {
    return toolInstalled("brltty") && fs::exists(VirtualDriver);
}

int BrailleCells::cursor() const {
    // One of the two dots alone does not count: {"17", "1278"} gives 1.
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (dots[i].find('7') != std::string::npos && dots[i].find('8') != std::string::npos) return static_cast<int>(i);
    return -1;
}

PrivateBrltty::PrivateBrltty(int width) : columns(width), apiName(uniqueApiName()) {
    if (!brlttyInstalled()) return;
    writeKey(folder.path / "key");
    start();
}

void PrivateBrltty::start() {
    // An earlier brltty can leave its socket's file here; with that removed, a connection that
    // succeeds is one to the new process.
    fs::remove(folder.path / "vr.sock");
    pid = startBrltty(folder.path, apiName);
    for (int attempt = 0; attempt < 200 && display < 0; ++attempt) {
        std::this_thread::sleep_for(25ms);
        if (waitForChild(pid, 0ms)) return;
        display = connectUnixSocket(folder.path / "vr.sock");
    }
    if (display < 0) return end();
    send(display, "cells " + std::to_string(columns));
    // Started only once `display` is set, because read() uses it without the lock; end() changes
    // it again only after joining this thread.
    reader = std::thread([this] { read(); });
    bool served = false;
    for (int attempt = 0; attempt < 200 && !served; ++attempt) {
        std::this_thread::sleep_for(25ms);
        // Ready takes both: the API socket's file exists and a first "Braille" line has arrived,
        // since `dots` is empty only until then. 200 rounds of 25 ms allow about 5 seconds.
        served = fs::exists(fs::path(ApiSocketFolder) / apiName) && !shown().dots.empty();
    }
    if (!served) end();
}

void PrivateBrltty::restart() {
    end();
    {
        // The reader has been joined by now, so no late line can fill the cells again. Old cells
        // left here would make start() believe that the new process had already written to the
        // display. The history is kept.
        std::lock_guard guard(lock);
        cells = {};
    }
    start();
}

PrivateBrltty::~PrivateBrltty() {
    end();
}

std::map<std::string, std::string> PrivateBrltty::environment() const {
    return {{"BRLAPI_HOST", ":" + apiName}, {"BRLAPI_AUTH", (folder.path / "key").string()}};
}

// The server has taken the focus once a request sent after it is answered.
void PrivateBrltty::focusWindow(unsigned long window) {
    // Connected at the first call and kept until end(); a failed attempt leaves null, so the next
    // call tries again.
    if (!focusTeller) focusTeller = focusConnection(apiName, folder.path / "key");
    auto* handle = static_cast<brlapi_handle_t*>(focusTeller);
    char driver[BRLAPI_MAXNAMELENGTH + 1];
    if (handle && brlapi__setFocus(handle, static_cast<int>(window)) == 0)
        brlapi__getDriverName(handle, driver, sizeof driver);
}

// The Virtual driver takes one command of what it reads at a time, so commands are sent apart.
void PrivateBrltty::press(const std::string& command) {
    // A press 30 ms after the last one waits another 70 ms. The first has nothing to wait for, as
    // lastPress begins at the clock's zero.
    std::this_thread::sleep_until(lastPress + 100ms);
    if (display >= 0) send(display, command);
    lastPress = std::chrono::steady_clock::now();
}
void PrivateBrltty::route(int column) {
    press("ROUTE " + std::to_string(column));
}

BrailleCells PrivateBrltty::shown() const {
    std::lock_guard guard(lock);
    return cells;
}

bool PrivateBrltty::waitForText(const std::string& text, std::chrono::milliseconds limit, BrailleCells* last) const {
    bool found = waitFor([&](const BrailleCells& c) { return c.text.find(text) != std::string::npos; }, limit);
    // Read again after the wait, so these cells can be newer than the ones that matched.
    if (last) *last = shown();
    return found;
}

std::vector<std::pair<std::chrono::steady_clock::time_point, BrailleCells>> PrivateBrltty::history() const {
    std::lock_guard guard(lock);
    return changes;
}

void PrivateBrltty::end() {
    // Each step first checks that there is something to undo, so end() may run again, as when the
    // destructor follows a failed start().
    if (focusTeller) {
        auto* handle = static_cast<brlapi_handle_t*>(focusTeller);
        brlapi__closeConnection(handle);
        std::free(handle);
        focusTeller = nullptr;
    }
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        if (!waitForChild(pid, 3000ms)) {
            ::kill(pid, SIGKILL);
            waitForChild(pid, 3000ms);
        }
    }
    pid = -1;
    // Shutting the socket down makes the reader's blocked read return, so that the join can
    // finish. The descriptor is closed only after that, or its number could be given to another
    // file while the reader still used it.
    if (display >= 0) ::shutdown(display, SHUT_RDWR);
    if (reader.joinable()) reader.join();
    if (display >= 0) ::close(display);
    display = -1;
    std::error_code ignored;
    fs::remove(fs::path(ApiSocketFolder) / apiName, ignored);
}

// Lines come as "Visual" (the text) and then "Braille" (the dots) for each change.
void PrivateBrltty::take(const std::string& line) {
    // Held for the "Braille" line that follows; it needs no lock, as only the reader thread
    // touches it.
    if (line.rfind("Visual ", 0) == 0) visual = unquoted(line);
    if (line.rfind("Braille ", 0) != 0) return;
    BrailleCells now{visual, cellDots(unquoted(line))};
    std::lock_guard guard(lock);
    cells = now;
    changes.emplace_back(std::chrono::steady_clock::now(), std::move(now));
}

void PrivateBrltty::read() {
    std::string pending;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(display, buffer, sizeof buffer)) > 0) {
        pending.append(buffer, static_cast<std::size_t>(n));
        // One read can bring several lines or stop in the middle of one; an unfinished rest stays
        // in `pending` for the next read.
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            take(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
}

unsigned long parlomatWindow(const XvfbServer& server) {
    // strtoul stops at the first line's end, so of "4194307\n4194310\n" it returns 4194307; with
    // no number at all the result is 0.
    std::string ids = runOnDisplay(server, {"xdotool", "search", "--sync", "--onlyvisible", "--name", "Parlomat"});
    return std::strtoul(ids.c_str(), nullptr, 10);
}

}  // namespace testing_support

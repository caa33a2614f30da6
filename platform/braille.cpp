// The braille display's connection: one thread connects, waits for keys and notices the end of
// the connection; the event loop's thread writes the cells. The client library serialises the
// two on one connection; the lock here keeps a write off a connection being closed.

#include "platform/braille.h"

#include "platform/codepage.h"

#include <brlapi.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <thread>
#include <utility>
#include <unistd.h>

namespace braille {
namespace {

// What the braille thread and the loop's thread share; the thread keeps it alive when it
// outlives the display (a connection that never answers is left behind at the end).
struct Shared {
    unsigned long window = 0;
    std::function<void()> wake;
    std::mutex lock;  // guards everything below
    std::condition_variable changed;
    bool stopping = false;
    bool finished = false;
    brlapi_handle_t* handle = nullptr;  // while connected and holding the window
    int cells = 0;
    bool reconnected = false;
    std::vector<Key> keys;
    int stopPipe[2] = {-1, -1};  // written once to end a wait for keys

    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared() {
        for (int fd : stopPipe)
            if (fd >= 0) ::close(fd);
    }
};

// The loop is woken under the lock, so never once the display is being closed (and the window
// may be gone).
void wakeLoop(Shared& shared) {
    if (!shared.stopping) shared.wake();
}

void closeHandle(brlapi_handle_t* handle) {
    brlapi__closeConnection(handle);
    std::free(handle);
}

// Errors the server reports of our requests come here instead of ending the program, as the
// library's own handler would; a lost connection shows as a failed read.
void BRLAPI_STDCALL ignoreException(brlapi_handle_t*, int, brlapi_packetType_t, const void*, size_t) {}

// Only the keys this program answers come to it; every other key stays BRLTTY's.
bool acceptOurKeys(brlapi_handle_t* handle) {
    const brlapi_keyCode_t route[] = {BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_ROUTE};
    const brlapi_keyCode_t pans[] = {BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_FWINLT,
                                     BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_FWINRT};
    return brlapi__ignoreAllKeys(handle) == 0 &&
           brlapi__acceptKeys(handle, brlapi_rangeType_command, route, 1) == 0 &&
           brlapi__acceptKeys(handle, brlapi_rangeType_code, pans, 2) == 0;
}

// The window's place in BRLTTY's tree of terminals: below the virtual terminal that the client
// library finds itself (WINDOWPATH or XDG_VTNR), the window's id.
bool holdWindow(brlapi_handle_t* handle, unsigned long window, unsigned& cells) {
    unsigned columns = 0, rows = 0;
    if (brlapi__getDisplaySize(handle, &columns, &rows) < 0 || columns == 0) return false;
    int path[] = {static_cast<int>(window)};
    if (brlapi__enterTtyModeWithPath(handle, path, 1, nullptr) < 0) return false;
    cells = columns;
    return acceptOurKeys(handle);
}

brlapi_handle_t* connect(unsigned long window, unsigned& cells) {
    auto* handle = static_cast<brlapi_handle_t*>(std::malloc(brlapi_getHandleSize()));
    if (brlapi__openConnection(handle, nullptr, nullptr) == BRLAPI_INVALID_FILE_DESCRIPTOR) {
        std::free(handle);
        return nullptr;
    }
    brlapi__setExceptionHandler(handle, ignoreException);
    if (holdWindow(handle, window, cells)) return handle;
    closeHandle(handle);
    return nullptr;
}

void publish(Shared& shared, brlapi_handle_t* handle, int cells) {
    std::lock_guard guard(shared.lock);
    shared.handle = handle;
    shared.cells = cells;
    shared.reconnected = handle != nullptr;
    wakeLoop(shared);
}

std::optional<Key> keyOf(brlapi_keyCode_t code) {
    if ((code & BRLAPI_KEY_TYPE_MASK) != BRLAPI_KEY_TYPE_CMD) return std::nullopt;
    brlapi_keyCode_t command = code & BRLAPI_KEY_CODE_MASK & ~BRLAPI_KEY_FLAGS_MASK;
    if ((command & BRLAPI_KEY_CMD_BLK_MASK) == BRLAPI_KEY_CMD_ROUTE)
        return Key{KeyKind::Route, static_cast<int>(command & BRLAPI_KEY_CMD_ARG_MASK)};
    if (command == BRLAPI_KEY_CMD_FWINLT) return Key{KeyKind::PanLeft, 0};
    if (command == BRLAPI_KEY_CMD_FWINRT) return Key{KeyKind::PanRight, 0};
    return std::nullopt;
}

// Takes every key that has come; false when the connection has ended.
bool readKeys(Shared& shared, brlapi_handle_t* handle) {
    brlapi_keyCode_t code = 0;
    int read = 0;
    std::vector<Key> keys;
    while ((read = brlapi__readKey(handle, 0, &code)) == 1)
        if (std::optional<Key> key = keyOf(code)) keys.push_back(*key);
    if (!keys.empty()) {
        std::lock_guard guard(shared.lock);
        shared.keys.insert(shared.keys.end(), keys.begin(), keys.end());
        wakeLoop(shared);
    }
    return read == 0 || (brlapi_errno == BRLAPI_ERROR_LIBCERR && brlapi_libcerrno == EINTR);
}

// Waits for keys until the connection ends or the display is closed.
void serve(Shared& shared, brlapi_handle_t* handle) {
    pollfd waits[] = {{brlapi__getFileDescriptor(handle), POLLIN, 0}, {shared.stopPipe[0], POLLIN, 0}};
    while (::poll(waits, 2, -1) >= 0 || errno == EINTR) {
        if (waits[1].revents) return;
        if (waits[0].revents && !readKeys(shared, handle)) return;
    }
}

// Waits for the next attempt; false when the display is being closed.
bool pause(Shared& shared) {
    std::unique_lock guard(shared.lock);
    return !shared.changed.wait_for(guard, RetryInterval, [&] { return shared.stopping; });
}

void runConnection(std::shared_ptr<Shared> shared) {
    do {
        unsigned cells = 0;
        if (brlapi_handle_t* handle = connect(shared->window, cells)) {
            publish(*shared, handle, static_cast<int>(cells));
            serve(*shared, handle);
            publish(*shared, nullptr, 0);
            closeHandle(handle);
        }
    } while (pause(*shared));
    std::lock_guard guard(shared->lock);
    shared->finished = true;
    shared->changed.notify_all();
}

// The cells as UTF-8, exactly `cells` characters: cut or filled with blanks.
std::string fitted(std::u16string_view text, int cells) {
    std::u16string line;
    int characters = 0;
    for (std::size_t i = 0; i < text.size() && characters < cells; ++i, ++characters) {
        bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size();
        line.append(text.substr(i, pair ? 2 : 1));
        if (pair) ++i;
    }
    line.append(static_cast<std::size_t>(cells - characters), u' ');
    return codepage::utf16ToUtf8(line);
}

}  // namespace

struct DisplayState {
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::thread thread;
};

constexpr std::chrono::milliseconds EndWait{500};

// The thread ends at once unless a connection attempt hangs; then it is left to the process's end.
void DisplayStateDeleter::operator()(DisplayState* state) const {
    Shared& shared = *state->shared;
    if (state->thread.joinable()) {
        std::unique_lock guard(shared.lock);
        shared.stopping = true;
        shared.changed.notify_all();
        if (::write(shared.stopPipe[1], "x", 1) < 0) {}
        bool ended = shared.changed.wait_for(guard, EndWait, [&] { return shared.finished; });
        guard.unlock();
        if (ended) state->thread.join();
        else state->thread.detach();
    }
    delete state;
}

Display open(unsigned long window, std::function<void()> wake) {
    Display display{std::unique_ptr<DisplayState, DisplayStateDeleter>(new DisplayState)};
    Shared& shared = *display.state->shared;
    shared.window = window;
    shared.wake = std::move(wake);
    if (window == 0 || ::pipe2(shared.stopPipe, O_CLOEXEC) != 0) return display;
    display.state->thread = std::thread(runConnection, display.state->shared);
    return display;
}

int width(const Display& display) {
    if (!display.state) return 0;
    std::lock_guard guard(display.state->shared->lock);
    return display.state->shared->cells;
}

bool takeReconnected(Display& display) {
    if (!display.state) return false;
    std::lock_guard guard(display.state->shared->lock);
    return std::exchange(display.state->shared->reconnected, false);
}

void show(Display& display, std::u16string_view cells, int cursor) {
    if (!display.state) return;
    Shared& shared = *display.state->shared;
    std::lock_guard guard(shared.lock);
    if (!shared.handle) return;
    std::string text = fitted(cells, shared.cells);
    std::vector<unsigned char> marks(static_cast<std::size_t>(shared.cells), 0);
    if (cursor >= 0 && cursor < shared.cells) marks[static_cast<std::size_t>(cursor)] = BRLAPI_DOT7 | BRLAPI_DOT8;
    brlapi_writeArguments_t arguments = BRLAPI_WRITEARGUMENTS_INITIALIZER;
    arguments.regionBegin = 1;
    arguments.regionSize = shared.cells;
    arguments.text = text.c_str();
    arguments.textSize = static_cast<int>(text.size());
    arguments.orMask = marks.data();
    arguments.cursor = BRLAPI_CURSOR_OFF;
    arguments.charset = "UTF-8";
    brlapi__write(shared.handle, &arguments);
}

std::vector<Key> takeKeys(Display& display) {
    if (!display.state) return {};
    std::lock_guard guard(display.state->shared->lock);
    return std::exchange(display.state->shared->keys, {});
}

}  // namespace braille

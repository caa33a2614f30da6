/*
 * Builds file system entries that trip up code expecting a plain file, and lets tests probe such
 * code without getting stuck themselves. A check runs in a forked child that is killed at a
 * deadline, so a blocked open or an endless read cannot hang the test. Text snapshots of an entry,
 * compared before and after, can show that it was changed.
 */
#include "tests/support/odd_files.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testing_support {
namespace {

constexpr uid_t Nobody = 65534;

void writeSized(const fs::path& file, std::size_t size) {
    std::ofstream out(file, std::ios::binary);
    out << std::string(size, 'x');
}

// The child ends with _exit, so it runs no test-framework teardown of its own.
[[noreturn]] void runChild(const std::function<bool()>& check, bool asOtherUser) {
    // Root passes permission checks, so an Unreadable file would open for it. The group goes
    // first, since setgid needs the privilege that setuid gives up. Exit code 3 counts as a failed
    // check.
    if (asOtherUser && ::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(3);
    bool ok = false;
    try {
        ok = check();
    } catch (...) {
        ok = false;
    }
    ::_exit(ok ? 0 : 1);
}

}  // namespace

std::string oddFileName(OddFile kind) {
    switch (kind) {
    case OddFile::Missing: return "Missing";
    case OddFile::Empty: return "Empty";
    case OddFile::Folder: return "Folder";
    case OddFile::Fifo: return "Fifo";
    case OddFile::LinkToDevZero: return "LinkToDevZero";
    case OddFile::TooLarge: return "TooLarge";
    case OddFile::Unreadable: return "Unreadable";
    }
    return "Unknown";
}

void makeOddFile(const fs::path& file, OddFile kind, std::size_t largeSize) {
    switch (kind) {
    case OddFile::Missing: return;
    case OddFile::Empty: return writeSized(file, 0);
    case OddFile::Folder: fs::create_directory(file); return;
    // Opening a FIFO for reading normally blocks until a writer appears.
    case OddFile::Fifo:
        if (::mkfifo(file.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
        return;
    case OddFile::LinkToDevZero: fs::create_symlink("/dev/zero", file); return;
    case OddFile::TooLarge: return writeSized(file, largeSize);
    case OddFile::Unreadable:
        writeSized(file, 10);
        fs::permissions(file, fs::perms::none);
        return;
    }
}

std::string entryState(const fs::path& file) {
    struct stat st {};
    // lstat describes a link itself, not its target; the inode can reveal a file replaced by
    // another of the same size.
    if (::lstat(file.c_str(), &st) != 0) return "nothing";
    std::ostringstream state;
    state << "mode " << std::oct << st.st_mode << std::dec << " size " << st.st_size << " inode " << st.st_ino;
    if (S_ISLNK(st.st_mode)) state << " to " << fs::read_symlink(file).string();
    return state.str();
}

// The check works on the child's copy of memory, so only its exit status comes back, not changes
// to captured variables.
bool answersWithin(std::chrono::milliseconds limit, const std::function<bool()>& check, bool asOtherUser) {
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) runChild(check, asOtherUser);
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        // The blocking waitpid after the kill reaps the child, leaving no zombie.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal, such as a crash, gives false too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testing_support

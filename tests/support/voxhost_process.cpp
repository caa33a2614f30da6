/*
 * Copies the program folder for a test, runs the speech server from it as a child, and polls for
 * what the child does. The server's progress is read from the speech channel in the registry, its
 * end through waitpid(). A test starts the process, waits for it to be ready or for a status, and
 * then either awaits its exit or lets the destructor kill it.
 */
#include "tests/support/voxhost_process.h"

#include "common/program_folder.h"
#include "common/speech_channel.h"
#include "tests/support/temp_registry.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

using namespace std::chrono;

std::string distFolder() {
    return PARLOMAT_DIST;
}

void copyProgramFolder(const std::filesystem::path& target, bool withPracticeFiles) {
    namespace fs = std::filesystem;
    fs::path dist = distFolder();
    std::ifstream manifest(dist / program_folder::PracticeManifest);
    std::set<std::string> practice;
    // With practice files wanted, this set stays empty and the copy below leaves nothing out. Only
    // names directly in the folder are compared.
    for (std::string name; !withPracticeFiles && std::getline(manifest, name);) practice.insert(name);
    if (!withPracticeFiles) practice.insert({program_folder::PracticeManifest, program_folder::PracticeFolder});
    fs::create_directories(target);
    for (const auto& entry : fs::directory_iterator(dist))
        if (!practice.contains(entry.path().filename().string()))
            fs::copy(entry.path(), target / entry.path().filename(), fs::copy_options::recursive);
}

VoxhostProcess::VoxhostProcess(const std::map<std::string, std::string>& environment, bool hideEngineData,
                               const std::filesystem::path& workingFolder) {
    std::string program = distFolder() + "/voxhost";
    // exec replaces the shell with the server, so pid stays that of the server and its exit code
    // arrives unchanged. unshare maps the user to root because mounting needs that right.
    std::string hide = "mount -t tmpfs none " ESPEAK_DATA_FOLDER " && exec " + program;
    pid = ::fork();
    if (pid == 0) {
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) ::_exit(126);
        if (hideEngineData)
            ::execlp("unshare", "unshare", "--mount", "--map-root-user", "sh", "-c", hide.c_str(),
                     static_cast<char*>(nullptr));
        else
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

VoxhostProcess::~VoxhostProcess() {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

std::optional<int> waitForChild(pid_t& pid, milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    do {
        int status = 0;
        if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
            // Once reaped, the number may be given to another process; -1 keeps the destructors
            // and end() from signalling it.
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(2ms);
    } while (steady_clock::now() < deadline);
    return std::nullopt;
}

std::optional<int> VoxhostProcess::waitForExit(milliseconds limit) {
    return waitForChild(pid, limit);
}

static bool waitFor(const std::string& name, std::uint8_t code, milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    while (steady_clock::now() < deadline) {
        auto value = channelString(name);
        // An absent or empty value counts as not there yet, whatever the code. Unlike
        // waitForChild(), a zero limit returns false without looking.
        if (value && !value->empty() && static_cast<std::uint8_t>((*value)[0]) == code) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

bool waitForStatus(std::uint8_t code, milliseconds limit) {
    return waitFor(std::string(channel::Status), code, limit);
}

bool waitForReady(milliseconds limit) {
    return waitFor(std::string(channel::Ready), 1, limit);
}

}  // namespace testing_support

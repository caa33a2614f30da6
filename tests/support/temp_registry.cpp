/*
 * Gives a test its own folder and registry root, and helpers for the files and speech channel
 * values it works with. TempRegistry points an environment variable at its folder, so it must
 * exist before channelString() or setChannelString() is meant to reach the test's values.
 */
#include "tests/support/temp_registry.h"

#include "common/speech_channel.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder() {
    // mkdtemp() replaces the six X's in place, so the string must be writable and afterwards holds
    // the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "parlomat-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

TempRegistry::TempRegistry() {
    ::setenv("PARLOMAT_REGISTRY", (folder.path / "registry").c_str(), 1);
}

TempRegistry::~TempRegistry() {
    ::unsetenv("PARLOMAT_REGISTRY");
}

std::string fileContents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Built by appending: GCC 12's -O3 restrict check takes "q" + std::to_string(i) for an overlap.
std::string numberedEndFile(const std::string& description, int records) {
    std::string bytes = description;
    bytes += "\r\n";
    bytes += std::to_string(records);
    bytes += "\r\n";
    // Each record is four lines: the question, the answer and two empty ones, so record 1 is "q1",
    // "a", "", "".
    for (int i = 1; i <= records; ++i) {
        bytes += 'q';
        bytes += std::to_string(i);
        bytes += "\r\na\r\n\r\n\r\n";
    }
    return bytes;
}

std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0; 5 March 2024 gives "2024", "3" and "5", without
    // leading zeros.
    return std::to_string(local.tm_year + 1900) + "\r\n" + std::to_string(local.tm_mon + 1) + "\r\n" +
           std::to_string(local.tm_mday) + "\r\n";
}

std::optional<std::string> channelString(const std::string& name) {
    auto key = registry::openKey(channel::KeyPath, false);
    return key ? registry::readString(*key, name) : std::nullopt;
}

void setChannelString(const std::string& name, const std::string& bytes) {
    auto key = registry::openKey(channel::KeyPath, true);
    if (!key || !registry::writeString(*key, name, bytes)) throw std::runtime_error("cannot write " + name);
}

}  // namespace testing_support

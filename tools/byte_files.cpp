/*
 * Reads or writes a whole file in one call, reporting failure through the return value.
 */
#include "tools/byte_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace byte_files {

bool write(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first so that a failed write still releases the handle; buffered bytes may
    // fail only here, so its result counts too.
    return (std::fclose(f) == 0) && ok;
}

std::optional<std::vector<std::uint8_t>> read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace byte_files

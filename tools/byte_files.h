#pragma once
// Whole files as bytes, for the build-time generators.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace byte_files {

// Writes `bytes` to `file`, replacing it. False when it cannot be written completely.
bool write(const std::string& file, const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> read(const std::string& file);

}  // namespace byte_files

#pragma once
// Resources of the executable (RCDATA by integer identifier). Each program links its own
// resource library, generated at build time from its pictures and sounds.

#include <cstdint>
#include <span>

namespace resources {

// The bytes of resource `id`; empty when the program has no such resource.
std::span<const std::uint8_t> find(int id);

}  // namespace resources

#pragma once
// What every fuzz target asserts beyond "no crash": a property that must hold for any input.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzzing {

inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

inline std::string_view bytesOf(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzing

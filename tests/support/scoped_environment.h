#pragma once
// Environment variables set for one test and put back as they were afterwards.

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ScopedEnvironment {
    // nullopt unsets the variable.
    using Setting = std::pair<std::string, std::optional<std::string>>;
    explicit ScopedEnvironment(std::initializer_list<Setting> settings);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    std::vector<Setting> saved;
};

}  // namespace testing_support

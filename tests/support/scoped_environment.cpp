/*
 * Changes environment variables for as long as an object lives: the constructor saves each old
 * value before it applies the new one, and the destructor applies the saved ones.
 */
#include "tests/support/scoped_environment.h"

#include <cstdlib>

namespace testing_support {
namespace {

void apply(const ScopedEnvironment::Setting& setting) {
    if (setting.second) ::setenv(setting.first.c_str(), setting.second->c_str(), 1);
    else ::unsetenv(setting.first.c_str());
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::initializer_list<Setting> settings) {
    for (const auto& setting : settings) {
        const char* old = std::getenv(setting.first.c_str());
        // A variable that was not set is saved as nullopt, which apply() unsets; one that was
        // empty comes back empty.
        saved.emplace_back(setting.first, old ? std::optional<std::string>(old) : std::nullopt);
        apply(setting);
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& setting : saved) apply(setting);
}

}  // namespace testing_support

#pragma once
// The uninstaller removes its own program file through a shell script beside it, started
// detached just before the program ends: the script retries the deletion a few times with a
// short sleep, then deletes itself.

#include <string>

namespace uninstaller {

// The program's own path with ".sh" appended.
std::string scriptPathFor(const std::string& programPath);

// A path as one word of the shell, in single quotes.
std::string shellQuoted(const std::string& path);

// The script's text.
std::string selfRemovalScript(const std::string& programPath, const std::string& scriptPath);

// The path of the running program, as it was started (read before it is deleted).
std::string ownProgramPath();

// Writes the script (replacing whatever is at its path, never writing through a link) and starts
// it detached with /bin/sh. False when it cannot be written or started.
bool startSelfRemoval(const std::string& programPath);

}  // namespace uninstaller

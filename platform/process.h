#pragma once
// Starting other programs: detached from this process, without a shell.

#include <string>
#include <vector>

namespace process {

// Starts `program` with `arguments` in a session of its own, so that it outlives this process
// and is never left as a zombie. False when the program is missing or not executable.
bool startDetached(const std::string& program, const std::vector<std::string>& arguments = {});

}  // namespace process

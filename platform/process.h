#pragma once
// Starting other programs: detached from this process, without a shell.

#include <string>
#include <vector>

namespace process {

// Starts `program` with `arguments` in a session of its own, so that it outlives this process
// and is never left as a zombie. False when the program is missing or not executable.
bool startDetached(const std::string& program, const std::vector<std::string>& arguments = {});

// The program that a name without a slash stands for: the first executable of that name in the
// folders of PATH. A name with a slash is taken as it is. Empty when there is none.
std::string findProgram(const std::string& name);

}  // namespace process

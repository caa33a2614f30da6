#pragma once
// A typed file name names a file in the program folder and nothing else.

#include <string_view>

namespace editor {

// False for a name holding a path separator (either kind) and for "." and "..".
bool IsPlainFileName(std::string_view name);

}  // namespace editor

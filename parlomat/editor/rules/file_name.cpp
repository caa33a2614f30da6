/*
 * Judges the name's text alone, without touching the disk; an empty name passes.
 */
#include "parlomat/editor/rules/file_name.h"

namespace editor {

bool IsPlainFileName(std::string_view name) {
    if (name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace editor

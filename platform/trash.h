#pragma once
// The desktop's trash, as freedesktop.org describes it: a file moved there, with a
// ".trashinfo" that names where it was and when, can be put back from any file manager.

#include <filesystem>
#include <string>

namespace trash {

// Moves the file (or link) into the trash of its own disk: the home trash
// ${XDG_DATA_HOME:-$HOME/.local/share}/Trash when it is on the same disk, else the disk's
// $topdir/.Trash/$UID (when .Trash is a sticky folder, not a link) or $topdir/.Trash-$UID.
// False, with the file left where it was, when it cannot be moved.
bool moveToTrash(const std::filesystem::path& file);

// A path as the ".trashinfo" writes it: bytes other than letters, digits, "-._~/" as %XX.
std::string escapedPath(const std::string& path);

}  // namespace trash

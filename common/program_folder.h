#pragma once
// Files of the program folder that the build-time generators and the installer write and the
// uninstaller reads.

namespace program_folder {

// The ready practice files, one path a line relative to the program folder, so that the
// uninstaller removes them again.
constexpr const char* PracticeManifest = "practice-files.txt";

// What install.sh created in the folder it installed into, kept there beside the programs, so
// that the uninstaller removes exactly that. A plain text file, one path a line, relative to the
// program folder and in the file name's own bytes; a folder's path ends with '/' and comes before
// what it holds. Empty lines and lines that begin with '#' are comments; a path beginning with
// '#' is written with "./" before it. A reinstallation into the same folder keeps the lines
// that still name something there, so the list holds what every installation put there.
constexpr const char* InstallManifest = "installed-files.txt";

// The folder of the native-language practice files, one subfolder a language ("practice/pl").
constexpr const char* PracticeFolder = "practice";

// The native-language files copied from there into the program folder (common/practice_copies.h).
constexpr const char* PracticeCopies = "practice-copies.txt";

}  // namespace program_folder

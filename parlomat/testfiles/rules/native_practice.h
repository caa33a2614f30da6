#pragma once
// The ready ".ntd" practice files of every language wait in the program folder's practice/<code>/
// subfolders; those of the learner's native language are copied into the folder itself, where
// the native-language browser lists them beside the user's own files. A copy is never made over a
// file of the same name, and a copy the user has changed is never replaced or removed: the
// manifest of copies (common/practice_copies.h) tells them apart.

#include <filesystem>

namespace testfiles {

// The subfolder of practice/ whose files are of language `row` (their stored language), or an
// empty path when there is none.
std::filesystem::path PracticeSubfolderOf(const std::filesystem::path& programFolder, int row);

struct PracticeCopying {
    int copied = 0;   // files copied in
    int removed = 0;  // unchanged copies of another language taken away
    int failed = 0;   // files that could not be read, written or removed
};

// Brings the practice files of language `row` into `programFolder`: the unchanged copies of other
// languages go, each file of the language's subfolder is copied where no file of its name is,
// and the manifest of copies is written again. Copies already in place stay as they are.
PracticeCopying BringNativePracticeFiles(const std::filesystem::path& programFolder, int row);

}  // namespace testfiles

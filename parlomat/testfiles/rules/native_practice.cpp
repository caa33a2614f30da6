/*
 * Keeps the program folder's practice files in step with one native language. The source subfolder
 * is found by the language stored in its files, and the manifest of earlier copies is read.
 * Unwanted copies are then removed, missing files are copied in, and the manifest is written if
 * the list changed. One list of names and fingerprints runs through these steps, and one
 * PracticeCopying collects their counts.
 */
#include "parlomat/testfiles/rules/native_practice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/practice_copies.h"
#include "common/program_folder.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "platform/file_io.h"

namespace testfiles {
namespace {

namespace fs = std::filesystem;
using practice_copies::Copy;

// 1 << 20 is 1,048,576 bytes, the limit passed when the manifest is read.
constexpr std::size_t LargestManifest = 1 << 20;

// Directory order is unspecified, so the names are sorted to give the same first file and copying
// order on each run. A folder that cannot be opened yields no names, because the error code form
// does not throw on opening.
std::vector<std::string> ntdNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".ntd" && entry.is_regular_file(error))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The first file by name speaks for the whole folder. An empty folder or an unreadable first file
// gives -1, which no stored language (0 to 255) can equal.
int languageOfFolder(const fs::path& folder) {
    std::vector<std::string> names = ntdNamesIn(folder);
    TestFile file;
    if (names.empty() || !LoadNtdFile(folder / names.front(), file).ok()) return -1;
    return file.FileLanguage;
}

std::vector<Copy> readCopies(const fs::path& programFolder) {
    auto manifest = file_io::readFile(programFolder / program_folder::PracticeCopies, LargestManifest,
                                      file_io::Links::Refuse);
    return practice_copies::ParseCopies(manifest.bytes);
}

// Takes away the unchanged copies of files that are not wanted now; keeps the wanted ones in
// place; forgets the changed ones, which are the user's now.
std::vector<Copy> tidyCopies(const fs::path& programFolder, const std::vector<Copy>& copies,
                             const fs::path& source, PracticeCopying& outcome) {
    std::vector<Copy> kept;
    for (const Copy& copy : copies) {
        auto now = file_io::readFile(programFolder / copy.name, MaxStoredFileBytes, file_io::Links::Refuse);
        // A copy that cannot be read, or whose fingerprint has changed, drops off the list while
        // its file is left alone.
        if (now.error != file_io::ReadError::None || practice_copies::Fingerprint(now.bytes) != copy.fingerprint)
            continue;
        // With no source folder, a made-up Missing result makes each unchanged copy count as
        // unwanted.
        auto wanted = source.empty() ? file_io::ReadResult{file_io::ReadError::Missing, {}}
                                     : file_io::readFile(source / copy.name, MaxStoredFileBytes, file_io::Links::Refuse);
        // The bytes are compared, not just the name. When the practice file itself has changed,
        // the old copy is removed here and copyIn can then bring the new one, so it counts as both
        // removed and copied.
        if (wanted.error == file_io::ReadError::None && wanted.bytes == now.bytes) {
            kept.push_back(copy);
            continue;
        }
        std::error_code error;
        if (fs::remove(programFolder / copy.name, error))
            ++outcome.removed;
        else
            ++outcome.failed;
    }
    return kept;
}

bool isCopied(const std::vector<Copy>& copies, const std::string& name) {
    return std::any_of(copies.begin(), copies.end(), [&](const Copy& copy) { return copy.name == name; });
}

void copyIn(const fs::path& programFolder, const fs::path& source, std::vector<Copy>& copies,
            PracticeCopying& outcome) {
    for (const std::string& name : ntdNamesIn(source)) {
        std::error_code error;
        // symlink_status looks at the link itself, so even a link to nothing counts as a taken
        // name. A failed query is not not_found either, so in doubt the file is skipped.
        if (isCopied(copies, name) || fs::symlink_status(programFolder / name, error).type() != fs::file_type::not_found)
            continue;
        auto bytes = file_io::readFile(source / name, MaxStoredFileBytes, file_io::Links::Refuse);
        if (bytes.error != file_io::ReadError::None || !file_io::replaceFile(programFolder / name, bytes.bytes)) {
            ++outcome.failed;
            continue;
        }
        // The fingerprint is taken from the bytes just written, which is what tidyCopies compares
        // with on the next call.
        copies.push_back({name, practice_copies::Fingerprint(bytes.bytes)});
        ++outcome.copied;
    }
}

}  // namespace

fs::path PracticeSubfolderOf(const fs::path& programFolder, int row) {
    std::vector<fs::path> folders;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(programFolder / program_folder::PracticeFolder, error))
        if (entry.is_directory(error)) folders.push_back(entry.path());
    // If two subfolders hold the same language, the first by path wins.
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders)
        if (languageOfFolder(folder) == row) return folder;
    return {};
}

PracticeCopying BringNativePracticeFiles(const fs::path& programFolder, int row) {
    PracticeCopying outcome;
    fs::path source = PracticeSubfolderOf(programFolder, row);
    std::vector<Copy> before = readCopies(programFolder);
    // Tidying must come before copying: it frees the names of outdated copies, which copyIn would
    // otherwise find taken and skip.
    std::vector<Copy> copies = tidyCopies(programFolder, before, source, outcome);
    if (!source.empty()) copyIn(programFolder, source, copies, outcome);
    if (copies == before) return outcome;
    fs::path manifest = programFolder / program_folder::PracticeCopies;
    std::error_code error;
    // remove returns false without an error when there was no manifest, and that counts as
    // success. An empty list is shown by having no manifest at all.
    bool written = copies.empty() ? fs::remove(manifest, error) || !error
                                  : file_io::replaceFile(manifest, practice_copies::CopiesText(copies));
    if (!written) ++outcome.failed;
    return outcome;
}

}  // namespace testfiles

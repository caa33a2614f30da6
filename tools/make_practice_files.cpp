// Build step: the ready practice files of the program folder, made from the open lexical data of
// Debian's packages (WordNet, the FreeDict dictionaries) and from our own hand-written lists: the
// English ones in the folder itself, the native-language ones in practice/<code>/, from where the
// program copies the learner's own. Data that is not installed skips its files with a note; the
// same data gives the same bytes; files of an earlier run that this one did not write go.
//
//   make_practice_files WORDNET_FOLDER DICTD_FOLDER HUNSPELL_FOLDER OUTPUT_FOLDER

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "platform/file_io.h"
#include "tools/practice_english.h"
#include "tools/practice_handmade.h"
#include "tools/practice_native.h"

namespace {

struct Tally {
    int files = 0;
    int records = 0;
    std::string names;  // one path a line: the manifest that lets the uninstaller remove them again
};

bool writeAll(const std::string& folder, const std::vector<practice::GeneratedFile>& files, Tally& tally) {
    for (const practice::GeneratedFile& file : files) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(folder + "/" + file.name).parent_path(), error);
        if (!file_io::replaceFile(folder + "/" + file.name, file.bytes, {0644, false})) {
            std::fprintf(stderr, "make_practice_files: %s/%s: %s\n", folder.c_str(), file.name.c_str(), std::strerror(errno));
            return false;
        }
        ++tally.files;
        tally.records += file.records;
        tally.names += file.name + "\n";
    }
    return true;
}

void report(const char* source, const char* kind, const std::vector<practice::GeneratedFile>& files) {
    int records = 0;
    for (const auto& file : files) records += file.records;
    std::printf("practice files: %s: %zu %s files, %d records\n", source, files.size(), kind, records);
}

bool englishFiles(const std::string& wordNetFolder, const practice::NativeData& native, const std::string& out,
                  Tally& tally) {
    auto wordNet = practice::LoadWordNet(wordNetFolder);
    if (!wordNet) {
        std::printf("practice files: wordnet-base is not installed (%s): no definitions, listening or native files\n",
                    wordNetFolder.c_str());
        return true;
    }
    auto definitions = practice::DefinitionFiles(*wordNet);
    auto listening = practice::ListeningFiles(*wordNet);
    report("wordnet-base", ".end", definitions);
    report("wordnet-base", ".lew", listening);
    if (!writeAll(out, definitions, tally) || !writeAll(out, listening, tally)) return false;
    return practice::WriteNativeFiles(
        *wordNet, practice::CommonWords(*wordNet), native,
        [&](const std::vector<practice::GeneratedFile>& files) { return writeAll(out, files, tally); });
}

}  // namespace

// The files that the manifest of an earlier run names and this run did not write: a changed rule
// or a removed package leaves nothing stale behind. Only paths inside the folder are touched.
void removeStaleFiles(const std::string& folder, const std::string& oldNames, const std::string& newNames) {
    std::istringstream old(oldNames);
    std::set<std::string> written;
    std::istringstream fresh(newNames);
    for (std::string name; std::getline(fresh, name);) written.insert(name);
    for (std::string name; std::getline(old, name);) {
        bool inside = !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
        std::error_code error;
        if (inside && !written.contains(name)) std::filesystem::remove(folder + "/" + name, error);
    }
}

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_practice_files WORDNET_FOLDER DICTD_FOLDER HUNSPELL_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    std::string out = argv[4];
    auto start = std::chrono::steady_clock::now();
    std::string manifest = std::string(out) + "/" + program_folder::PracticeManifest;
    std::string oldNames = file_io::readFile(manifest, 1 << 20).bytes;
    Tally tally;
    auto handmade = practice::HandmadeFiles();
    report("our own lists", ".end", handmade);
    if (!writeAll(out, handmade, tally) || !englishFiles(argv[1], {argv[2], argv[3]}, out, tally)) return 1;
    removeStaleFiles(out, oldNames, tally.names);
    if (!file_io::replaceFile(manifest, tally.names, {0644, false})) {
        std::fprintf(stderr, "make_practice_files: %s: %s\n", program_folder::PracticeManifest, std::strerror(errno));
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("practice files: %d files, %d records in %.2f s\n", tally.files, tally.records, seconds);
    return 0;
}

#include "uninstaller/removal_steps.h"

#include "common/practice_copies.h"
#include "common/program_folder.h"
#include "platform/file_io.h"
#include "uninstaller/install_manifest.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace uninstaller {
namespace {

constexpr int FirstPause = 100, GroupPause = 200, LaterPause = 10;
constexpr int SlowFiles = 7;  // the programs and their data files are paused on longer

// One installed file; the texts that differ from "Removing NAME" and "Not found NAME" are given.
struct InstalledFile {
    const char* name;  // nullptr: no file, the half-way sound starts here
    int progress;
    const char* removingText = nullptr;
    const char* notFoundText = nullptr;
};

const InstalledFile InstalledFiles[] = {
    {"parlomat", 20}, {"efc.dat", 30}, {"voxhost", 40}, {"pm.ini", 45}, {"readme.txt", 46},
    {"parlomat-fonts.conf", 48}, {"uninstaller", 50},
    {"listen_a.lew", 51}, {"listen_b1.lew", 52}, {"listen_b2.lew", 53}, {"listen_c1.lew", 54},
    {"listen_c2.lew", 55}, {"listen_c3.lew", 56}, {"listen_d.lew", 57}, {"listen_e.lew", 58},
    {"listen_f.lew", 59}, {"listen_gh.lew", 60}, {"listen_i.lew", 61}, {"listen_j.lew", 62},
    {"listen_m.lew", 63}, {"listen_n.lew", 64},
    {nullptr, -1},
    {"listen_p.lew", 65}, {"listen_p2.lew", 66}, {"listen_qr.lew", 67}, {"listen_rs.lew", 68},
    {"listen_s.lew", 69}, {"listen_s2.lew", 70}, {"listen_s3.lew", 71}, {"listen_t.lew", 72},
    {"listen_t2.lew", 73}, {"listen_u.lew", 74, "Removing  listen_u.lew", "not found listen_u.lew"},
    {"listen_w.lew", 75, nullptr, "not found listen_w.lew"},
    {"en_dic_ab.end", 76}, {"en_dic_cd.end", 77, nullptr, "not found en_dic_cd.end"}, {"en_dic_ef.end", 78},
    {"en_dic_eh.end", 79}, {"en_dic_gk.end", 80}, {"en_dic_ln.end", 81}, {"en_dic_np.end", 82},
    {"en_dic_nq.end", 83}, {"en_dic_qs.end", 84}, {"en_dic_s.end", 85}, {"en_dic_st.end", 86},
    {"en_dic_tz.end", 87}, {"irregular_verbs1.end", 88}, {"irregular_verbs2.end", 89}, {"make_do.end", 90},
    {"opposites_en1.end", 90}, {"danish_en_test.ntd", 91}, {"dutch_test.ntd", 91},
    {"fr_dic_ab.ntd", 92}, {"fr_dic_cd.ntd", 93}, {"fr_dic_eh.ntd", 93}, {"fr_dic_hm.ntd", 94},
    {"fr_dic_mr.ntd", 94}, {"fr_dic_qs.ntd", 95}, {"fr_dic_sz.ntd", 95},
    {"gr_dic_ab.ntd", 96}, {"gr_dic_cd.ntd", 96}, {"gr_dic_eh.ntd", 97}, {"gr_dic_hk.ntd", 97},
    {"gr_dic_mp.ntd", 98}, {"gr_dic_ps.ntd", 98}, {"gr_dic_sz.ntd", 99},
    {"nor_bok_test1.ntd", 99}, {"pl_a1.ntd", 99}, {"pl_animals.ntd", 99}, {"pl_clothes.ntd", 99},
    {"pl_dic_ab.ntd", 99, "Removing  pl_dic_ab.ntd"}, {"pl_dic_cd.ntd", 99}, {"pl_dic_fh.ntd", 99},
    {"pl_dic_hl.ntd", 99}, {"pl_dic_mo.ntd", 99}, {"pl_dic_pr.ntd", 99}, {"pl_dic_s.ntd", 99},
    {"pl_dic_sz.ntd", 99}, {"pl_food.ntd", 99}, {"pl_pers_adj.ntd", 99}, {"pl_phrasal_verbs.ntd", 99},
    // Removed with the first group already, so this one always reports it missing.
    {"pm.ini", 99, nullptr, "Not found pm.ini "},
    {"ru_dic_ab.ntd", 99}, {"ru_dic_cd.ntd", 99}, {"ru_dic_fh.ntd", 99}, {"ru_dic_hl.ntd", 99},
    {"ru_dic_pr.ntd", 99}, {"ru_dic_s.ntd", 99}, {"ru_dic_sz.ntd", 99},
};

RemovalStep namedStep(StepKind kind, const std::string& path, const std::string& shownName, int progress, int pauseMs) {
    return {kind, path, "Removing " + shownName, "Not found " + shownName, "Keeping " + shownName,
            true, progress, pauseMs, {}};
}

RemovalStep installedStep(const std::string& folder, const InstalledFile& file, int pauseMs) {
    if (!file.name) return {StepKind::Sound, "", "", "", "", false, -1, 0, {}};
    RemovalStep step = namedStep(StepKind::File, folder + file.name, file.name, file.progress, pauseMs);
    if (file.removingText) step.removingText = file.removingText;
    if (file.notFoundText) step.notFoundText = file.notFoundText;
    return step;
}

// A file, not a folder; a link counts as the file it is, even when it leads nowhere.
bool fileExists(const std::string& path) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    return !error && fs::exists(status) && !fs::is_directory(status);
}

// A folder itself, not a link to one.
bool realFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

// Every folder from `base` down to the file's own is a real folder.
bool reachedWithoutLinks(const std::string& base, const std::string& path) {
    if (base.empty()) return true;
    fs::path folder = fs::path(path).parent_path();
    for (; folder.string().size() > withSlash(base).size() - 1; folder = folder.parent_path())
        if (!realFolder(folder)) return false;
    return true;
}

// install.sh writes the entry's working folder as a desktop entry string.
bool entryStartsFrom(const std::string& entry, const std::string& installFolder) {
    auto read = file_io::readFile(entry, 1 << 16, file_io::Links::Refuse);
    if (read.error != file_io::ReadError::None) return false;
    std::string folder = installFolder.ends_with('/') ? installFolder.substr(0, installFolder.size() - 1) : installFolder;
    std::string escaped;
    for (char c : folder) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return ("\n" + read.bytes).find("\nPath=" + escaped + "\n") != std::string::npos;
}

enum class Outcome { Removed, NotFound, Kept };

Outcome removeFile(const RemovalStep& step) {
    bool outsideThroughLink = step.kind == StepKind::File && !reachedWithoutLinks(step.owner, step.path);
    if (!fileExists(step.path) || outsideThroughLink) return Outcome::NotFound;
    std::error_code error;
    if (step.kind == StepKind::Entry && !entryStartsFrom(step.path, step.owner)) return Outcome::Kept;
    fs::remove(step.path, error);
    return Outcome::Removed;
}

// A folder goes only when empty; a link of the folder's name is only a link.
Outcome removeFolder(const RemovalStep& step) {
    std::error_code error;
    if (fileExists(step.path)) {
        fs::remove(step.path, error);
        return Outcome::Removed;
    }
    if (!realFolder(step.path)) return Outcome::NotFound;
    return fs::is_empty(step.path, error) && fs::remove(step.path, error) ? Outcome::Removed : Outcome::Kept;
}

Outcome carryOut(const RemovalStep& step) {
    if (step.kind == StepKind::Sound) return Outcome::NotFound;
    return step.kind == StepKind::Folder ? removeFolder(step) : removeFile(step);
}

const std::string& statusOf(const RemovalStep& step, Outcome outcome) {
    static const std::string NoStatus;
    if (!step.showsStatus) return NoStatus;
    if (outcome == Outcome::Removed) return step.removingText;
    return outcome == Outcome::Kept ? step.keptText : step.notFoundText;
}

// After the fixed list, the files that the program folder has on this platform besides: the import
// and progress commands, the help's pages, the ready practice files that the build put there as its manifest names them, and the
// manifest (no practice files without one). A name that is not a plain file name of the folder is passed over.
void addPracticeFiles(std::vector<RemovalStep>& steps, const std::string& folder) {
    steps.push_back(namedStep(StepKind::File, folder + "parlomat-import", "parlomat-import", 99, LaterPause));
    steps.push_back(namedStep(StepKind::File, folder + "parlomat-progress", "parlomat-progress", 99, LaterPause));
    steps.push_back(namedStep(StepKind::Folder, folder + "docs", "docs", 99, LaterPause));
    auto manifest = file_io::readFile(folder + program_folder::PracticeManifest, 1 << 20, file_io::Links::Refuse);
    if (manifest.error != file_io::ReadError::None) return;
    std::vector<std::string> listed = installedFileNames();
    std::istringstream lines(manifest.bytes);
    for (std::string name; std::getline(lines, name);) {
        bool plain = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
        if (plain && std::find(listed.begin(), listed.end(), name) == listed.end())
            steps.push_back(namedStep(StepKind::File, folder + name, name, 99, LaterPause));
    }
    steps.push_back(namedStep(StepKind::File, folder + program_folder::PracticeManifest,
                              program_folder::PracticeManifest, 99, LaterPause));
}

// The native-language practice files that the program copied into its folder: those as it
// copied them go with it, then the manifest of copies; one the user has changed is the user's.
struct CopiedFiles {
    std::vector<std::string> unchanged;
    std::vector<std::string> changed;
};

CopiedFiles copiedFiles(const std::string& folder) {
    CopiedFiles copied;
    auto manifest = file_io::readFile(folder + program_folder::PracticeCopies, 1 << 20, file_io::Links::Refuse);
    if (manifest.error != file_io::ReadError::None) return copied;
    for (const practice_copies::Copy& copy : practice_copies::ParseCopies(manifest.bytes)) {
        auto now = file_io::readFile(folder + copy.name, 16 << 20, file_io::Links::Refuse);
        bool asCopied = now.error == file_io::ReadError::None && practice_copies::Fingerprint(now.bytes) == copy.fingerprint;
        (asCopied ? copied.unchanged : copied.changed).push_back(copy.name);
    }
    copied.unchanged.push_back(program_folder::PracticeCopies);
    return copied;
}

bool isListed(const std::vector<std::string>& names, const char* name) {
    return name && std::find(names.begin(), names.end(), name) != names.end();
}

// A name of the fixed list that the user's changed copy now has is passed over.
std::vector<RemovalStep> fixedListSteps(const std::string& folder) {
    std::vector<RemovalStep> steps;
    CopiedFiles copied = copiedFiles(folder);
    for (const InstalledFile& file : InstalledFiles) {
        int pauseMs = steps.size() < SlowFiles ? FirstPause : LaterPause;
        if (!isListed(copied.changed, file.name)) steps.push_back(installedStep(folder, file, pauseMs));
    }
    addPracticeFiles(steps, folder);
    for (const std::string& name : copied.unchanged)
        steps.push_back(namedStep(StepKind::File, folder + name, name, 99, LaterPause));
    return steps;
}

// Files in the order listed, then folders with the deepest first, so that each can be empty by its turn.
std::vector<ManifestEntry> removalOrder(std::vector<ManifestEntry> entries) {
    auto depth = [](const ManifestEntry& e) { return std::count(e.path.begin(), e.path.end(), '/'); };
    std::stable_sort(entries.begin(), entries.end(), [&](const ManifestEntry& a, const ManifestEntry& b) {
        if (a.folder != b.folder) return !a.folder;
        return a.folder && depth(a) > depth(b);
    });
    return entries;
}

// The progress bar runs from 20 to 99 over the entries, the half-way sound in the middle.
std::vector<RemovalStep> manifestSteps(const std::string& folder, const std::vector<ManifestEntry>& entries) {
    std::vector<RemovalStep> steps;
    std::size_t count = entries.size() + 1, done = 0;
    auto add = [&](StepKind kind, const std::string& name) {
        int progress = 20 + static_cast<int>(79 * ++done / count);
        steps.push_back(namedStep(kind, folder + name, name, progress, done <= SlowFiles ? FirstPause : LaterPause));
        steps.back().owner = folder;
        if (done == count / 2) steps.push_back({StepKind::Sound, "", "", "", "", false, -1, 0, {}});
    };
    for (const ManifestEntry& entry : removalOrder(entries))
        add(entry.folder ? StepKind::Folder : StepKind::File, entry.path);
    add(StepKind::File, program_folder::InstallManifest);
    return steps;
}

}  // namespace

std::string withSlash(const std::string& folder) {
    return folder.empty() || folder.ends_with('/') ? folder : folder + '/';
}

std::vector<RemovalStep> shortcutSteps(const std::string& desktopFolder, const std::string& programGroup,
                                       const std::string& installFolder) {
    RemovalStep desktop = namedStep(StepKind::Entry, withSlash(desktopFolder) + ProgramEntry, ProgramEntry, -1, 0);
    desktop.showsStatus = false;
    std::string group = withSlash(programGroup);
    std::vector<RemovalStep> steps{desktop,
                                   namedStep(StepKind::Entry, group + ProgramEntry, ProgramEntry, 5, FirstPause),
                                   namedStep(StepKind::Entry, group + UninstallerEntry, UninstallerEntry, 10, FirstPause)};
    for (RemovalStep& step : steps) step.owner = installFolder;
    steps.push_back(namedStep(StepKind::Folder, programGroup, programGroup, 15, GroupPause));
    return steps;
}

std::vector<RemovalStep> installedFileSteps(const std::string& installFolder) {
    std::string folder = withSlash(installFolder);
    auto manifest = file_io::readFile(folder + program_folder::InstallManifest, 16 << 20, file_io::Links::Refuse);
    if (manifest.error != file_io::ReadError::None) return fixedListSteps(folder);
    std::vector<ManifestEntry> entries = parseManifest(manifest.bytes);
    for (const std::string& name : copiedFiles(folder).unchanged) entries.push_back({name, false});
    return manifestSteps(folder, entries);
}

std::vector<std::string> installedFileNames() {
    std::vector<std::string> names;
    for (const InstalledFile& file : InstalledFiles)
        if (file.name) names.push_back(file.name);
    return names;
}

void runSteps(const std::vector<RemovalStep>& steps, const std::function<void(const StepDone&)>& done) {
    for (const RemovalStep& step : steps) {
        Outcome outcome = carryOut(step);
        done({step, outcome != Outcome::NotFound, outcome == Outcome::Kept, statusOf(step, outcome)});
    }
}

}  // namespace uninstaller

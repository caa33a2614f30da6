// The uninstaller's rules without its window: the removal's steps, their texts, progress values
// and pauses, carried out over real files; keys and click zones; the folders it works in; the
// self-removal script, run for real.
#include "common/practice_copies.h"
#include "uninstaller/input_rules.h"
#include "uninstaller/install_manifest.h"
#include "uninstaller/install_folders.h"
#include "uninstaller/removal_steps.h"
#include "uninstaller/self_removal.h"

#include "platform/keymap.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono;
using namespace uninstaller;
using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

namespace {

// The stream is a temporary that closes at the end of the statement, so the file is complete on
// disk before the next line runs. Existing content would be replaced by the single "x".
void touch(const fs::path& file) {
    std::ofstream(file) << "x";
}

// Holds copies of what runSteps reports for one step, so that the tests can look at it after the
// run. The path and progress come from the plan; found and status come from carrying the step out.
struct Outcome {
    std::string path;
    bool found;
    std::string status;
    int progress;
};

// Collects one Outcome per callback in the order they arrive, which lets the tests pick an outcome
// by its place in the plan.
std::vector<Outcome> run(const std::vector<RemovalStep>& steps) {
    std::vector<Outcome> outcomes;
    runSteps(steps, [&](const StepDone& done) {
        outcomes.push_back({done.step.path, done.found, done.status, done.step.progress});
    });
    return outcomes;
}

// Gives the first step with this path; a later step with the same path, as pm.ini has, can't be
// reached this way. The reference points into the caller's vector, which must outlive it and stay
// unchanged. A missing step throws, which GoogleTest reports as a failure of the running test.
const RemovalStep& stepFor(const std::vector<RemovalStep>& steps, const std::string& path) {
    auto it = std::find_if(steps.begin(), steps.end(), [&](const RemovalStep& s) { return s.path == path; });
    if (it == steps.end()) throw std::runtime_error("no step for " + path);
    return *it;
}

}  // namespace

TEST(RemovalSteps, InstalledFilesKeepTheirOrderProgressAndPauses) {
    // The folder is given without its closing slash, and the paths must still be joined with
    // exactly one. The positions checked below hold for a folder without installed-files.txt or
    // practice-files.txt, since either changes the plan.
    auto steps = installedFileSteps("/opt/p");
    // and the half-way sound, the import and progress commands, the help's pages
    ASSERT_EQ(steps.size(), installedFileNames().size() + 4);
    // These seven steps pause for 100 ms each, the later ones for 10. Their progress starts at 20,
    // above the 5, 10 and 15 that the shortcut steps use.
    const std::pair<const char*, int> firstGroup[] = {{"parlomat", 20}, {"efc.dat", 30}, {"voxhost", 40},
        {"pm.ini", 45}, {"readme.txt", 46}, {"parlomat-fonts.conf", 48}, {"uninstaller", 50}};
    for (std::size_t i = 0; i < std::size(firstGroup); ++i) {
        SCOPED_TRACE(firstGroup[i].first);
        EXPECT_EQ(steps[i].path, std::string("/opt/p/") + firstGroup[i].first);
        EXPECT_EQ(steps[i].progress, firstGroup[i].second);
        EXPECT_EQ(steps[i].pauseMs, 100);
    }
    EXPECT_EQ(steps[20].path, "/opt/p/listen_n.lew");
    EXPECT_EQ(steps[20].progress, 64);
    // The sound is a step of its own and takes up index 21, so from there on a step's index is one
    // higher than its file's place in the list of names.
    EXPECT_EQ(steps[21].kind, StepKind::Sound);
    EXPECT_FALSE(steps[21].showsStatus);
    EXPECT_EQ(steps[22].path, "/opt/p/listen_p.lew");
    EXPECT_EQ(steps[22].progress, 65);
    // Starting again from 0 compares the steps after the first group among themselves, not with
    // the 50 of the uninstaller. Neighbours may share a value, but progress must never go back.
    int previous = 0;
    for (std::size_t i = 7; i < steps.size(); ++i) {
        if (steps[i].kind == StepKind::Sound) continue;
        EXPECT_EQ(steps[i].pauseMs, 10) << steps[i].path;
        EXPECT_GE(steps[i].progress, previous) << steps[i].path;
        previous = steps[i].progress;
    }
    // The plan ends in the three steps that follow the fixed list, so the last listed file is the
    // fourth from the end.
    EXPECT_EQ(steps[steps.size() - 4].path, "/opt/p/ru_dic_sz.ntd");  // the last of the fixed list
    EXPECT_EQ(steps[steps.size() - 3].path, "/opt/p/parlomat-import");
    EXPECT_EQ(steps[steps.size() - 2].path, "/opt/p/parlomat-progress");
    EXPECT_EQ(steps.back().path, "/opt/p/docs");
    // The last step that carries progress leaves its value here; the files end at 99.
    EXPECT_EQ(previous, 99);
}

TEST(RemovalSteps, TheReadyPracticeFilesGoAsTheirManifestNamesThem) {
    testing_support::TempFolder folder;
    std::string root = folder.path.string() + "/";
    // The list must be written before the plan is made, because installedFileSteps reads it while
    // building the steps and not when they run.
    std::ofstream(folder.path / "practice-files.txt") << "de_dic_ab.ntd\nen_dic_ab.end\n../outside.end\nsub/x.end\n\n";
    auto steps = installedFileSteps(root);
    std::vector<std::string> after;
    // The fixed plan takes the first size() + 4 places, so this starts right behind the docs step.
    // Of the five lines only de_dic_ab.ntd adds a step: sub/x.end is passed over as well, although
    // it lies below the folder, and so is the empty line. The list file itself goes after the
    // names it holds.
    for (std::size_t i = installedFileNames().size() + 4; i < steps.size(); ++i) after.push_back(steps[i].path);
    // en_dic_ab.end is in the fixed list already; names that leave the folder are passed over.
    EXPECT_EQ(after, (std::vector<std::string>{root + "de_dic_ab.ntd", root + "practice-files.txt"}));
}

TEST(RemovalSteps, StatusTextsFollowTheRuleExceptWhereTheyReadOtherwise) {
    auto steps = installedFileSteps("/opt/p/");
    struct Row {
        const char* file;
        const char* removing;
        const char* notFound;
    };
    // The texts are compared character by character, so the double blank in "Removing
    // listen_u.lew" and the small n in its "not found" are part of what is expected. The two texts
    // vary separately: pl_dic_ab.ntd has the double blank but a capital N.
    const Row rows[] = {
        {"efc.dat", "Removing efc.dat", "Not found efc.dat"},
        {"uninstaller", "Removing uninstaller", "Not found uninstaller"},
        {"listen_t2.lew", "Removing listen_t2.lew", "Not found listen_t2.lew"},
        {"listen_u.lew", "Removing  listen_u.lew", "not found listen_u.lew"},
        {"listen_w.lew", "Removing listen_w.lew", "not found listen_w.lew"},
        {"en_dic_cd.end", "Removing en_dic_cd.end", "not found en_dic_cd.end"},
        {"pl_dic_ab.ntd", "Removing  pl_dic_ab.ntd", "Not found pl_dic_ab.ntd"},
        {"ru_dic_sz.ntd", "Removing ru_dic_sz.ntd", "Not found ru_dic_sz.ntd"},
    };
    for (const Row& row : rows) {
        const RemovalStep& step = stepFor(steps, std::string("/opt/p/") + row.file);
        EXPECT_EQ(step.removingText, row.removing);
        EXPECT_EQ(step.notFoundText, row.notFound);
    }
}

TEST(RemovalSteps, ShortcutsFirstThenTheProgramGroupFolder) {
    // The entries come before the folder that holds two of them, because that folder can only go
    // once it is empty.
    auto steps = shortcutSteps("/home/u/Desktop", "/home/u/.local/share/applications/Parlomat", "/opt/p/");
    ASSERT_EQ(steps.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(steps[i].kind, StepKind::Entry);
    EXPECT_EQ(steps[0].path, "/home/u/Desktop/Parlomat.desktop");
    EXPECT_FALSE(steps[0].showsStatus);
    // The desktop entry shows no status and has -1 in place of a progress value, so the progress
    // values compared below begin with the second step.
    EXPECT_EQ(steps[0].progress, -1);
    EXPECT_EQ(steps[1].path, "/home/u/.local/share/applications/Parlomat/Parlomat.desktop");
    EXPECT_EQ(steps[2].path, "/home/u/.local/share/applications/Parlomat/uninstaller.desktop");
    EXPECT_EQ(steps[3].kind, StepKind::Folder);
    EXPECT_EQ(steps[3].removingText, "Removing /home/u/.local/share/applications/Parlomat");
    const int progress[] = {5, 10, 15}, pauses[] = {100, 100, 200};
    // The arrays describe steps 1 to 3, hence the i + 1: the folder step, steps[3], has progress
    // 15 and a pause of 200 ms.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(steps[i + 1].progress, progress[i]);
        EXPECT_EQ(steps[i + 1].pauseMs, pauses[i]);
    }
}

TEST(RemovalRun, RemovesListedFilesAndLeavesTheRest) {
    TempFolder folder;
    // The two my_words files are in no list and stand for the user's own work, which a run must
    // leave in place.
    for (const char* name : {"parlomat", "pm.ini", "listen_u.lew", "my_words.end", "my_words.edr"})
        touch(folder.path / name);
    fs::create_directory(folder.path / "en_dic_ab.end");  // a folder of a listed name is no file
    // The link's target does not exist. A check that follows links would call voxhost missing, so
    // the step has to look at the link itself and remove that.
    fs::create_symlink(folder.path / "nowhere", folder.path / "voxhost");
    auto outcomes = run(installedFileSteps(folder.path.string()));

    EXPECT_EQ(outcomes[0].status, "Removing parlomat");
    EXPECT_EQ(outcomes[2].status, "Removing voxhost");  // the link itself
    EXPECT_EQ(outcomes[3].status, "Removing pm.ini");
    EXPECT_EQ(outcomes[1].status, "Not found efc.dat");
    // Searches from a given index because a path can occur twice: pm.ini is step 3 and comes again
    // later, and starting at 4 skips the first. A path without a step gives a text that no
    // expected status matches.
    auto statusOf = [&](std::size_t from, const std::string& name) {
        for (std::size_t i = from; i < outcomes.size(); ++i)
            if (outcomes[i].path == (folder.path / name).string()) return outcomes[i].status;
        return std::string("(no step)");
    };
    // The first pm.ini step has already deleted the file, so the second finds nothing. Its text
    // ends in a blank, which the comparison includes.
    EXPECT_EQ(statusOf(4, "pm.ini"), "Not found pm.ini ");  // the second time
    EXPECT_EQ(statusOf(0, "listen_u.lew"), "Removing  listen_u.lew");
    EXPECT_EQ(statusOf(0, "en_dic_ab.end"), "Not found en_dic_ab.end");

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path)) left.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so the names are sorted before
    // they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"en_dic_ab.end", "my_words.edr", "my_words.end"}));
}

// An entry goes when it starts this installation's programs; the group goes once it is empty.
TEST(RemovalRun, EntriesOfThisInstallationGoAndTheGroupOnlyWhenEmpty) {
    TempFolder folder;
    fs::path desktop = folder.path / "Desktop", group = folder.path / "applications" / "Parlomat";
    fs::create_directories(desktop);
    // Only the empty desktop folder exists at this point; the group has not been created. The
    // steps must report what is missing and carry on to the end of the plan.
    auto missing = run(shortcutSteps(desktop.string(), group.string(), "/opt/p/"));
    ASSERT_EQ(missing.size(), 4u);
    EXPECT_EQ(missing[1].status, "Not found Parlomat.desktop");
    EXPECT_EQ(missing[2].status, "Not found uninstaller.desktop");
    EXPECT_EQ(missing[3].status, "Not found " + group.string());

    fs::create_directories(group);
    // The Path line ties an entry to an installation. Here it has no closing slash while the plan
    // is given "/opt/p/", and the two must still count as the same folder.
    std::ofstream(desktop / "Parlomat.desktop") << "[Desktop Entry]\nPath=/opt/p\n";
    std::ofstream(group / "Parlomat.desktop") << "[Desktop Entry]\nExec=\"/opt/p/parlomat\"\nPath=/opt/p\nTerminal=false\n";
    std::ofstream(group / "uninstaller.desktop") << "[Desktop Entry]\nPath=/opt/other\n";  // a later installation's
    // This file belongs to no step, so it survives and by itself would be enough to keep the
    // group.
    touch(group / "mine.desktop");
    auto found = run(shortcutSteps(desktop.string(), group.string(), "/opt/p/"));
    // An entry that shows no status reports an empty text even when it was found and removed, so
    // found is the field to ask.
    EXPECT_EQ(found[0].status, "");
    EXPECT_TRUE(found[0].found);
    EXPECT_EQ(found[1].status, "Removing Parlomat.desktop");
    EXPECT_EQ(found[2].status, "Keeping uninstaller.desktop");
    // The group still holds uninstaller.desktop and mine.desktop, so its step reports that it is
    // kept and leaves both alone.
    EXPECT_EQ(found[3].status, "Keeping " + group.string());
    EXPECT_TRUE(fs::exists(group / "uninstaller.desktop"));
    EXPECT_TRUE(fs::exists(group / "mine.desktop"));
    EXPECT_FALSE(fs::exists(desktop / "Parlomat.desktop"));
    // The desktop folder belongs to the user and must remain even when its last entry is gone.
    EXPECT_TRUE(fs::exists(desktop));

    // With the foreign file removed and the entry now pointing to /opt/p, this run empties the
    // group, and the last step can delete it. The main entry went in the run before; its absence
    // must not stop the later steps.
    fs::remove(group / "mine.desktop");
    std::ofstream(group / "uninstaller.desktop") << "[Desktop Entry]\nPath=/opt/p\n";
    EXPECT_EQ(run(shortcutSteps(desktop.string(), group.string(), "/opt/p"))[3].status, "Removing " + group.string());
    EXPECT_FALSE(fs::exists(group));
}

// With an install manifest, exactly its entries go: files, then folders once empty; nothing is
// reached through a link or outside the folder.
TEST(RemovalRun, TheInstallManifestSaysWhatGoes) {
    TempFolder folder;
    // The outside folder lies beside the root, so both "../outside/keep.txt" and the link created
    // below lead to a file that really exists.
    fs::path root = folder.path / "p", outside = folder.path / "outside";
    fs::create_directories(root / "docs" / "pictures");
    fs::create_directories(root / "mine");
    fs::create_directories(outside);
    // The files my_words.end, listen_a.lew and pm.ini have no usable manifest line and must stay.
    // For pm.ini this shows that the manifest replaces the fixed list, which does name it.
    for (const char* name : {"parlomat", "#odd", "docs/about.html", "docs/pictures/a.jpg", "my_words.end",
                             "listen_a.lew", "pm.ini", "mine/thesis.txt"})
        touch(root / name);
    touch(outside / "keep.txt");
    fs::create_directory_symlink(outside, root / "linked");
    // The folders are listed before their contents, yet they must be handled after them. A name
    // that starts with # needs "./" in front, or its line would be read as a comment. The lines
    // with "..", and the absolute one, must lead to no removal: mine/../pm.ini would otherwise
    // delete a file inside the root.
    std::ofstream(root / "installed-files.txt")
        << "# made by install.sh\n\ndocs/\ndocs/pictures/\nmine/\nparlomat\n./#odd\ndocs/about.html\n"
           "docs/pictures/a.jpg\nvoxhost\nlinked/keep.txt\n../outside/keep.txt\n/etc/hostname\nmine/../pm.ini\n";
    auto steps = installedFileSteps(root.string());
    auto outcomes = run(steps);
    std::map<std::string, std::string> statuses;
    // Cuts the root and its slash off, so "parlomat" is the key for the program. The sound step
    // has an empty path, for which substr would throw if asked to start past the end; it is
    // therefore taken from 0.
    for (const Outcome& o : outcomes) statuses[o.path.substr(o.path.empty() ? 0 : root.string().size() + 1)] = o.status;
    EXPECT_EQ(statuses["parlomat"], "Removing parlomat");
    EXPECT_EQ(statuses["#odd"], "Removing #odd");
    EXPECT_EQ(statuses["voxhost"], "Not found voxhost");
    // The file exists behind the link, but a path that passes through a link counts as not found,
    // so nothing beyond it is touched.
    EXPECT_EQ(statuses["linked/keep.txt"], "Not found linked/keep.txt");
    // This needs docs/pictures to have gone first: docs is empty only after its page, the picture
    // and the inner folder are removed. The folder mine still holds thesis.txt and is kept.
    EXPECT_EQ(statuses["docs"], "Removing docs");
    EXPECT_EQ(statuses["mine"], "Keeping mine");
    // The manifest is not among its own lines, so the plan has to add a step for it.
    EXPECT_EQ(statuses["installed-files.txt"], "Removing installed-files.txt");
    EXPECT_EQ(outcomes.back().progress, 99);
    // The sound must occur exactly once in a manifest plan too, whatever the number of entries.
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const RemovalStep& s) { return s.kind == StepKind::Sound; }), 1);

    std::vector<std::string> left;
    // The iterator does not follow directory links by default, so "linked" is listed as a single
    // entry and the outside file does not appear below it.
    for (const auto& entry : fs::recursive_directory_iterator(root)) left.push_back(entry.path().lexically_relative(root));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"linked", "listen_a.lew", "mine", "mine/thesis.txt", "my_words.end",
                                              "pm.ini"}));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

// The native practice files the program copied go with the installation when they are as copied;
// one the user changed stays, with or without an install manifest.
TEST(RemovalRun, CopiedPracticeFilesGoUnlessTheUserChangedThem) {
    // The copies follow the same rule in both rounds; only what happens to the practice folder
    // depends on the install manifest.
    for (bool withInstallManifest : {true, false}) {
        TempFolder folder;
        fs::path root = folder.path / "p";
        fs::create_directories(root / "practice" / "pl");
        // This is the source in the practice folder; the next line makes the copy of it in the
        // root, with the same two bytes.
        std::ofstream(root / "practice" / "pl" / "pl_dic_ab.ntd") << "ab";
        std::ofstream(root / "pl_dic_ab.ntd") << "ab";
        std::ofstream(root / "pl_dic_cd.ntd") << "cd, then changed by the user";
        // The list records each copy's fingerprint as it was when copied. For pl_dic_ab.ntd the
        // content still matches and the file goes. For pl_dic_cd.ntd the fingerprint is that of
        // "cd" while the file now holds more, so it stays. The third name has no file on disk,
        // which must not disturb the run.
        std::ofstream(root / "practice-copies.txt")
            << practice_copies::CopiesText({{"pl_dic_ab.ntd", practice_copies::Fingerprint("ab")},
                                            {"pl_dic_cd.ntd", practice_copies::Fingerprint("cd")},
                                            {"pl_dic_gone.ntd", 1}});
        if (withInstallManifest)
            std::ofstream(root / "installed-files.txt") << "practice/\npractice/pl/\npractice/pl/pl_dic_ab.ntd\n";
        run(installedFileSteps(root.string()));
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            left.push_back(entry.path().lexically_relative(root));
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected = {"pl_dic_cd.ntd"};
        // Without the install manifest no step names the practice folder, so it stays with its
        // content. In both rounds practice-copies.txt must be gone, as it is missing from both
        // lists.
        if (!withInstallManifest) expected = {"pl_dic_cd.ntd", "practice", "practice/pl", "practice/pl/pl_dic_ab.ntd"};
        EXPECT_EQ(left, expected) << (withInstallManifest ? "with" : "without") << " an install manifest";
    }
}

TEST(InstallManifest, LinesBecomeEntries) {
    // A closing slash marks a folder and is cut off, and leading "./" parts are removed however
    // many there are, so "././y/" becomes the folder y. A "." or ".." elsewhere, a double slash or
    // an absolute path drops the whole line instead of being tidied: a/./b does not become a/b.
    auto entries = parseManifest("# comment\n\ndocs/\ndocs/a b.html\n./#x\n././y/\n/abs\n../up\na//b\na/./b\nz/..\n.\n");
    // Pairs of path and folder flag can be compared and printed as they are, so one assertion
    // checks content, number and order.
    std::vector<std::pair<std::string, bool>> got;
    for (const ManifestEntry& e : entries) got.emplace_back(e.path, e.folder);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, bool>>{{"docs", true}, {"docs/a b.html", false},
                                                              {"#x", false}, {"y", true}}));
}

TEST(RemovalRun, AProgramGroupThatIsALinkLosesOnlyTheLink) {
    TempFolder folder;
    fs::path elsewhere = folder.path / "elsewhere", group = folder.path / "Parlomat";
    fs::create_directories(elsewhere);
    touch(elsewhere / "keep.txt");
    // The group's path is itself a link to a folder with a file in it. Deleting through it would
    // reach that file, so the folder step has to remove the link and leave the target.
    fs::create_directory_symlink(elsewhere, group);
    auto outcomes = run(shortcutSteps((folder.path / "Desktop").string(), group.string(), "/opt/p/"));
    EXPECT_EQ(outcomes[3].status, "Removing " + group.string());
    // symlink_status looks at the link, whereas exists on the plain path would follow it and
    // answer for the target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(group)));
    EXPECT_TRUE(fs::exists(elsewhere / "keep.txt"));
}

TEST(InputRules, KeysActOnlyWhileAskingForConfirmation) {
    struct Row {
        FormStage stage;
        int key;
        Action action;
    };
    // The letter U does nothing, so no key but those bound to an action starts a removal by
    // accident. Once the stage is Removing, Return and Escape have no effect: a run can be neither
    // started twice nor cancelled from the keyboard.
    const Row rows[] = {
        {FormStage::Confirm, keymap::VK_SPACE, Action::Uninstall},
        {FormStage::Confirm, keymap::VK_RETURN, Action::Uninstall},
        {FormStage::Confirm, keymap::VK_ESCAPE, Action::Cancel},
        {FormStage::Confirm, 'U', Action::None},
        {FormStage::Confirm, keymap::VK_F1, Action::None},
        {FormStage::Removing, keymap::VK_RETURN, Action::None},
        {FormStage::Removing, keymap::VK_ESCAPE, Action::None},
    };
    for (const Row& row : rows) EXPECT_EQ(keyAction(row.stage, row.key), row.action) << "key " << row.key;
}

TEST(InputRules, ClickZonesEndOnePixelInsideTheirEdges) {
    struct Row {
        int x, y;
        Action action;
    };
    // Uninstall reacts to x from 371 to 464 and y from 321 to 344, Cancel to x from 481 to 574
    // with the same y. The rows test the first and last pixel that count and the neighbours that
    // don't, such as 370 and 465; 472 lies in the gap between the two.
    const Row rows[] = {
        {371, 321, Action::Uninstall}, {464, 344, Action::Uninstall}, {420, 330, Action::Uninstall},
        {370, 330, Action::None}, {465, 330, Action::None}, {420, 320, Action::None}, {420, 345, Action::None},
        {481, 321, Action::Cancel}, {574, 344, Action::Cancel},
        {480, 330, Action::None}, {575, 330, Action::None}, {520, 320, Action::None}, {520, 345, Action::None},
        {472, 330, Action::None},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(clickAction(FormStage::Confirm, row.x, row.y), row.action) << row.x << "," << row.y;
        // During the removal the same points must do nothing, including those inside the two
        // zones.
        EXPECT_EQ(clickAction(FormStage::Removing, row.x, row.y), Action::None);
        // The highlight must use the same zones as the click, so that a lit button is always one
        // that would react.
        Hover hover = hoverAt(FormStage::Confirm, row.x, row.y);
        EXPECT_EQ(hover.uninstall, row.action == Action::Uninstall);
        EXPECT_EQ(hover.cancel, row.action == Action::Cancel);
    }
}

TEST(InstallFolders, TheRemovalFolderIsTheProgramsOwn) {
    // The path is cut behind its last slash, which is kept, so a program in the root gives "/".
    // Only an empty program path falls back to the second argument, which gets a closing slash if
    // it has none.
    EXPECT_EQ(removalFolder("/opt/p/uninstaller", "/cwd"), "/opt/p/");
    EXPECT_EQ(removalFolder("/uninstaller", "/cwd"), "/");
    EXPECT_EQ(removalFolder("", "/cwd"), "/cwd/");
    EXPECT_EQ(removalFolder("", "/cwd/"), "/cwd/");
}

TEST(InstallFolders, DesktopFromUserDirs) {
    struct Row {
        const char* text;
        // No value means that the text has no usable desktop line, which differs from a folder
        // with an empty name.
        std::optional<std::string> folder;
    };
    // The value has to be in double quotes and, once $HOME is replaced, an absolute path;
    // "relative" and the unquoted line give nothing. Leading blanks, a CR before the line end and
    // a missing last line end are accepted, and lines for other folders are passed over.
    const Row rows[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/u/Desktop"},
        {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Dl\"\n  XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\r\n",
         "/home/u/Schreibtisch"},
        {"XDG_DESKTOP_DIR=\"/data/desk\"", "/data/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME\"", "/home/u"},
        {"XDG_DESKTOP_DIR=\"relative\"", std::nullopt},
        {"XDG_DESKTOP_DIR=$HOME/unquoted", std::nullopt},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Dl\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(desktopFromUserDirs(row.text, "/home/u"), row.folder) << row.text;
}

TEST(InstallFolders, XdgFoldersFollowTheEnvironment) {
    TempFolder folder;
    std::string home = folder.path.string();
    {
        // HOME points into the temporary folder, so the lookups depend on what this test writes
        // there and not on the account it runs under. The inner block ends this environment before
        // the second one, which sets the same variables, is made.
        ScopedEnvironment env{{"HOME", home}, {"XDG_CONFIG_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt},
                              {"XDG_DESKTOP_DIR", std::nullopt}};
        // There is no user-dirs.dirs yet, so this is the fallback; after the file is written the
        // same call must give Bureau, which means the answer can't be kept from one call to the
        // next.
        EXPECT_EQ(desktopFolder(), home + "/Desktop");
        EXPECT_EQ(programGroupFolder(), home + "/.local/share/applications/Parlomat");
        fs::create_directories(folder.path / ".config");
        std::ofstream(folder.path / ".config" / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
        EXPECT_EQ(desktopFolder(), home + "/Bureau");
    }
    // The desktop now comes straight from XDG_DESKTOP_DIR, although .config still holds the file
    // naming Bureau. XDG_DATA_HOME takes the place of .local/share for the program group.
    ScopedEnvironment env{{"HOME", home}, {"XDG_CONFIG_HOME", home + "/cfg"}, {"XDG_DATA_HOME", home + "/data"},
                          {"XDG_DESKTOP_DIR", "/elsewhere/desk"}};
    EXPECT_EQ(desktopFolder(), "/elsewhere/desk");
    EXPECT_EQ(programGroupFolder(), home + "/data/applications/Parlomat");
}

TEST(SelfRemoval, ScriptNamesAndQuoting) {
    EXPECT_EQ(scriptPathFor("/opt/p/uninstaller"), "/opt/p/uninstaller.sh");
    EXPECT_EQ(shellQuoted("/a b/c"), "'/a b/c'");
    // Nothing can be escaped inside single quotes, so a quote in the path closes the string, adds
    // \' and opens a new one: /it's becomes '/it', \' and 's' in a row.
    EXPECT_EQ(shellQuoted("/it's"), "'/it'\\''s'");
}

// The script deletes the program and then itself, whatever the path holds.
TEST(SelfRemoval, StartedScriptRemovesProgramAndItself) {
    TempFolder folder;
    // The apostrophe, the blanks, $( ) and the backticks each mean something to a shell. If the
    // script held the path unquoted or in double quotes, it would look for another file or run
    // part of the name as a command.
    fs::path odd = folder.path / "it's a $(folder) `x`";
    fs::create_directories(odd);
    fs::path program = odd / "uninstaller";
    touch(program);
    // A neighbour in the same folder shows that the script deletes the named files and not the
    // folder's content.
    touch(odd / "pm.ini");
    ASSERT_TRUE(startSelfRemoval(program.string()));
    fs::path script = scriptPathFor(program.string());
    // The script works on after startSelfRemoval has returned, so the test asks every 10 ms until
    // both files are gone. The limit of 10 s keeps a failure from hanging the run, and
    // steady_clock is unaffected when the system time is changed.
    auto deadline = steady_clock::now() + 10s;
    while ((fs::exists(program) || fs::exists(script)) && steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(fs::exists(program));
    EXPECT_FALSE(fs::exists(script));
    EXPECT_TRUE(fs::exists(odd / "pm.ini"));
}

TEST(SelfRemoval, FailsWhenTheScriptCannotBeWritten) {
    TempFolder folder;
    fs::path program = folder.path / "uninstaller";
    touch(program);
    fs::create_directory(scriptPathFor(program.string()));  // nothing can be renamed over a folder
    EXPECT_FALSE(startSelfRemoval(program.string()));
    // The folder "missing" does not exist, so there is no place to write the script; an empty
    // program path must be refused as well.
    EXPECT_FALSE(startSelfRemoval((folder.path / "missing" / "uninstaller").string()));
    EXPECT_FALSE(startSelfRemoval(""));
    // A failed start must leave the program in place.
    EXPECT_TRUE(fs::exists(program));
    // A default-made iterator marks the end, so the distance is the number of entries: the program
    // and the folder that occupies the script's name.
    std::size_t entries = std::distance(fs::directory_iterator(folder.path), fs::directory_iterator());
    EXPECT_EQ(entries, 2u);  // no temporary file left behind
}

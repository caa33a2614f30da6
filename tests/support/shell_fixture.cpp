/*
 * Runs the program's main form inside the test process. The constructor copies the program folder,
 * makes it the current folder, points the registry and the journal into the temporary folder and
 * then opens the window and runs the form's start-up. Tests press keys and judge the effect by the
 * journal or by the window's picture. The current folder and the environment belong to the whole
 * process, so two ShellRun objects must not be alive at once.
 */
#include "tests/support/shell_fixture.h"

#include "parlomat/shell/events.h"
#include "parlomat/shell/key_router.h"
#include "parlomat/shell/start_up.h"
#include "tests/support/speech_journal.h"
#include "tests/support/voxhost_process.h"

#include <fstream>
#include <thread>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;
// markScreen() fills the window with this colour, and repainted() takes a pixel of any other
// colour as proof of painting.
constexpr canvas::Color Marker = 0xFF00FF;

ShellRun::ShellRun(const std::string& settings, int width, int height, bool withSpeechServer, bool onDisplay) {
    copyProgramFolder(folder.path / "program");
    if (!withSpeechServer) fs::remove(folder.path / "program" / "voxhost");
    if (!settings.empty()) std::ofstream(folder.path / "program" / "pm.ini") << settings;
    // Remembered before the change, so that the destructor can leave the temporary folder before
    // it is removed.
    previousFolder = fs::current_path();
    fs::current_path(folder.path / "program");
    ::setenv("PARLOMAT_REGISTRY", (folder.path / "registry").c_str(), 1);
    ::setenv("VOXHOST_JOURNAL", (folder.path / "journal.txt").c_str(), 1);
    window::Options options;
    options.headless = !onDisplay;
    options.width = width;
    options.height = height;
    options.timersFollowClock = false;
    auto opened = window::open(options);
    if (!opened) throw std::runtime_error("no headless window");
    window = std::make_unique<window::Window>(std::move(*opened));
    form = std::make_unique<ui::TForm1>();
    // The form gets a plain pointer. `window` is declared before `form` in the class and is
    // therefore destroyed after it.
    form->window = window.get();
    handlers = shell::makeHandlers(*form);
    if (!shell::FormCreate(*form)) throw std::runtime_error("start-up failed");
    window::show(*window);
}

ShellRun::~ShellRun() {
    speech::stopSpeechServer(form->speech);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the server ends at its next poll
    fs::current_path(previousFolder);
    ::unsetenv("VOXHOST_JOURNAL");
    ::unsetenv("PARLOMAT_REGISTRY");
}

std::vector<std::string> ShellRun::journal() const {
    return journalLines(folder.path / "journal.txt");
}

std::string ShellRun::lastSpoken() const {
    auto lines = journal();
    return lines.empty() ? "(nothing)" : spokenText(lines.back());
}

std::vector<std::string> ShellRun::newSpeech() {
    auto lines = journal();
    std::vector<std::string> fresh;
    // Cuts off everything up to the first blank: "131 0 Help " becomes "0 Help ".
    for (std::size_t i = heard; i < lines.size(); ++i) fresh.push_back(lines[i].substr(lines[i].find(' ') + 1));
    heard = lines.size();
    return fresh;
}

std::vector<std::string> ShellRun::speechAfter(int key) {
    // Throws away what was said before the key, so that the second call returns only what came
    // after it.
    newSpeech();
    press(key);
    return newSpeech();
}

std::string spokenAfterKey(ShellRun& run, int key) {
    std::size_t before = run.journal().size();
    // Calls the form's key handler directly, past the window's events that press() goes through.
    // When the key adds several lines, only the last one is returned.
    shell::FormKeyDown(*run.form, key);
    auto lines = run.journal();
    return lines.size() > before ? spokenText(lines.back()) : "(nothing)";
}

const canvas::Bitmap& ShellRun::screen() const {
    return window::headlessScreen(*window);
}

void ShellRun::press(int key, window::ShiftState shift) {
    // Both halves are put in before events are processed, so one call handles the press and the
    // release.
    window::injectKeyDown(*window, key, shift);
    window::injectKeyUp(*window, key, shift);
    window::processEvents(*window, handlers);
}

// The whole screen, since a repaint may draw only the parts that changed.
void ShellRun::markScreen() {
    const canvas::Bitmap& shown = screen();
    canvas::Bitmap mark = canvas::makeBitmap(canvas::width(shown), canvas::height(shown));
    mark.canvas.brush = {canvas::BrushStyle::Solid, Marker};
    canvas::fillRect(mark, {0, 0, canvas::width(mark), canvas::height(mark)});
    window::presentAt(*window, mark, 0, 0);
}

int ShellRun::differingFromWholeRepaint() {
    const canvas::Bitmap& shown = screen();
    int w = canvas::width(shown), h = canvas::height(shown);
    // A copy is needed because `shown` refers to the window's own picture, which markScreen()
    // overwrites.
    canvas::Bitmap before = canvas::makeBitmap(w, h);
    canvas::copy(before, 0, 0, shown);
    markScreen();  // the window then knows nothing it could leave out
    ui::PaintScreen(*form);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) differing += canvas::pixel(before, x, y) != canvas::pixel(screen(), x, y);
    return differing;
}

bool ShellRun::repainted() const {
    const canvas::Bitmap& shown = screen();
    for (int y = 0; y < canvas::height(shown); ++y)
        for (int x = 0; x < canvas::width(shown); ++x)
            if (canvas::pixel(shown, x, y) != Marker) return true;
    return false;
}

}  // namespace testing_support

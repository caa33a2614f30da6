/*
 * Connects the window's events to the uninstaller's form: makeHandlers wraps the handlers, and
 * they share their state through one Form. FormCreate has to run first, because painting and the
 * removal use the pictures and folders it fills in. Keys and clicks are turned into an Action and
 * carried out by act, which either ends the program or moves the form to Removing and runs the
 * whole removal before it returns. The event loop gets no turn while the steps run, so showStep
 * repaints the window itself. The exit code left in the form is what main returns.
 */
#include "uninstaller/form_events.h"

#include "platform/audio_player.h"
#include "platform/pictures.h"
#include "platform/resources.h"
#include "uninstaller/form_paint.h"
#include "uninstaller/install_folders.h"
#include "uninstaller/removal_steps.h"
#include "uninstaller/resource_ids.h"
#include "uninstaller/self_removal.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace uninstaller {
namespace {

using namespace std::chrono_literals;

bool loadPicture(int id, canvas::Bitmap& picture) {
    auto bytes = resources::find(id);
    return pictures::decodeJpeg(bytes.data(), bytes.size(), picture);
}

bool loadPictures(Form& form) {
    // The chain stops at the first picture that fails and leaves the later bitmaps unloaded.
    return loadPicture(SidePictureResource, form.SidePicture) &&
           loadPicture(UninstallButtonResource, form.UninstallButton) &&
           loadPicture(UninstallHoverResource, form.UninstallHover) &&
           loadPicture(CancelButtonResource, form.CancelButton) && loadPicture(CancelHoverResource, form.CancelHover);
}

void end(Form& form, int exitCode) {
    form.ExitCode = exitCode;
    window::quit(*form.window);
}

// The click plays to its end before the window goes; nothing on disk has changed.
void CancelUninstall(Form& form) {
    audio_player::play(form.ClickSound, true);
    for (canvas::Bitmap* picture :
         {&form.SidePicture, &form.UninstallButton, &form.UninstallHover, &form.CancelButton, &form.CancelHover})
        *picture = canvas::Bitmap{};
    std::this_thread::sleep_for(100ms);
    audio_player::close();
    end(form, ExitCancelled);
}

void act(Form& form, Action action) {
    if (action == Action::Uninstall) {
        // The stage changes before anything else: the first repaint already shows the progress
        // view, and keyAction, clickAction and hoverAt report nothing from here on.
        form.Stage = FormStage::Removing;
        PaintForm(form);
        RunRemoval(form);
    } else if (action == Action::Cancel) {
        CancelUninstall(form);
    }
}

void showStep(Form& form, const StepDone& done) {
    if (done.step.kind == StepKind::Sound) {
        audio_player::play(form.HalfwaySound, false);
        return;
    }
    if (done.step.showsStatus) form.StatusText = done.status;
    // A progress of -1 leaves the bar where it is. The desktop entry's step has that and no
    // status, so it passes without a repaint or a pause.
    if (done.step.progress >= 0) form.Progress = done.step.progress;
    if (!done.step.showsStatus) return;
    PaintForm(form);
    std::this_thread::sleep_for(std::chrono::milliseconds(done.step.pauseMs));
}

std::string currentFolder() {
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

// Keys and clicks made while the removal ran are dropped, so that only one made after the
// message has been shown ends the program.
void dropWaitingInput(Form& form) {
    window::Handlers paintOnly;
    paintOnly.paint = [&form] { PaintForm(form); };
    window::processEvents(*form.window, paintOnly);
}

void finishRemoval(Form& form) {
    std::error_code error;
    // Looked up before startSelfRemoval, since the steps may already have deleted the running
    // program's file; the removal then counts as complete even if that call returns false.
    bool programLeft = std::filesystem::exists(form.ProgramPath, error);
    if (startSelfRemoval(form.ProgramPath) || !programLeft) return end(form, ExitRemoved);
    // Set before the waiting events are handled, so that a paint among them already draws the
    // failure message.
    form.SelfRemovalFailed = true;
    dropWaitingInput(form);
    PaintForm(form);
}

}  // namespace

bool FormCreate(Form& form) {
    form.HoverUninstall = form.HoverCancel = false;
    if (!loadPictures(form)) return false;
    form.Stage = FormStage::Confirm;
    form.ProgramPath = ownProgramPath();
    form.RemovalFolder = removalFolder(form.ProgramPath, currentFolder());
    // RemovalFolder ends with '/', which is dropped for display: "/opt/parlomat/" is shown as
    // "/opt/parlomat". The minimum length of 1 keeps the root folder as "/" instead of an empty
    // text.
    form.InstallFolder = form.RemovalFolder.substr(0, std::max<std::size_t>(form.RemovalFolder.size() - 1, 1));
    form.FarewellSound = resources::find(FarewellSound);
    form.HalfwaySound = resources::find(HalfwaySound);
    form.ClickSound = resources::find(ClickSound);
    audio_player::play(form.FarewellSound, false);
    return true;
}

void RunRemoval(Form& form) {
    auto show = [&form](const StepDone& done) { showStep(form, done); };
    runSteps(shortcutSteps(desktopFolder(), programGroupFolder(), form.RemovalFolder), show);
    // The list is complete before runSteps deletes the first of its files, so the manifests it is
    // built from are read while they still exist.
    runSteps(installedFileSteps(form.RemovalFolder), show);
    finishRemoval(form);
}

void FormKeyDown(Form& form, int key) {
    // The stage is still Removing after a failure, and keyAction returns None for it, so without
    // this test first no key could end the program.
    if (form.SelfRemovalFailed) return end(form, ExitProgramLeft);
    act(form, keyAction(form.Stage, key));
}

void PaintBox1MouseDown(Form& form, int x, int y) {
    if (form.SelfRemovalFailed) return end(form, ExitProgramLeft);
    Action action = clickAction(form.Stage, x, y);
    if (action == Action::Uninstall) form.HoverUninstall = true;
    act(form, action);
}

void PaintBox1MouseMove(Form& form, int x, int y) {
    if (form.Stage != FormStage::Confirm) return;
    Hover hover = hoverAt(form.Stage, x, y);
    form.HoverUninstall = hover.uninstall;
    form.HoverCancel = hover.cancel;
    PaintForm(form);
}

void Timer1Timer(Form& form) {
    PaintForm(form);
}

void FormClose(Form& form) {
    if (form.SelfRemovalFailed) return end(form, ExitProgramLeft);
    // A close request in the Removing stage without the failure flag is ignored.
    if (form.Stage == FormStage::Confirm) CancelUninstall(form);
}

// The lambdas hold the form by reference, so it must outlive the window loop that calls them. The
// sizes given to resize are unused because PaintForm asks the window for its own.
window::Handlers makeHandlers(Form& form) {
    window::Handlers handlers;
    handlers.keyDown = [&form](int key, window::ShiftState) { FormKeyDown(form, key); };
    handlers.mouseDown = [&form](window::MouseButton, int x, int y, window::ShiftState) {
        PaintBox1MouseDown(form, x, y);
    };
    handlers.mouseMove = [&form](int x, int y, window::ShiftState) { PaintBox1MouseMove(form, x, y); };
    handlers.paint = [&form] { PaintForm(form); };
    handlers.resize = [&form](int, int) { PaintForm(form); };
    handlers.timer1 = [&form] { Timer1Timer(form); };
    handlers.close = [&form] { FormClose(form); };
    return handlers;
}

}  // namespace uninstaller

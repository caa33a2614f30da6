/*
 * Keeps a braille display in step with the current screen and lets its keys pan the line or act on
 * a character. FollowBraille answers the waiting keys against the view held in form.braille, then
 * ShowBrailleLine rebuilds the line from the screen's table row and writes it if needed. A width
 * of 0 makes both return at once.
 */
#include "parlomat/shell/braille_output.h"

#include "parlomat/shell/screen_table.h"

namespace shell {
namespace {

// A screen without a braille function gives an empty line, so the previous screen's text is not
// carried over.
BrailleLine screenLine(const TForm1& form) {
    const ScreenRow* row = screenRow(form.ScreenMode, form.ScreenStage);
    return row && row->braille ? row->braille(form) : BrailleLine{};
}

// A pan past either end of the line is answered by the edge's sound.
void pan(TForm1& form, bool right, int width) {
    bool moved = right ? panRight(form.braille, width) : panLeft(form.braille, width);
    if (!moved) play(form, right ? sound::SfxEdgeRight : sound::SfxEdgeLeft);
}

// The routing key acts on the character of the line shown when it was pressed.
void route(TForm1& form, int cell) {
    // Looked up for each key, since an earlier key of the same batch may have changed the screen.
    const ScreenRow* row = screenRow(form.ScreenMode, form.ScreenStage);
    if (!row || !row->route) return;
    row->route(form, characterAtCell(form.braille, cell));
    askRepaint(form);
}

void answerKeys(TForm1& form, int width) {
    for (braille::Key key : braille::takeKeys(form.brailleDisplay)) {
        if (key.kind == braille::KeyKind::Route) route(form, key.cell);
        else pan(form, key.kind == braille::KeyKind::PanRight, width);
    }
}

}  // namespace

void StartBraille(TForm1& form) {
    window::Window* shown = form.window;
    // The callback holds the window's pointer, not the form's, so form.window must be set before
    // this call.
    form.brailleDisplay = braille::open(window::nativeWindowId(*shown), [shown] { window::wake(*shown); });
}

void FollowBraille(TForm1& form) {
    int width = braille::width(form.brailleDisplay);
    if (width == 0) return;
    answerKeys(form, width);
    ShowBrailleLine(form);
}

void ShowBrailleLine(TForm1& form) {
    int width = braille::width(form.brailleDisplay);
    if (width == 0) return;
    // After a reconnection the line is written even when the cells are unchanged, because
    // view.cells tells what was last sent, not what the display now holds.
    bool fresh = braille::takeReconnected(form.brailleDisplay);
    BrailleView& view = form.braille;
    followLine(view, screenLine(form), width);
    BrailleLine cells{std::u16string(shownCells(view, width)), shownCursor(view, width)};
    if (cells == view.cells && !fresh) return;
    view.cells = cells;
    braille::show(form.brailleDisplay, cells.text, cells.cursor);
}

}  // namespace shell

#pragma once
// The file browser of each test kind (ScreenStage StageOpen): the kind's test files in the work
// folder, the highlighted file's description and last results beside them, moves with the arrow
// and page keys, Enter to start a test, Shift+Enter to retest the mistaken records, F8 to delete
// and Escape back to the menu. The browser draws its own picture when its content changes; the
// kind is the form's ScreenMode.

#include "parlomat/ui/form.h"

namespace testfiles {

// Enter on a test kind in the main menu: the kind's list where it was left, its sound, and in
// blind mode "Open file " with the highlighted name.
void OpenBrowser(ui::TForm1& form);
// The same without sound or speech, as a click on the menu opens it.
void ShowBrowser(ui::TForm1& form);
// The kind's key handler in StageOpen.
bool BrowseKey(ui::TForm1& form, int key, window::ShiftState shift);

// Lists the kind's files from the work folder into FileList.
void ListBrowserFiles(ui::TForm1& form);
// Reads the header and stored results of the highlighted file; in blind mode with `speak` its
// name is spoken.
void LoadPreview(ui::TForm1& form, bool speak);
// The list and the preview panel into BackBuffer, then shown.
void DrawBrowser(ui::TForm1& form);
// The highlighted file's name and description.
ui::BrailleLine BrowserBraille(const ui::TForm1& form);
// Timer1's second: the highlighted file's summary, spoken five seconds after the last arrow key.
void PreviewSpeech(ui::TForm1& form);

// A fresh test, with nothing left of the last one in the editor or the run.
void ResetTest(ui::TForm1& form);
// The load-error screen, which the next key leaves; a blind user hears it too.
void ShowLoadError(ui::TForm1& form);
// Enter: loads the highlighted file and hands it to the run, or shows the load-error screen.
void StartTestFromBrowser(ui::TForm1& form);
// Shift+Enter: loads the file and its stored results and runs the mistaken records again. False
// when nothing started: the kind has no retest, or the file is not of the kind or has no results.
bool StartRetest(ui::TForm1& form);

// The mouse: hovering highlights a page strip or a row, clicking turns a page or starts the row's
// test, the right button goes back to the menu.
void HoverBrowser(ui::TForm1& form, int x, int y);
void ClickBrowser(ui::TForm1& form, window::MouseButton button, int x, int y);

// The list row under the point, 1..rows, or 0 (any x: the caller checks the column).
int browserRowAt(int y, int rows);
// The page strips while hovering (x in (20, 250)) and when clicked (x in (0, 250)); h is the
// picture's height.
bool pageUpHoverAt(int x, int y);
bool pageDownHoverAt(int x, int y, int h);
bool pageUpClickAt(int x, int y);
bool pageDownClickAt(int x, int y, int h);
// A click on a row starts its test only within the names' column, narrower for the
// native-English kind.
bool rowClickColumn(int x, int mode);

}  // namespace testfiles

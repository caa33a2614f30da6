#include "parlomat/testruns/begin_run.h"

namespace testruns {

// Until tests can be run, a loaded test brings the main menu back.
void BeginRun(ui::TForm1& form) {
    form.ScreenStage = ui::StageMenu;
    ui::PaintScreen(form);
}

}  // namespace testruns

#include "parlomat/ui/form.h"

namespace ui {

void PaintScreen(TForm1& form) {
    if (form.paintScreen) form.paintScreen(form);
}

void speakEnglish(TForm1& form, std::string_view text) {
    speech::sayEnglish(form.speech, 1, text);
}

}  // namespace ui

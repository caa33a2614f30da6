// The record editor of the kind being created: each kind's keys and painter.

#include "parlomat/editor/screens/new_file_screens.h"

namespace editor {

bool RecordEditorKey(ui::TForm1& form, int key, window::ShiftState shift) {
    switch (form.wizard.NewFileKind) {
    case 1: return HandleEnglishEditorKey(form, key, shift);
    case 2: return HandleNativeEditorKey(form, key, shift);
    case 3: return HandleListeningEditorKey(form, key, shift);
    default: return false;
    }
}

void PaintRecordEditor(ui::TForm1& form) {
    switch (form.wizard.NewFileKind) {
    case 2: return PaintNativeEditor(form);
    case 3: return PaintListeningEditor(form);
    default: return PaintEnglishEditor(form);
    }
}

}  // namespace editor

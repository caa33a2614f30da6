#pragma once
// The create-file dialogue (the kind chosen, the name typed, its field counter) and the record
// editor's cursor.

#include <string>

namespace editor {

struct Wizard {
    int NewFileKind = 1;  // 1 English-English, 2 native language, 3 listening
    std::string NewFileName;
    int FieldCounter = 0;
};

struct EditorCursor {
    int CurrentRecord = 0;
    int CurrentField = 0;  // 0 the question, 1..3 the answers
};

}  // namespace editor

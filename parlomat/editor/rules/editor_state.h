#pragma once
// The create-file dialogue (the kind chosen, the name typed, its field counter) and the record
// editor's cursor and entry texts.

#include <string>

namespace editor {

enum NameEntryErrorValue : int {
    NameAccepted = 0,
    NameEmpty = 1,
    NameExists = 2,
    NameNotPlain = 3,  // a folder in the name, or "." or ".."
};

struct Wizard {
    int NewFileKind = 1;  // 1 English-English, 2 native language, 3 listening
    std::string NewFileName;
    int FieldCounter = 0;
    int NameEntryError = NameAccepted;
};

struct EditorCursor {
    int CurrentRecord = 0;  // 0 the description, 1..99 a record
    int CurrentField = 0;   // 0 the question, 1..3 the answers
    std::string EntryBuffer;     // the English text being typed
    std::u16string NativeEntry;  // the native question being typed
    bool RetypeOnNextKey = false;  // after Page Up or Down the next typing key starts the field afresh
};

}  // namespace editor

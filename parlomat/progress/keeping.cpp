#include "parlomat/progress/keeping.h"

namespace progress {

std::string KeepAnswer(Keeping& keeping, const AnswerEntry& entry) {
    if (!keeping.Store) keeping.Store = std::make_unique<History>(keeping.Folder);
    keeping.Store->record(entry);
    return keeping.Store->takeNotice();
}

}  // namespace progress

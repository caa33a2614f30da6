#pragma once
// The learner's progress in a browser: F3 tells the highlighted file's figures from the history
// and shows them on the drawn progress page, F4 starts a review of the records of the kind that are due, from every file of the list.

#include "parlomat/ui/form.h"

namespace testfiles {

void SayFileProgress(ui::TForm1& form);
void StartDueReview(ui::TForm1& form);

}  // namespace testfiles

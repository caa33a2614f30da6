#pragma once
// The help document's current page.

namespace help {

struct Help {
    int Page = 0;
};

}  // namespace help

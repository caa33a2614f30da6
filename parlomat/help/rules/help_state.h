#pragma once
// The help document's current page, and the two pages of our documentation that it opens. An
// address without a scheme is a file of the program folder.

#include <string>

namespace help {

struct Help {
    int Page = 0;
    std::string VoicesPage = "docs/getvoices.html";  // how to install more voices (page 5)
    std::string AboutPage = "docs/about.html";       // about the program (page 7)
};

}  // namespace help

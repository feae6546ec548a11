#pragma once
#include <string>

namespace Ulvane {

// One text of the notice strip and how many times it runs (0 and 1 both mean once).
struct Item {
    std::string m_pText;
    int Count = 0;
};

}  // namespace Ulvane

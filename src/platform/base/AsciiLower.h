#pragma once
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// `text` with A to Z made lower case and every other byte kept, whatever the locale.
inline std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (auto& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

}  // namespace Ulvane::Platform

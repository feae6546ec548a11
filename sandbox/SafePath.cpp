/*
 * Walks the path segment by segment and refuses it at the first one that is not a plain name.
 */
#include "sandbox/SafePath.h"

namespace Ulvane::Sandbox {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // `<=` gives a trailing slash its empty last segment: "a/" has size 2, and the pass at start 2
    // refuses it.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace Ulvane::Sandbox

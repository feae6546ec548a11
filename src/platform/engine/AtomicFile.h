#pragma once
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// Replaces a file in one step: writes a temporary file beside it, flushes it to the disk
// and renames it over the target. On any failure (a full disk, a missing folder) the
// temporary file is removed, the earlier file stays as it was, and a std::system_error
// names what failed.
class AtomicFile {
public:
    static void Write(const std::string& path, std::string_view contents);
};

}  // namespace Ulvane::Platform

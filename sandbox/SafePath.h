#pragma once
#include <string_view>

namespace Ulvane::Sandbox {

// Whether `path` could only name something below a folder: not empty, not absolute, no NUL or
// backslash, and no empty, "." or ".." segment. Request paths are checked with it before any
// lookup, so that a hostile path is refused rather than merely not found.
bool IsSafeRelativePath(std::string_view path);

}  // namespace Ulvane::Sandbox

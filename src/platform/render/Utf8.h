#pragma once
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// `text` with every byte that does not belong to a well-formed UTF-8 sequence (overlong forms,
// surrogates, code points past U+10FFFF, cut sequences) and every NUL replaced by U+FFFD.
// Text shaping accepts only what this returns.
std::string SanitizeUtf8(std::string_view text);

}  // namespace Ulvane::Platform

#pragma once
#include <string>

namespace Ulvane::Platform {

// The media library's own text for one of its negative result codes.
std::string AvErrorText(int code);

}  // namespace Ulvane::Platform

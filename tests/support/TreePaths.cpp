/*
 * Returns paths that come in as macros; ContentFolder joins its parts at compile time, so
 * ULVANE_BUILD_TREE must be a string literal.
 */
#include "support/TreePaths.h"

namespace Ulvane::Testing {

std::filesystem::path SourceFolder() {
    return ULVANE_SOURCE_TREE;
}

std::filesystem::path ContentFolder() {
    return ULVANE_BUILD_TREE "/content";
}

std::filesystem::path PackedAssets() {
    return ContentFolder() / "unity" / "assets";
}

std::string DesktopProgram() {
    return ULVANE_DESKTOP_PROGRAM;
}

std::string SandboxProgram() {
    return ULVANE_SANDBOX_PROGRAM;
}

}  // namespace Ulvane::Testing

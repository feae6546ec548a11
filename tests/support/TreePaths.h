#pragma once
#include <filesystem>
#include <string>

namespace Ulvane::Testing {

// Where the tests find the tree and what the build made. The paths are compiled into one file
// only, so that every other test file reads the same in any clone and ccache can share it.
std::filesystem::path SourceFolder();   // the root of the source tree
std::filesystem::path ContentFolder();  // the build's packed content (content/)
std::filesystem::path PackedAssets();   // the packages and songs the sandbox serves
std::string DesktopProgram();           // the desktop program and the sandbox, as built
std::string SandboxProgram();

}  // namespace Ulvane::Testing

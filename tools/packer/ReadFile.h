#pragma once
#include <filesystem>
#include <string>

namespace Ulvane::Packer {

// The whole file; a `PackError` "<path>: cannot be read" when it cannot be.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace Ulvane::Packer

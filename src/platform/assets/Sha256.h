#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// SHA-256 as 64 lowercase hexadecimal digits. The file form reads in blocks and throws
// `AssetException` when the file cannot be read; any thread.
std::string Sha256Of(std::string_view bytes);
std::string Sha256OfFile(const std::filesystem::path& file);

}  // namespace Ulvane::Platform

/*
 * Copies a file's bytes into a string in binary mode; the check looks at the input stream, so an
 * empty file gives an empty string.
 */
#include "ReadFile.h"

#include "PackError.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace Ulvane::Packer {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
        throw PackError(fmt::format("{}: cannot be read", path.string()));
    }
    return std::move(text).str();
}

}  // namespace Ulvane::Packer

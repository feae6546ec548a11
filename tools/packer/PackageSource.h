#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane::Packer {

// One file of a package as its author lists it.
struct SourceEntry {
    std::string address;         // what the module asks for
    std::filesystem::path file;  // relative to the package folder
    std::vector<std::string> tags;
    double scale = 0;                  // SVG only: pixels per layout unit; 0 takes the package's
    std::optional<std::string> bytes;  // made by the packer rather than read from `file`
};

// A package folder's "package.json":
//   {"package": "CommonPackage", "directory": "unity/assets/common/", "version": "v5", "scale": 3,
//    "entries": [{"address": "GUI_1", "file": "loading/loading_01.svg", "tags": ["GUI"]}]}
// `directory` and `version` give the package's address on the content server; `scale` (default 2)
// is how many pixels an SVG unit becomes.
struct PackageSource {
    std::filesystem::path folder;
    std::string name;
    std::string directory;
    std::string version;
    double scale = 2;
    std::vector<SourceEntry> entries;

    // Reads and checks `folder`/package.json: unknown members, repeated addresses, files
    // outside the folder or missing. Throws `PackError` naming the member at fault.
    static PackageSource Read(const std::filesystem::path& folder);
};

}  // namespace Ulvane::Packer

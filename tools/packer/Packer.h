#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Ulvane::Packer {

struct PackOptions {
    std::filesystem::path content;    // one folder per package, each with a package.json
    std::filesystem::path resources;  // the module's own resources, checked and lending their sheets; may be empty
    std::filesystem::path out;        // replaced as a whole by the packed tree
    std::string platform = "Android";
    std::vector<std::string> environments = {"Dev", "TestServer", "Online", "Release"};
};

struct PackedPackage {
    std::string name;
    std::string version;  // the manifest's version, from the contents: it changes when they do
    std::size_t entries = 0;
    std::uint64_t bytes = 0;
};

// Packs the content folder into the tree the content server serves: for every package and
// environment, <out>/<directory><version>/<platform>/<environment>/ holds "<name>.version",
// "<name>_<manifest version>.json" and the files under "files/<sha256><extension>". SVG becomes
// PNG. The sample songs go to <out>/unity/assets/songs/. Every problem of every file is collected; then `Pack` throws
// one `PackError` listing them all, and leaves the old output in place.
class Packer {
public:
    static std::vector<PackedPackage> Pack(const PackOptions& options);
};

}  // namespace Ulvane::Packer

#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Ulvane::Packer {

// A file that the packer makes rather than copies, and the package entry it becomes.
struct GeneratedEntry {
    std::string package;  // e.g. "SuitPackage"
    std::string address;
    std::vector<std::string> tags;
    std::string extension;  // ".glb", ".json", ".svg"
    std::string bytes;
};

// Makes the avatars from the text descriptions in a figures folder ("figures.json" and the SVG
// pictures it names): for each sex a skinned figure with its skeleton, holders, hair styles,
// accessories, props and animation clips; suits and faces as parts with their own copy of the
// skeleton; eyebrow and beard materials; object templates placing each model; thumbnails; and
// the outfit and action catalogues, which list exactly what was made. Throws `PackError` on a
// broken description or a name that leads nowhere.
class FigureGenerator {
public:
    static std::vector<GeneratedEntry> Generate(const std::filesystem::path& folder);
};

}  // namespace Ulvane::Packer

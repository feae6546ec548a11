#pragma once
#include "FigureGenerator.h"

#include <filesystem>
#include <vector>

namespace Ulvane::Packer {

// Makes the gift movies from the text descriptions in a movies folder ("movies.json" and the
// SVG pictures it names), as entries "Svga_" + name of the SVGA package. A movie has a view
// box, a frame rate, a frame count, its pictures and its sprites: each sprite either moves
// between key frames or is a burst of many copies flying out from a centre. Throws `PackError`
// on a broken description or a picture that is not there.
class MovieGenerator {
public:
    static std::vector<GeneratedEntry> Generate(const std::filesystem::path& folder);
};

}  // namespace Ulvane::Packer

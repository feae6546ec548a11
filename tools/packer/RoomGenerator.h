#pragma once
#include "FigureGenerator.h"

#include <filesystem>
#include <vector>

namespace Ulvane::Packer {

// The package that holds no package entries but the clips the module ships beside itself
// (the stage screen's loop); the packer writes them under <out>/StreamingAssets.
inline constexpr const char* StreamingAssetsPackage = "StreamingAssets";

// Makes the rooms from "rooms.json" in a rooms folder: for each scene the scenery template
// (floor, walls, screens, coloured lights, audience, the eight swivel chairs of the seat games
// with their number plates, the stage camera and its intro flight) and the stage template
// with its avatar slots; the models of what never moves (floor, stage, the outfit show's wall
// and podium, the audience by column) with the room's light baked in; the chair model with its
// digit atlas and clips, the entrance object with its light-map record, the like sounds and the
// stage screen's looping clip. Throws `PackError` on a broken description.
class RoomGenerator {
public:
    static std::vector<GeneratedEntry> Generate(const std::filesystem::path& folder);
};

}  // namespace Ulvane::Packer

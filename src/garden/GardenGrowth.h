#pragma once
#include "platform/render/TextLayout.h"

#include <cstdint>
#include <string>

namespace Ulvane {

// The growth-stage rule and the names of the flower models and tips.
class GardenGrowth {
public:
    static constexpr float DefaultSecondStage = 0.6F;  // growth share that ends the seedling stage

    // Index into the model patterns: 0 seedling, 1 growing, 2, 3 or 5 ripe by field kind.
    static int StageIndex(int fieldType, std::int64_t time, std::int64_t maxTime,
                          float secondStage = DefaultSecondStage);
    // "rose", "lily" or "peony".
    static std::string FlowerWord(int flowerType);
    // "Prefabs_HY_…" of the model for that stage.
    static std::string ModelAddress(int stageIndex, int flowerType);
    static std::string HarvestEffectAddress(int flowerType);
    // The countdown's text for `seconds` until ripe.
    static std::string CountdownText(std::int64_t seconds);
    // The notice board's field name, and the countdown of a field in row 1, 2 or 3.
    static Platform::TextStyle BoardTextStyle();
    static Platform::TextStyle CountdownTextStyle(int fieldId);
    // The field kind of a field id: 1 for 1 to 3, 2 for 4 to 6, 3 for 7 to 9.
    static int FieldKind(int fieldId) { return (fieldId - 1) / 3 + 1; }
};

}  // namespace Ulvane

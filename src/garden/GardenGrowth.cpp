/*
 * Turns a field's remaining time, field kind and flower type into a stage index, a model address
 * and countdown text, and supplies the text styles. All of it is computed from the arguments
 * alone, with no stored state.
 */
#include "garden/GardenGrowth.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace Ulvane {
namespace {

constexpr std::array<std::string_view, 7> patterns{"HY_rose_1",    "HY_{0}_2",     "HY_{0}_3_1",  "HY_{0}_3_2_1",
                                                   "HY_{0}_3_2_2", "HY_{0}_3_3_1", "HY_{0}_3_3_2"};

}  // namespace

// The time is what is left, not what has passed. With a maxTime of 1000 and a share of 0.6, 700
// left gives stage 0, 500 left gives 1, and 0 left gives 2, 3 or 5 by field kind.
int GardenGrowth::StageIndex(int fieldType, std::int64_t time, std::int64_t maxTime, float secondStage) {
    const auto limit = secondStage * static_cast<float>(maxTime);
    if (static_cast<float>(time) > limit) {
        return 0;
    }
    if (time > 0) {
        return 1;
    }
    switch (fieldType) {
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 5;
        default:
            return 0;
    }
}

std::string GardenGrowth::FlowerWord(int flowerType) {
    return flowerType == 3 ? "peony" : flowerType == 2 ? "lily" : "rose";
}

// An index outside the table falls back to the first pattern, which has no placeholder and so
// serves every flower type. Stage 3 with type 2 gives "Prefabs_HY_lily_3_2_1".
std::string GardenGrowth::ModelAddress(int stageIndex, int flowerType) {
    const auto index = stageIndex < 0 || stageIndex >= static_cast<int>(patterns.size()) ? 0 : stageIndex;
    return "Prefabs_" + fmt::format(fmt::runtime(patterns[static_cast<std::size_t>(index)]), FlowerWord(flowerType));
}

std::string GardenGrowth::HarvestEffectAddress(int flowerType) {
    return flowerType == 3 ? "Prefabs_GetPeony" : flowerType == 2 ? "Prefabs_GetLily" : "Prefabs_GetRose";
}

// Seconds are cut off, not rounded: 90061 gives 1 day, 1 hour and 1 minute. Anything under a
// minute, zero included, reads as one minute.
std::string GardenGrowth::CountdownText(std::int64_t seconds) {
    const auto s = seconds % 86400;
    const auto h = s / 3600;
    const auto r = s % 3600;
    const auto m = r / 60;
    if (seconds >= 86400) {
        return fmt::format("{}天{}小时{}分", seconds / 86400, h, m);
    }
    if (s >= 3600) {
        return fmt::format("{}小时{}分", h, m);
    }
    if (r < 60) {
        return "1分钟";
    }
    return fmt::format("{}分钟", m);
}

Platform::TextStyle GardenGrowth::BoardTextStyle() {
    Platform::TextStyle style;
    style.font.size = 24;
    style.color = {0.36F, 0.2F, 0.08F, 1};
    style.align = Platform::TextAlign::Center;
    return style;
}

Platform::TextStyle GardenGrowth::CountdownTextStyle(int fieldId) {
    Platform::TextStyle style;
    style.font.size = fieldId >= 1 && fieldId <= 3 ? 12.0F : fieldId >= 4 && fieldId <= 6 ? 10.0F : 9.0F;
    style.color = {1, 1, 1, 1};
    style.align = Platform::TextAlign::Center;
    return style;
}

}  // namespace Ulvane

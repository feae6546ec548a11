#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/screens/seats/FrameSettingData.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace Ulvane {

class Package;

// The CP frame catalogue "Config_image_frame", looked up by CP grade. Only `Load` fills the
// index, so a catalogue read straight from JSON finds nothing.
struct FrameData {
    List<FrameSettingData> framelist;

    static constexpr std::string_view Asset = "Config_image_frame";

    // The loaded catalogue; empty before the first load. Main thread.
    static std::shared_ptr<const FrameData> Instance();
    // Reads `Asset` from the common package (or `package`), indexes it and replaces `Instance`.
    // A missing or malformed document is logged and keeps the catalogue loaded before.
    static void Load();
    static void Load(Package& package);

    // The animation of that grade (the last entry naming it), or none.
    std::optional<FrameSettingData> GetFrameData(int level) const;

private:
    std::map<int, FrameSettingData> _frameDataDic;
};
ULVANE_RECORD(FrameData, framelist)

}  // namespace Ulvane

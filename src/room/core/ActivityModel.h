#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/core/FrameModel.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

class Package;

// The activity catalogue "Config_activity_info": the frame animations seat cells play over an
// avatar, looked up by name. Only `Load` fills the index, so a catalogue read straight from
// JSON finds nothing.
struct ActivityModel {
    List<FrameModel> framelist;

    static constexpr std::string_view Asset = "Config_activity_info";

    // The loaded catalogue; empty before the first load. Main thread.
    static std::shared_ptr<const ActivityModel> Instance();
    // Reads `Asset` from the common package (or `package`), indexes it and replaces
    // `Instance`. A missing or malformed document is logged, keeps the previous catalogue and
    // gives false.
    static bool Load();
    static bool Load(Package& package);

    // The animation of that name (the last of several equal names), or none; "" finds none.
    std::optional<FrameModel> GetFrameData(std::string_view name) const;

private:
    std::map<std::string, FrameModel, std::less<>> _index;
};
ULVANE_RECORD(ActivityModel, framelist)

}  // namespace Ulvane

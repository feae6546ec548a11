#pragma once
#include "foundation/Json.h"
#include "foundation/Model.h"
#include "room/api/Gift3DDataAnimationImage.h"
#include "room/api/Gift3DDataAnimationSvga.h"
#include "room/api/Gift3DDataAnimationUnity.h"

#include <optional>
#include <string>

namespace Ulvane {

// One gift's effect definition in the local gift catalogue, under the back end's gift id (an
// outfit gift: its id × 10 + the colour). `animation_type`: 0 movie, 1 camera scene, 2 image
// bubble, 3 outfit show; `animation_config` holds that type's settings as written, and the
// catalogue's loading reads it into the typed configuration of the type (normally absent from
// the file).
struct Gift3DData {
    int id = 0;
    std::string name;
    std::string sprite;
    std::string icon;
    int animation_type = 0;
    std::optional<int> animation_time;
    std::optional<Json> animation_config;
    std::optional<Gift3DDataAnimationUnity> UnityAnimationConfig;  // type 1
    std::optional<Gift3DDataAnimationSvga> SvgaAnimationConfig;    // type 0
    std::optional<Gift3DDataAnimationImage> ImageAnimationConfig;  // type 2
};
ULVANE_RECORD(Gift3DData, id, name, sprite, icon, animation_type, animation_time, animation_config,
              UnityAnimationConfig, SvgaAnimationConfig, ImageAnimationConfig)

}  // namespace Ulvane

#pragma once
#include "foundation/UlvaneScene.h"

#include <optional>
#include <string_view>

namespace Ulvane {

class JsonNode;

// Which scene a stand-in host asks the module to open.
struct SceneSettings {
    static constexpr std::string_view FileName = "SceneSettings";
    static constexpr UlvaneScene DefaultScene = UlvaneScene::Karaoke;

    UlvaneScene Scene = DefaultScene;

    static SceneSettings Read(const JsonNode& node);
    // The resource "SceneSettings"; none when there is none. Throws ModelConvertExecption when
    // its text is malformed or a member has the wrong type.
    static std::optional<SceneSettings> Load();
};

}  // namespace Ulvane

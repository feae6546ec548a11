#pragma once
#include "foundation/BaseScene.h"

#include <string_view>

namespace Ulvane {

// The avatar editor's scene "FaceChoose": the backdrop with its camera, the avatar slot, and
// the editor's screen over them. The backdrop or the slot failing to load stops the set-up
// with a logged error and no screen. Main thread only.
class Face : public BaseScene {
public:
    static constexpr std::string_view SceneName = "FaceChoose";
    static constexpr std::string_view BackdropAddress = "Prefabs_scenebg";
    static constexpr std::string_view ModelAddress = "Prefabs_model";

protected:
    void OnStart() override;
};

}  // namespace Ulvane

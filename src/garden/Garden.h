#pragma once
#include "foundation/BaseScene.h"
#include "garden/PackageGardenTemplates.h"

#include <string_view>

namespace Ulvane {

// The behaviour of the scene "Garden": loads the garden world, whose scene manager then asks
// the host whose garden to show. One instance lives while the scene is loaded.
class Garden final : public BaseScene {
public:
    static constexpr std::string_view SceneName = "Garden";
    static constexpr std::string_view WorldTemplateName = "Prefabs_huatian";
    static constexpr std::string_view MusicName = "Audio_garden_bg";

    static Garden* Instance() { return _instance; }
    ~Garden() override;

protected:
    void OnStart() override;

private:
    static Garden* _instance;
    PackageGardenTemplates _templates;
};

}  // namespace Ulvane

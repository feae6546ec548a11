/*
 * Starts the garden scene in one routine: it loads the world template, hangs it under this object,
 * and gives its scene manager first the templates and then the host's garden info. A failed load
 * or a world without a manager ends the routine early.
 */
#include "garden/Garden.h"

#include "foundation/AssetsManager.h"
#include "garden/GardenSceneManager.h"
#include "host/NativeUtils.h"
#include "platform/base/Log.h"
#include "platform/base/Task.h"
#include "platform/engine/SceneObject.h"

#include <exception>

namespace Ulvane {

Garden* Garden::_instance = nullptr;

Garden::~Garden() {
    // Clears the pointer only when it is this object's, so a newer instance that has already
    // started stays reachable.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void Garden::OnStart() {
    _instance = this;
    GetLifetime().Start([this]() -> Platform::Task<> {
        auto world = co_await _templates.Instantiate(std::string(WorldTemplateName));
        if (!world) {
            co_return;
        }
        world->SetParent(&Object(), false);
        auto* manager = world->GetBehaviour<GardenSceneManager>();
        if (manager == nullptr) {
            Platform::Log::Error("the garden world has no scene manager");
            co_return;
        }
        // Must come before the garden info, because blocks can load nothing until they have been
        // given templates.
        manager->SetTemplates(&_templates);
        try {
            manager->SetGardenInfo(NativeUtils::GetGardenInfo());
        } catch (const std::exception& error) {
            // Without the host's answer there is no garden to show.
            Platform::Log::Error("the host gave no garden: {}", error.what());
            manager->Object().Destroy();
        }
    });
}

}  // namespace Ulvane

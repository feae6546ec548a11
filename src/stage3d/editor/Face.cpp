/*
 * Builds the avatar editor's scene in one task: it instantiates the backdrop, then the avatar
 * slot, finds the screenshot camera by its tag and opens the window whose controller gets both.
 * The steps run strictly in this order, and the first failure logs and ends the task. The window
 * therefore appears only once slot and camera have been found.
 */
#include "stage3d/editor/Face.h"

#include "foundation/AssetsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "stage3d/avatar/PlayerController.h"
#include "stage3d/editor/FaceScreenShot.h"
#include "stage3d/editor/FaceViewController.h"
#include "ui/Window.h"

namespace Ulvane {

namespace {

// Depth-first search that tests the object itself before its children, so the first match in child
// order wins. Gives null when nothing in the tree bears the tag.
Platform::SceneObject* FindTagged(Platform::SceneObject& object, std::string_view tag) {
    if (object.Tag() == tag) {
        return &object;
    }
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        if (auto* found = FindTagged(object.Child(index), tag)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void Face::OnStart() {
    StartRoutine([]() -> Platform::Task<> {
        auto& package = AssetsManager::Instance().DefaultPackage();
        Platform::Ref<Platform::SceneObject> backdrop;
        Platform::Ref<Platform::SceneObject> model;
        try {
            backdrop = co_await package.InstantiateSceneObjectTask(std::string(BackdropAddress));
            model = co_await package.InstantiateSceneObjectTask(std::string(ModelAddress));
        } catch (const std::exception& error) {
            Platform::Log::Error("the avatar editor's scene did not load: {}", error.what());
            co_return;
        }
        // A load can also end without an exception and leave an empty reference. When both are
        // empty, the message names the backdrop.
        if (!backdrop || !model) {
            Platform::Log::Error("the avatar editor's scene did not load: {} gave no object",
                                 backdrop ? ModelAddress : BackdropAddress);
            co_return;
        }
        model->GetTransform().SetLocalEulerAngles({0, 180, 0});
        auto* slot = model->GetBehaviour<PlayerController>();
        auto* camera = FindTagged(*backdrop.Get(), "MainCamera");
        auto* shot = camera != nullptr ? camera->GetBehaviour<FaceScreenShot>() : nullptr;
        if (slot == nullptr || shot == nullptr) {
            Platform::Log::Error("the avatar editor's scene lacks its avatar slot or its camera");
            co_return;
        }
        auto& window = Window::Create("FaceWindow");
        window.SetRootViewController(std::make_shared<FaceViewController>(Platform::Ref<PlayerController>(*slot),
                                                                          Platform::Ref<FaceScreenShot>(*shot)));
        window.Activate();
    });
}

}  // namespace Ulvane

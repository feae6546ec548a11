/*
 * Writes the name on a child text and keeps the tag turned like the car camera. ChangeNameText
 * picks the camera and the style, and OnLateUpdate copies the camera's rotation from then on.
 */
#include "stage3d/entrance/NameView.h"

#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WorldText.h"
#include "stage3d/IStageScene.h"
#include "stage3d/entrance/Car3D.h"

namespace Ulvane {

using namespace Platform;

namespace {

constexpr const char* TextView = "text";
constexpr int LargePrivilege = 3;

}  // namespace

// Finds or makes both the child and its text, so repeated calls reuse one label.
WorldText& NameView::NameText() {
    auto* text = Object().FindChild(TextView);
    if (text == nullptr) {
        text = &Object().CreateChild(TextView);
    }
    auto* written = text->GetBehaviour<WorldText>();
    return written != nullptr ? *written : text->AddBehaviour<WorldText>();
}

Camera* NameView::EventCamera() const {
    return _eventCamera.Get();
}

void NameView::ChangeNameText(int carprivilege, bool islive, const std::string& nametext) {
    auto* scene = islive ? IStageScene::Live() : IStageScene::Karaoke();
    auto* car = scene != nullptr ? scene->GetCar3D() : nullptr;
    auto* camera = car != nullptr ? car->carCamera() : nullptr;
    // An empty reference replaces the old camera when none is found; the tag then keeps its
    // present rotation.
    _eventCamera = camera != nullptr ? Ref<Camera>(*camera) : Ref<Camera>();
    auto& text = NameText();
    const bool large = carprivilege == LargePrivilege;
    // With `Unit` at 1.55 / 11, the usual height 11 gives 1.55 world units and the large 20 gives
    // about 2.82.
    text.Object().GetTransform().SetLocalPosition({0, (large ? 20 : 11) * Unit, 0});
    TextStyle style;
    style.color = {1, 1, 1, 1};
    style.font.size = large ? 25 : 20;
    style.font.weight = FontWeight::Bold;
    text.SetText(nametext, style);
    // Turns the tag now instead of leaving it at its old angle until the next update.
    OnLateUpdate();
}

void NameView::OnLateUpdate() {
    if (auto* camera = _eventCamera.Get()) {
        // A text quad shows its face on its -z side, which the camera's turn points back at it.
        GetTransform().SetRotation(camera->Object().GetTransform().Rotation());
    }
}

}  // namespace Ulvane

#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Ulvane::Platform {
class Camera;
class WorldText;
}  // namespace Ulvane::Platform

namespace Ulvane {

// The entering user's name tag over the avatar in the entrance car: the name, written larger
// and standing higher for car privilege 3, turned every frame as the car camera is turned, so
// that it always reads straight on however the camera flies. Main thread only.
class NameView final : public Platform::Behaviour {
public:
    // One unit of the tag's own layout in world units: at 11 the name stands just over an
    // avatar's head.
    static constexpr float Unit = 1.55F / 11;

    // Writes `nametext` for `carprivilege`, and faces the car camera of the live scene's car
    // when `islive`, else of the karaoke scene's.
    void ChangeNameText(int carprivilege, bool islive, const std::string& nametext);

    // The child "text" that carries the name.
    Platform::WorldText& NameText();
    // The camera the tag faces, or null before a car camera was found.
    Platform::Camera* EventCamera() const;

protected:
    void OnLateUpdate() override;

private:
    Platform::Ref<Platform::Camera> _eventCamera;
};

}  // namespace Ulvane

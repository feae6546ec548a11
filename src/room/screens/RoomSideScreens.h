#pragma once
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <memory>
#include <string>

namespace Ulvane::Platform {
class Image;
class Texture;
}  // namespace Ulvane::Platform

namespace Ulvane {

// The two screens beside the stage screen of the 3D room. While the room screen plays a video
// (a song's, or the room's own loop) both show its picture; while it plays none they show a card
// of the room, its name and notice, drawn here, rather than a black frame. Main thread only.
class RoomSideScreens {
public:
    static constexpr int CardWidth = 490, CardHeight = 280;  // pixels, the screens' proportions

    // Finds the screens in `scenery` ("screen_left/screen", the room screen, and
    // "screen_right/screen") and shows the card of `name` and `notice`. Without them nothing
    // shows anywhere.
    void Attach(Platform::SceneObject& scenery, const std::string& name, const std::string& notice);
    // Both screens show the room screen's video picture.
    void ShowVideo();
    // Both screens show the room's card.
    void ShowCard();
    bool ShowsCard() const { return _showsCard; }

    static std::shared_ptr<const Platform::Image> DrawCard(const std::string& name, const std::string& notice);

private:
    void Show(const std::shared_ptr<const Platform::Texture>& texture);

    Platform::Ref<Platform::SceneObject> _left, _right;
    std::shared_ptr<const Platform::Texture> _card;
    bool _showsCard = false;
};

}  // namespace Ulvane

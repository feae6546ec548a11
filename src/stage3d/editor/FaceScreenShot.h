#pragma once
#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane {

namespace Platform {
class Image;
class TemplateFields;
}  // namespace Platform

// On the editor's main camera: after a rendering, takes the one picture asked for from the
// screen and hands it over as PNG bytes. Main thread only.
//
// Template field: "isFace" (default true): the square around the avatar's head rather than
// the screen's lower half.
class FaceScreenShot : public Platform::Behaviour {
public:
    using Action = std::function<void(std::vector<std::uint8_t> png)>;
    // The screen as the cameras last drew it (top row first); null when there is none.
    using ScreenReader = std::function<std::shared_ptr<const Platform::Image>()>;

    bool isFace = true;

    void ReadFields(const Platform::TemplateFields& fields);
    // The next rendering's picture goes to `action`, once.
    void GetScreenShot(Action action) { _action = std::move(action); }
    bool HasPendingShot() const { return static_cast<bool>(_action); }

    // The host installs how the screen is read.
    static void SetScreenReader(ScreenReader reader);

    struct PixelRect {
        int x = 0;  // from the left
        int y = 0;  // from the bottom
        int width = 0;
        int height = 0;
    };
    // The picture's rectangle on a screen of `width` × `height` pixels, origin bottom left.
    static PixelRect PictureRect(int width, int height, bool isFace);
    // The rectangle's pixels as an RGB picture, top row first; pixels that lie outside the
    // screen (the head square reaches above a wide screen) are black.
    static std::shared_ptr<const Platform::Image> Cut(const Platform::Image& screen, bool isFace);

protected:
    void OnPostRender() override;

private:
    Action _action;
};

}  // namespace Ulvane

/*
 * Copies every frame the player draws into the image of a world quad. Load has to succeed before
 * anything shows: it reads the movie, builds the quad and hooks ShowFrame to the player, which
 * calls it after each drawn frame.
 */
#include "stage3d/movie/SvgaCanvas3D.h"

#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WorldImage.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"

namespace Ulvane {

Platform::Camera* SvgaCanvas3D::SvgaCanvas() const {
    auto* camera = Object().FindChild("camera");
    return camera != nullptr ? camera->GetBehaviour<Platform::Camera>() : nullptr;
}

Platform::Task<std::string> SvgaCanvas3D::Load(std::vector<std::uint8_t> bytes, std::string name, int layer) {
    auto error = co_await _player.LoadSvgaFileData(std::move(bytes), std::move(name), std::to_string(layer));
    if (!error.empty()) {
        co_return error;
    }
    auto& quad = Object().CreateChild("sprites");
    quad.SetLayer(layer);
    _sprites = &quad.AddBehaviour<Platform::WorldImage>();
    // Set last, so a refused movie leaves neither quad nor listener.
    _player.SetOnFrameDrawn([this] { ShowFrame(); });
    co_return std::string();
}

void SvgaCanvas3D::ShowFrame() {
    const auto* canvas = _player.Canvas();
    if (canvas == nullptr || _sprites == nullptr) {
        return;
    }
    const auto pixels = canvas->Pixels();
    // The last argument is the width at 100 pixels a unit, so 750 pixels give 7.5.
    _sprites->SetImage(Platform::Image::FromPixels(canvas->Width(), canvas->Height(),
                                                   std::vector<std::uint32_t>(pixels.begin(), pixels.end())),
                       _player.MovieSize().x / 100);
}

}  // namespace Ulvane

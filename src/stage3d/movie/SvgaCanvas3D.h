#pragma once
#include "stage3d/movie/SvgaPlayer.h"

#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Platform {
class Camera;
class WorldImage;
}  // namespace Ulvane::Platform

namespace Ulvane {

// The movie canvas on the root of a movie template: its player, the picture quad the frames
// are drawn on (a child "sprites", 100 movie pixels a world unit, centred on the root) and the
// camera that films it (a child "camera" of the template, when there is one). Main thread;
// the object owns it, and the player ends with it.
class SvgaCanvas3D final : public Platform::Behaviour {
public:
    SvgaPlayer& Player() { return _player; }
    // The canvas's world camera, or null when the template has none.
    Platform::Camera* SvgaCanvas() const;

    // Reads the movie off the main thread and builds its picture quad on engine layer `layer`,
    // sized to the movie; yields "" or why the movie was refused.
    Platform::Task<std::string> Load(std::vector<std::uint8_t> bytes, std::string name, int layer);

    // The quad's picture as last drawn; for tests and screenshots.
    const Platform::WorldImage* Sprites() const { return _sprites; }

private:
    void ShowFrame();

    SvgaPlayer _player;
    Platform::WorldImage* _sprites = nullptr;
};

}  // namespace Ulvane

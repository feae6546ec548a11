#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Ulvane {

namespace Platform {
class Camera;
class SceneObject;
}  // namespace Platform

class Package;
class SvgaCanvas3D;

// A looping avatar-frame movie over seat `index`: its sprites lie on the layer of
// "ImageFrame_{index}" and a camera of its own films them into the room scenery's shared
// seat-frame texture. Seat 1 has a layer and mask of its own; every other seat shares the
// second. No screen starts one. Main thread; the object that carries it goes with the movie.
class SvgaImageFrame final : public Platform::Behaviour {
public:
    static constexpr int FirstSeatLayer = 12;
    static constexpr int OtherSeatLayer = 13;
    static constexpr std::uint32_t FirstSeatMask = 1U << FirstSeatLayer;  // 4096
    static constexpr std::uint32_t OtherSeatMask = 1U << OtherSeatLayer;  // 8192

    // The movie's layer name and the engine layer it stands for.
    static std::string LayerName(int index);
    static int LayerOf(int index);

    // Where the movie "Svga_" + name is read; null takes the asset manager's movie package.
    Package* moviePackage = nullptr;

    // Starts the endless frame movie of seat `index`; `callback` runs only when it cannot start
    // (the movie is missing, empty or undecodable), with the reason logged.
    void PlaySvga(int index, std::string svgaAssetsName, std::function<void()> callback);
    // A new camera "New Camera" that films the layers of `mask` into the seat-frame texture;
    // it stays when the movie goes.
    Platform::Camera& GetSvgaCamera(std::uint32_t mask);
    // Ends the movie, removes its canvas and the object that carries this component; nothing
    // without a movie.
    void RemoveCanvasObject();

    SvgaCanvas3D* svgaCanvas3D = nullptr;
    Platform::Ref<Platform::SceneObject> svgaCanvasObject;

private:
    Platform::Task<> Play(int index, std::string svgaAssetsName, std::function<void()> callback);
};

}  // namespace Ulvane

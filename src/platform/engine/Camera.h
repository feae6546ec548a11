#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ray.h"
#include "platform/render/Color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Ulvane::Platform {

class RenderTexture;
class TemplateFields;

// A view of the scene, drawn once a frame at the engine's camera step, in ascending `depth`
// (later cameras draw over earlier ones). It looks along its object's +z with +y up, and
// draws the renderers whose object's layer is in `cullingMask`, into `target` or, without
// one, into the screen.
class Camera : public Behaviour {
public:
    enum class Projection { Perspective, Orthographic };
    enum class Clear { Color, DepthOnly, Nothing };

    Projection projection = Projection::Perspective;
    float fieldOfView = 60;      // vertical, in degrees
    float orthographicSize = 5;  // half the view's height, in world units
    float nearPlane = 0.1f;      // in world units
    float farPlane = 1000;
    double depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFF;  // bit n: layer n
    Clear clear = Clear::Color;
    Color clearColor{0.08f, 0.05f, 0.06f, 1};
    // Shared with whoever shows it (a material, a UI background); the camera keeps it alive.
    std::shared_ptr<RenderTexture> target;

    // Draws this camera once more, at the next camera step, into `target` (the whole of it,
    // whatever `target` the camera has), then calls `drawn` with the GL context current, so
    // that it may read the pixels back. Nothing happens without a scene renderer.
    void RenderOnce(std::shared_ptr<RenderTexture> captureTarget, std::function<void()> drawn);
    struct Capture {
        std::shared_ptr<RenderTexture> target;
        std::function<void()> drawn;
    };
    // The captures asked for since the last camera step, handed to the renderer.
    std::vector<Capture> TakeCaptures() { return std::exchange(_captures, {}); }

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1U) != 0; }
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // The ray from the camera through `point`, in pixels from the top left of a view of
    // `viewSize` pixels.
    Ray ScreenPointToRay(glm::vec2 point, glm::vec2 viewSize) const;
    // Where `world` lands in such a view, in pixels from the top left; z is the distance
    // along the view direction.
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 viewSize) const;

    // Template fields: "projection" ("perspective"/"orthographic"), "fieldOfView",
    // "orthographicSize", "near", "far", "depth", "cullingMask" (bit n for layer n), "clear"
    // ("color"/"depth"/"nothing"), "clearColor" ([r, g, b]).
    void ReadFields(const TemplateFields& fields);

private:
    std::vector<Capture> _captures;
};

}  // namespace Ulvane::Platform

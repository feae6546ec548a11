#pragma once
#include "platform/render/MovieEntity.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Platform {
class Canvas;
class Image;
}  // namespace Ulvane::Platform

namespace Ulvane {

// One bitmap sprite of a movie: its picture, its frames, and the alpha and matrix of the frame
// drawn last. Owned by its `SvgaPlayer`; main thread.
class ShaderPropertyController {
public:
    ShaderPropertyController(std::string name, std::shared_ptr<const Platform::Image> image,
                             std::vector<Platform::MovieFrame> frames);

    const std::string& Name() const { return _name; }

    // Takes frame `currentFrame`'s alpha and matrix (identity when the frame has none). A frame
    // the sprite has no entry for hides it: files with short sprites exist, and reading past
    // the list would draw garbage.
    void DrawFrame(int currentFrame);
    // Rebuilds `Matrix()` from the frame's 2×3 matrix and the sprite's world position.
    void UpdateMatrix32();

    // Draws the sprite onto a canvas of the movie's view box, in view-box pixels with y down.
    void Draw(Platform::Canvas& canvas) const;

    bool Visible() const { return _visible; }
    float Alpha() const { return _alpha; }
    // a, b, c, d, tx, ty of the current frame; all 0 until the first frame.
    const std::array<float, 6>& Matrix32() const { return _matrix32; }
    // The sprite's vertex matrix in world pixels (100 a unit), y up, flattening z: picture pixel
    // (x, y) stands at (100·px + x, 100·py − y) before it, with (px, py) the world position.
    const glm::mat4& Matrix() const { return _matrix; }
    // The world position of the sprite's top-left corner, in units; (0, 0) unless placed.
    void SetWorldPosition(glm::vec2 position) { _position = position; }

    std::vector<Platform::MovieFrame> frameEntities;

private:
    std::string _name;
    std::shared_ptr<const Platform::Image> _image;
    std::array<float, 6> _matrix32{};
    float _alpha = 0;
    bool _visible = false;
    glm::vec2 _position{0, 0};
    glm::mat4 _matrix{1};
};

}  // namespace Ulvane

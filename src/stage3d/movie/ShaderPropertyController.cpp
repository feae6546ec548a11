#include "stage3d/movie/ShaderPropertyController.h"

#include "platform/render/Canvas.h"
#include "platform/render/Image.h"

#include <glm/mat4x4.hpp>

namespace Ulvane {
namespace {

// Rows (1, 0, 0, x), (0, 1, 0, y), (0, 0, 0, 0), (0, 0, 0, 1): a move that also flattens z.
glm::mat4 Flat(float x, float y) {
    glm::mat4 m(0);  // glm is column-major: m[column][row]
    m[0][0] = 1;
    m[1][1] = 1;
    m[3][0] = x;
    m[3][1] = y;
    m[3][3] = 1;
    return m;
}

}  // namespace

ShaderPropertyController::ShaderPropertyController(std::string name, std::shared_ptr<const Platform::Image> image,
                                                   std::vector<Platform::MovieFrame> frames)
    : frameEntities(std::move(frames)), _name(std::move(name)), _image(std::move(image)) {}

void ShaderPropertyController::DrawFrame(int currentFrame) {
    if (currentFrame < 0 || static_cast<std::size_t>(currentFrame) >= frameEntities.size()) {
        _visible = false;
        return;
    }
    const auto& frame = frameEntities[static_cast<std::size_t>(currentFrame)];
    _visible = true;
    _alpha = frame.alpha;
    if (frame.transform) {
        const auto& t = *frame.transform;
        _matrix32 = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    } else {
        _matrix32 = {1, 0, 0, 1, 0, 0};
    }
    UpdateMatrix32();
}

void ShaderPropertyController::UpdateMatrix32() {
    // The file maps picture pixel (x, y) to (a·x + c·y + tx, b·x + d·y + ty) with y down. Seen
    // with y up, that is the linear part (a, −c; −b, d), and the y translation is flipped below.
    const auto [a, b, c, d, tx, ty] = _matrix32;
    glm::mat4 matrix(0);  // rows (a, −c, 0, tx), (−b, d, 0, ty), (0, 0, 0, 0), (0, 0, 0, 1)
    matrix[0][0] = a;
    matrix[1][0] = -c;
    matrix[3][0] = tx;
    matrix[0][1] = -b;
    matrix[1][1] = d;
    matrix[3][1] = ty;
    matrix[3][3] = 1;
    const float px = 100 * _position.x;
    const float py = 100 * _position.y;
    _matrix = Flat(px, py) * Flat(0, -2 * ty) * matrix * Flat(-px, -py);
}

void ShaderPropertyController::Draw(Platform::Canvas& canvas) const {
    if (!_visible || _image == nullptr) {
        return;
    }
    // The canvas is the view box itself, y down, so the file's matrix applies as it stands.
    const auto [a, b, c, d, tx, ty] = _matrix32;
    canvas.DrawImageTransformed(*_image, a, b, c, d, tx, ty, std::clamp(_alpha, 0.0F, 1.0F));
}

}  // namespace Ulvane

#pragma once
#include "platform/engine/MeshRenderer.h"
#include "platform/render/Color.h"

#include <memory>

namespace Ulvane::Platform {

class Image;
class Texture;

// A picture on a flat quad in the world, facing its object's -z (towards a camera in front of
// it), `width` world units wide and as high as the picture's proportions make it, centred on
// the object. Unlit and blended, so it shows as drawn.
class WorldImage : public MeshRenderer {
public:
    WorldImage();
    // Shows `image` (null hides it); `width` is in world units.
    void SetImage(std::shared_ptr<const Image> image, float width = 1);
    // Shows a texture that changes by itself (a render texture, a video frame).
    void SetTexture(std::shared_ptr<const Texture> texture, float width = 1);
    void SetTint(Color tint);
    float Width() const { return _width; }
    float Height() const { return _height; }

    bool Collect(DrawItem& item) override;
    glm::mat4 LocalToWorld() const override;

private:
    std::shared_ptr<const Texture> _texture;
    float _width = 1;
    float _height = 1;
};

}  // namespace Ulvane::Platform

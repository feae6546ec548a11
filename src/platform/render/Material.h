#pragma once
#include "platform/render/Color.h"

#include <glm/vec2.hpp>

#include <memory>

namespace Ulvane::Platform {

class Texture;

// How a surface looks: base colour times texture, lit by the scene's lights (Lambert with an
// ambient term) unless `unlit`, plus the emitted colour. Shared between renderers by
// `shared_ptr<const Material>`; a renderer that changes its own takes a copy first.
struct Material {
    enum class AlphaMode {
        Opaque,  // alpha ignored
        Mask,    // pixels below `alphaCutoff` are dropped, the rest opaque
        Blend,   // blended over what is behind, after every opaque surface
    };
    Color baseColor{1, 1, 1, 1};
    std::shared_ptr<const Texture> baseTexture;
    // Texture coordinates become uv × textureScale + textureOffset (one cell of an atlas).
    glm::vec2 textureScale{1, 1};
    glm::vec2 textureOffset{0, 0};
    Color emissive{0, 0, 0, 0};  // rgb added after lighting; alpha unused
    // Scales `emissive` per pixel (rgb), at the same coordinates as `baseTexture`.
    std::shared_ptr<const Texture> emissiveTexture;
    // Its red channel darkens the ambient light only, by `occlusionStrength` (0 none, 1 full).
    std::shared_ptr<const Texture> occlusionTexture;
    float occlusionStrength = 1.0f;
    AlphaMode alphaMode = AlphaMode::Opaque;
    float alphaCutoff = 0.5f;
    bool doubleSided = false;
    bool unlit = false;
};

}  // namespace Ulvane::Platform

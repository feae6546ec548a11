/*
 * Draws a texture on a unit quad that is stretched to the picture's size when the world matrix is
 * asked for. SetImage goes through SetTexture, which keeps the size and the material in step.
 * Without a texture or a height nothing is collected for drawing.
 */
#include "platform/engine/WorldImage.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Ulvane::Platform {

WorldImage::WorldImage() {
    SetMesh(Primitives::Quad());
    auto& material = EditMaterial(0);
    material.unlit = true;
    material.alphaMode = Material::AlphaMode::Blend;
    material.doubleSided = true;
}

void WorldImage::SetImage(std::shared_ptr<const Image> image, float width) {
    if (!image) {
        SetTexture(nullptr, width);
        return;
    }
    TextureSampling sampling;
    sampling.wrapU = sampling.wrapV = TextureSampling::Wrap::Clamp;
    SetTexture(std::make_shared<Texture>(std::move(image), sampling), width);
}

void WorldImage::SetTexture(std::shared_ptr<const Texture> texture, float width) {
    _texture = std::move(texture);
    _width = width;
    const int pixelsWide = _texture ? _texture->Width() : 0;
    // A 200 by 100 texture at width 2 gets height 2 * 100 / 200 = 1. A missing or zero-wide
    // texture gets 0, which avoids the division and makes Collect hide the quad.
    _height = pixelsWide > 0 ? width * static_cast<float>(_texture->Height()) / static_cast<float>(pixelsWide) : 0;
    EditMaterial(0).baseTexture = _texture;
}

void WorldImage::SetTint(Color tint) {
    EditMaterial(0).baseColor = tint;
}

bool WorldImage::Collect(DrawItem& item) {
    return _texture && _height > 0 && MeshRenderer::Collect(item);
}

glm::mat4 WorldImage::LocalToWorld() const {
    return glm::scale(GetTransform().WorldMatrix(), glm::vec3(_width, _height, 1));
}

}  // namespace Ulvane::Platform

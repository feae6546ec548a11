/*
 * Keeps an offscreen colour texture and depth buffer that are made lazily and tagged with the GL
 * generation they belong to. `BindFramebuffer` makes them on first use or once the generation has
 * changed, and `Prepare` and `ReadPixels` check the same tag before they use a name. `Release`
 * zeroes the names, so `Resize` only has to drop them and let the next bind rebuild at the new
 * size.
 */
#include "platform/render/RenderTexture.h"

#include "platform/base/Log.h"
#include "platform/render/GlObjects.h"
#include "platform/render/Image.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace Ulvane::Platform {

namespace {

// Clamps rather than refuses: 0 or a negative side becomes 1, and one above `Image::MaxSide`
// becomes that limit.
int Side(int pixels) {
    return std::clamp(pixels, 1, Image::MaxSide);
}

}  // namespace

RenderTexture::RenderTexture(int width, int height) : _width(Side(width)), _height(Side(height)) {}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Release() const {
    Detail::ReleaseGl(Detail::GlKind::Framebuffer, _framebuffer, _generation);
    Detail::ReleaseGl(Detail::GlKind::Renderbuffer, _depth, _generation);
    Detail::ReleaseGl(Detail::GlKind::Texture, _texture, _generation);
    // With the names at 0 the next `BindFramebuffer` makes new storage, and until then
    // `ReadPixels` gives a blank picture.
    _framebuffer = _depth = _texture = 0;
    _drawn = false;
}

void RenderTexture::Resize(int width, int height) {
    width = Side(width);
    height = Side(height);
    // Compared after clamping, so asking for 0×0 at a size of 1×1 keeps the content.
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        Release();
    }
}

unsigned RenderTexture::Prepare() const {
    return _generation == Detail::GlGeneration() ? _texture : 0;
}

void RenderTexture::BindFramebuffer() const {
    if (_generation != Detail::GlGeneration()) {
        // Names from another generation are forgotten, not deleted: the same numbers may now
        // belong to other objects.
        _framebuffer = _depth = _texture = 0;
    }
    if (_framebuffer == 0) {
        _generation = Detail::GlGeneration();
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter expects mipmaps; with this single level the texture would
        // count as incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("a render texture of {}x{} cannot be drawn into", _width, _height);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _drawn = true;
}

std::shared_ptr<const Image> RenderTexture::ReadPixels() const {
    const auto width = static_cast<std::size_t>(_width);
    const auto height = static_cast<std::size_t>(_height);
    std::vector<std::uint32_t> pixels(width * height, 0);
    if (!_drawn || _generation != Detail::GlGeneration()) {
        return Image::FromPixels(_width, _height, std::move(pixels));
    }
    std::vector<std::uint8_t> rgba(width * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom to top; the drawn colours are already premultiplied.
    for (std::size_t row = 0; row < height; ++row) {
        // With a height of 3, target row 0 reads source row 2.
        const auto* source = rgba.data() + (height - 1 - row) * width * 4;
        auto* target = pixels.data() + row * width;
        for (std::size_t column = 0; column < width; ++column, source += 4) {
            // Packs as 0xAARRGGBB: opaque red, read as the bytes 255, 0, 0, 255, becomes
            // 0xFFFF0000.
            target[column] = std::uint32_t{source[3]} << 24 | std::uint32_t{source[0]} << 16 |
                             std::uint32_t{source[1]} << 8 | source[2];
        }
    }
    return Image::FromPixels(_width, _height, std::move(pixels));
}

}  // namespace Ulvane::Platform

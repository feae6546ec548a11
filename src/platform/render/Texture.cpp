#include "platform/render/Texture.h"

#include "platform/render/GlObjects.h"
#include "platform/render/Image.h"

#include <GLES3/gl3.h>

namespace Ulvane::Platform {

namespace {

GLint WrapOf(Texture::Wrap wrap) {
    switch (wrap) {
        case Texture::Wrap::Clamp:
            return GL_CLAMP_TO_EDGE;
        case Texture::Wrap::Mirror:
            return GL_MIRRORED_REPEAT;
        case Texture::Wrap::Repeat:
            break;
    }
    return GL_REPEAT;
}

}  // namespace

Texture::Texture(std::shared_ptr<const Image> image, Sampling sampling)
    : _image(std::move(image)), _sampling(sampling) {}

Texture::~Texture() {
    Detail::ReleaseGl(Detail::GlKind::Texture, _texture, _generation);
}

namespace {

std::uint64_t& ContentSerialCounter() {
    static std::uint64_t serial = 0;
    return serial;
}

}  // namespace

void Texture::SetImage(std::shared_ptr<const Image> image) {
    _image = std::move(image);
    _stale = true;
    ++ContentSerialCounter();
}

std::uint64_t Texture::ContentSerial() {
    return ContentSerialCounter();
}

int Texture::Width() const {
    return _image ? _image->Width() : 0;
}

int Texture::Height() const {
    return _image ? _image->Height() : 0;
}

unsigned Texture::Prepare() const {
    if (!_image) {
        return 0;
    }
    if (_generation != Detail::GlGeneration()) {
        _texture = 0;
        _stale = true;
    }
    if (!_stale) {
        return _texture;
    }
    // New pixels go to a new texture object: refilling the old one would wait until a software
    // driver has finished every drawing that still reads it (a video frame, a redrawn text).
    Detail::ReleaseGl(Detail::GlKind::Texture, _texture, _generation);
    _generation = Detail::GlGeneration();
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The picture's 0xAARRGGBB words are B, G, R, A bytes; the swizzle reads them as RGBA.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _image->Width(), _image->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 _image->Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(_sampling.wrapU));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(_sampling.wrapV));
    const GLint filter = _sampling.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (_sampling.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        _sampling.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    }
    _stale = false;
    return _texture;
}

}  // namespace Ulvane::Platform

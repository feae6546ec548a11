#pragma once
#include "platform/render/Texture.h"

#include <memory>

namespace Ulvane::Platform {

class Image;

// A picture that cameras draw into: colour and depth, `Width`×`Height` pixels. Usable as a
// material's texture, as the window's scene layer, or read back as an `Image` (a UI
// background, a screenshot). Its GPU storage is made at the first draw and remade after a
// resize. Main thread only; any thread may destroy it.
class RenderTexture : public Texture {
public:
    // Each side at least 1 and at most 8192.
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    // Changes the size in place: whoever holds this texture keeps it. The content is lost.
    void Resize(int width, int height);

    // The colour texture's GL name (0 before the first draw), origin at the bottom left.
    unsigned Prepare() const override;
    // For the renderer: binds the framebuffer, making it first when needed.
    void BindFramebuffer() const;
    // The pixels as last drawn, in `Image`'s format (top row first); a transparent picture
    // before the first draw. Needs the renderer's context current; waits for the GPU.
    std::shared_ptr<const Image> ReadPixels() const;

private:
    void Release() const;

    int _width;
    int _height;
    mutable unsigned _framebuffer = 0, _depth = 0;
    mutable bool _drawn = false;
};

}  // namespace Ulvane::Platform

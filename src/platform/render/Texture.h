#pragma once
#include <cstdint>
#include <memory>

namespace Ulvane::Platform {

class Image;

// How a texture is sampled.
struct TextureSampling {
    enum class Wrap { Repeat, Clamp, Mirror };
    Wrap wrapU = Wrap::Repeat;
    Wrap wrapV = Wrap::Repeat;
    bool smooth = true;   // linear filtering, else nearest
    bool mipmaps = true;  // for pictures seen small or at an angle
};

// A picture for materials, uploaded to the GPU on first use and again after `SetImage`
// (a video frame, a redrawn text). Main thread only; any thread may destroy it.
class Texture {
public:
    using Wrap = TextureSampling::Wrap;
    using Sampling = TextureSampling;

    explicit Texture(std::shared_ptr<const Image> image, Sampling sampling = {});
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::shared_ptr<const Image>& GetImage() const { return _image; }
    void SetImage(std::shared_ptr<const Image> image);
    // Grows at every `SetImage` of any texture, so that a drawing can tell that none changed.
    static std::uint64_t ContentSerial();
    virtual int Width() const;
    virtual int Height() const;

    // For the renderer: the GL name of the texture, made or refreshed first when needed;
    // 0 when there is nothing to show. Needs the renderer's context current.
    virtual unsigned Prepare() const;

protected:
    Texture() = default;

    mutable unsigned _texture = 0;
    mutable std::uint64_t _generation = 0;

private:
    std::shared_ptr<const Image> _image;
    Sampling _sampling;
    mutable bool _stale = true;
};

}  // namespace Ulvane::Platform

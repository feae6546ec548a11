#pragma once
#include <memory>

namespace Ulvane {

namespace Platform {
class Image;
}

// What an `Image` shows: decoded pixels from a download or from an asset package. `Destroy`
// frees them; the `Image` that owns the content calls it once, when its count reaches 0.
class ImageContent {
public:
    virtual ~ImageContent() = default;
    // The pixels, or null when there are none (destroyed, or an asset that failed to load).
    // Called under the owning image's lock, from any thread.
    virtual std::shared_ptr<const Platform::Image> Pixels() const = 0;
    // Called once, from the thread that gave back the last count.
    virtual void Destroy() = 0;
};

}  // namespace Ulvane

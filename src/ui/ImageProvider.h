#pragma once
#include "foundation/Async.h"
#include "ui/ImageHandle.h"

#include <memory>
#include <string>

namespace Ulvane {

class Image;

// Names a picture for a view: by a key, the cached image at once, a placeholder while it
// loads, and the load itself. Main thread only.
class ImageProvider {
public:
    virtual ~ImageProvider() = default;
    virtual const std::string& Key() const = 0;
    // From the memory cache, counted as a use; no count added. Null when not cached.
    virtual std::shared_ptr<Image> CachedImage() const = 0;
    // Shown while loading; null for none. No count added.
    virtual std::shared_ptr<Image> Placeholder() const = 0;
    // One count for the caller, hit or miss; fails as the underlying load does.
    virtual Task<ImageHandle> LoadAsync() const = 0;
};

}  // namespace Ulvane

#pragma once
#include "foundation/Async.h"
#include "ui/ImageHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

class Image;
class ImageProvider;

// The picture of one view: the image it shows, on which it holds one count, and the request
// it made last. Every request takes a new generation; a load that completes for an older one
// (a recycled list row that has moved on to another address) is dropped and its count given
// back, so a row never shows a stale picture. A failed load leaves the placeholder. Destroying
// the binding ends its loads. Main thread only.
class ImageBinding {
public:
    // `shown` is told of every change of the image shown (null: none), to set the background.
    explicit ImageBinding(std::function<void(const std::shared_ptr<Image>&)> shown = {});

    // Shows `image` now (null clears) and holds a count on it, giving back the one on the image
    // shown before; showing the image already shown changes no count. Does not cancel a load.
    void SetImage(const std::shared_ptr<Image>& image);
    const std::shared_ptr<Image>& GetImage() const { return _image.Get(); }

    // Clears the image and takes the provider's key; shows the cached image at once when there
    // is one, otherwise the placeholder and then what the load yields, if still current. Asking
    // again for the key whose picture is shown keeps it and only makes older loads stale.
    void SetImageProvider(std::shared_ptr<const ImageProvider> provider);
    // The key of the provider asked last ("" at first) and the request's generation.
    const std::string& Key() const { return _key; }
    std::uint64_t Generation() const { return _generation; }

    // Gives back the image's count and makes any pending load stale.
    void Reset();

private:
    void Show(const std::shared_ptr<Image>& image);

    std::function<void(const std::shared_ptr<Image>&)> _shown;
    ImageHandle _image;
    std::string _key;
    std::string _shownKey;  // the key whose own picture (not a placeholder) is shown
    std::uint64_t _generation = 0;
    Lifetime _loads;  // last: its tasks use the members above
};

}  // namespace Ulvane

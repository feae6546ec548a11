#pragma once
#include "ui/ImageProvider.h"

#include <string>

namespace Ulvane {

// No picture, asked for the way a picture is: the view shows nothing at once, and a picture
// still loading for what it showed before is dropped when it arrives. Main thread only.
class NoImageProvider final : public ImageProvider {
public:
    const std::string& Key() const override { return _key; }
    std::shared_ptr<Image> CachedImage() const override { return nullptr; }
    std::shared_ptr<Image> Placeholder() const override { return nullptr; }
    Task<ImageHandle> LoadAsync() const override { co_return ImageHandle(); }

private:
    std::string _key;
};

}  // namespace Ulvane

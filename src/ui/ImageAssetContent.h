#pragma once
#include "foundation/AssetOf.h"
#include "ui/ImageContent.h"
#include "ui/Texture.h"

#include <optional>

namespace Ulvane {

// A picture asset's handle. An asset that failed to load has no pixels. Destroying releases the
// handle on the main thread, since asset handles belong to it.
class ImageAssetContent final : public ImageContent {
public:
    explicit ImageAssetContent(AssetOf<Texture> asset);

    // The handle, while not destroyed.
    const std::optional<AssetOf<Texture>>& Asset() const { return _asset; }

    std::shared_ptr<const Platform::Image> Pixels() const override { return _pixels; }
    void Destroy() override;

private:
    std::optional<AssetOf<Texture>> _asset;
    std::shared_ptr<const Platform::Image> _pixels;  // read once, so other threads never touch the handle
};

}  // namespace Ulvane

/*
 * Reads the pixel pointer out of the asset handle once, at construction, so drawing never goes
 * through the handle.
 */
#include "ui/ImageAssetContent.h"

#include "platform/base/MainScheduler.h"

namespace Ulvane {

ImageAssetContent::ImageAssetContent(AssetOf<Texture> asset) : _asset(std::move(asset)) {
    if (_asset->Success()) {
        _pixels = _asset->AssetObject().pixels;
    }
}

void ImageAssetContent::Destroy() {
    _pixels.reset();
    if (!_asset) {
        return;
    }
    // The posted task carries the handle itself, so it may run after this content is gone.
    auto asset = std::move(*_asset);
    _asset.reset();
    auto& scheduler = Platform::MainScheduler::Instance();
    if (scheduler.IsMainThread()) {
        asset.Release();
    } else {
        scheduler.Post([asset]() mutable { asset.Release(); });
    }
}

}  // namespace Ulvane

/*
 * Turns package assets into new images in two ways: `Load` leaves the asset handle inside the
 * image, which releases it when emptied, while `LoadAsync` takes the raw bytes, releases the
 * handle at once and decodes them itself.
 */
#include "ui/ImageAssetLoader.h"

#include "foundation/Package.h"
#include "foundation/ThreadUtils.h"
#include "ui/Image.h"
#include "ui/ImageAssetContent.h"

#include "platform/assets/AssetException.h"
#include "platform/base/Log.h"
#include "platform/render/Image.h"

#include <cstdint>
#include <span>

namespace Ulvane {

ImageHandle ImageAssetLoader::Load(std::string_view location, Package& package) {
    auto asset = package.LoadAssetSync<Texture>(location);
    if (!asset.Success()) {
        Platform::Log::Warning("No picture \"{}\" in {}: {}", location, package.PackageName(), asset.Error());
    }
    // A new image already counts 1, and `Adopt` passes that count on; `Retain` here would leave
    // one that nobody gives back.
    return ImageHandle::Adopt(std::make_shared<Image>(std::make_unique<ImageAssetContent>(std::move(asset))));
}

Task<ImageHandle> ImageAssetLoader::LoadAsync(std::string location, Package* package) {
    auto asset = co_await package->LoadAssetAsyncTask<std::string>(location);
    // Taken out before the release, so the decode on another thread does not depend on the handle.
    auto bytes = asset.AssetObject();
    asset.Release();
    auto decoded = co_await ThreadUtils::StartNewTask([bytes = std::move(bytes)] {
        return Platform::Image::Decode(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));  // NOLINT: bytes as bytes
    });
    if (!decoded.image) {
        Platform::Log::Warning("The picture asset \"{}\" does not decode: {}", location, decoded.error);
        throw Platform::AssetException("\"" + location + "\" is not a picture: " + decoded.error);
    }
    co_return ImageHandle::Adopt(Image::FromPixels(std::move(decoded.image)));
}

}  // namespace Ulvane

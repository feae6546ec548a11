#include "ui/AssetImagePrivoder.h"

#include "ui/Image.h"

namespace Ulvane {

AssetImagePrivoder::AssetImagePrivoder(std::string location, std::shared_ptr<Image> placeholder, Package* package)
    : _location(std::move(location)),
      _package(&Image::GetPackage(package)),
      _key(Image::GetAssetKey(_location, _package)),
      _placeholder(std::move(placeholder)) {}

std::shared_ptr<Image> AssetImagePrivoder::CachedImage() const {
    return Image::GetCachedAssetImage(_location, _package);
}

Task<ImageHandle> AssetImagePrivoder::LoadAsync() const {
    return Image::LoadFromAssetAsync(_location, _package);
}

}  // namespace Ulvane

/*
 * Looks up or loads a picture through `Image`, both by the same stored address.
 */
#include "ui/UrlImageProvider.h"

#include "ui/Image.h"

namespace Ulvane {

std::shared_ptr<Image> UrlImageProvider::CachedImage() const {
    return Image::GetCachedImage(_url);
}

Task<ImageHandle> UrlImageProvider::LoadAsync() const {
    return Image::LoadAsync(_url);
}

}  // namespace Ulvane

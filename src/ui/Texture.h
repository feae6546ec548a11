#pragma once
#include "foundation/AssetReader.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ulvane {

namespace Platform {
class Image;
}

// A picture asset of a package: its decoded pixels, never null.
struct Texture {
    std::shared_ptr<const Platform::Image> pixels;
};

// Pictures as package assets: PNG or JPEG bytes within the decoder's size limits. Bytes that do
// not decode, or claim too large a size, throw `AssetException`, so the handle fails like a
// missing asset (the image layer logs it).
template <>
struct AssetReader<Texture> {
    static Texture Read(std::string_view address, const std::string& bytes);
};

}  // namespace Ulvane

/*
 * Decodes a package asset's bytes into shared pixels, and turns a failed decode into an
 * `AssetException` with the address and the decoder's reason, so a returned `Texture` always has
 * an image.
 */
#include "ui/Texture.h"

#include "platform/assets/AssetException.h"
#include "platform/render/Image.h"

#include <cstdint>
#include <span>

namespace Ulvane {

Texture AssetReader<Texture>::Read(std::string_view address, const std::string& bytes) {
    auto decoded = Platform::Image::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));  // NOLINT: bytes as bytes
    if (!decoded.image) {
        throw Platform::AssetException("\"" + std::string(address) + "\" is not a picture: " + decoded.error);
    }
    return Texture{.pixels = std::move(decoded.image)};
}

}  // namespace Ulvane

#include "ui/Texture.h"

#include "platform/assets/AssetException.h"
#include "platform/base/Log.h"
#include "platform/render/Image.h"

#include <cstdint>
#include <span>

namespace Ulvane {

Texture AssetReader<Texture>::Read(std::string_view address, const std::string& bytes) {
    auto decoded = Platform::Image::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));  // NOLINT: bytes as bytes
    if (!decoded.image) {
        Platform::Log::Warning("The picture asset \"{}\" does not decode: {}", address, decoded.error);
        throw Platform::AssetException(fmt::format("\"{}\" is not a picture: {}", address, decoded.error));
    }
    return Texture{.pixels = std::move(decoded.image)};
}

}  // namespace Ulvane

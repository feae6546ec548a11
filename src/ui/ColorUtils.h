#pragma once
#include "platform/render/Color.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ulvane {

// Colours from hexadecimal numbers and texts, and back.
class ColorUtils {
public:
    // 0xAARRGGBB; a number below 0x1000000 has no alpha byte and takes `alpha` instead.
    static constexpr Platform::Color Create(std::uint32_t hex, float alpha = 1) {
        return {static_cast<float>((hex >> 16) & 0xFF) / 255, static_cast<float>((hex >> 8) & 0xFF) / 255,
                static_cast<float>(hex & 0xFF) / 255,
                hex < 0x1000000 ? alpha : static_cast<float>((hex >> 24) & 0xFF) / 255};
    }
    // "#RRGGBB" or "#AARRGGBB" (the "#" optional) as the number above with alpha 1; text that
    // is not such a number gives a colour whose four components are 0.
    static Platform::Color Create(std::string_view hexString);
    // "#RRGGBB" when opaque, else "#AARRGGBB"; components are rounded to bytes.
    static std::string ToHexString(Platform::Color color);
};

}  // namespace Ulvane

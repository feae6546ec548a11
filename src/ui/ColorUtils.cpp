#include "ui/ColorUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Ulvane {
namespace {

unsigned Byte(float component) {
    return static_cast<unsigned>(std::lround(std::clamp(component, 0.0F, 1.0F) * 255));
}

}  // namespace

Platform::Color ColorUtils::Create(std::string_view hexString) {
    if (hexString.starts_with('#')) {
        hexString.remove_prefix(1);
    }
    std::uint32_t number = 0;
    const auto* end = hexString.data() + hexString.size();
    const auto [stop, error] = std::from_chars(hexString.data(), end, number, 16);
    if (hexString.empty() || error != std::errc{} || stop != end) {
        return {};
    }
    return Create(number, 1);
}

std::string ColorUtils::ToHexString(Platform::Color color) {
    if (Byte(color.a) == 255) {
        return fmt::format("#{:02X}{:02X}{:02X}", Byte(color.r), Byte(color.g), Byte(color.b));
    }
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", Byte(color.a), Byte(color.r), Byte(color.g), Byte(color.b));
}

}  // namespace Ulvane

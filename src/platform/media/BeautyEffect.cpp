/*
 * Applies the whole-picture beauty settings to camera frames. SetProperty checks a JSON request
 * and stores its values under the lock; Apply copies those values under the same lock and then
 * works on the pixels without it. For each pixel the steps run in a fixed order: smoothing or
 * sharpening, whitening, rosiness, brightness, and last the colour filter. Colours stay floating
 * point and unclamped between the steps, and Pack brings them back to bytes at the end, so
 * reordering the steps changes the picture.
 */
#include "platform/media/BeautyEffect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Ulvane::Platform {
namespace {

// Rows red, green, blue of a colour matrix; the last column is an offset in 0..255.
using ColourMatrix = std::array<std::array<float, 4>, 3>;

struct NamedFilter {
    const char* name;
    ColourMatrix matrix;
};

// "warm" turns a grey of 100 into red 1.10 * 100 + 12 = 122, green 106 and blue 82. The three
// equal rows of "mono" give grey, and their weights add up to 1, which keeps white white.
constexpr std::array<NamedFilter, 7> Filters = {{
    {"natural", {{{1.06f, -0.03f, -0.03f, 4}, {-0.02f, 1.04f, -0.02f, 2}, {-0.03f, -0.03f, 1.06f, 0}}}},
    {"warm", {{{1.10f, 0, 0, 12}, {0, 1.02f, 0, 4}, {0, 0, 0.82f, 0}}}},
    {"cool", {{{0.86f, 0, 0, 0}, {0, 1.0f, 0, 4}, {0, 0, 1.12f, 14}}}},
    {"mono", {{{0.30f, 0.59f, 0.11f, 0}, {0.30f, 0.59f, 0.11f, 0}, {0.30f, 0.59f, 0.11f, 0}}}},
    {"vintage", {{{0.39f, 0.77f, 0.19f, 0}, {0.35f, 0.69f, 0.17f, 0}, {0.27f, 0.53f, 0.13f, 0}}}},
    {"fresh", {{{0.95f, 0.05f, 0, 0}, {0, 1.06f, 0, 8}, {0, 0.04f, 1.04f, 12}}}},
    {"pink", {{{1.04f, 0, 0, 22}, {0, 0.96f, 0, 4}, {0, 0, 1.0f, 14}}}},
}};

const ColourMatrix* FindFilter(std::string_view name) {
    for (const auto& filter : Filters) {
        if (name == filter.name) {
            return &filter.matrix;
        }
    }
    return nullptr;
}

std::optional<nlohmann::json> Parse(std::string_view json) {
    auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

// Only JSON integers pass, so 5.0 is refused like a missing member. The range is tested in 64
// bits, before the narrowing to int.
std::optional<int> IntOf(const nlohmann::json& object, const char* member) {
    const auto found = object.find(member);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    const auto value = found->get<std::int64_t>();
    if (value < -100000 || value > 100000) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

inline int Red(std::uint32_t p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
inline int Green(std::uint32_t p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
inline int Blue(std::uint32_t p) {
    return static_cast<int>(p & 0xFF);
}
inline std::uint32_t Pack(float r, float g, float b) {
    // Clamping comes before rounding: 300 becomes 255.5 and is cut to 255, so a channel cannot
    // spill into the one above it. The result is always opaque, whatever alpha the source pixel
    // had.
    const auto clamp = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return 0xFF000000u | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

// A box blur of `radius` in both directions, from `source` into `target`, through `scratch`.
void BoxBlur(const std::vector<std::uint32_t>& source, int width, int height, int radius,
             std::vector<std::uint32_t>& target, std::vector<std::uint32_t>& scratch) {
    target.resize(source.size());
    scratch.resize(source.size());
    // Blurs one line with a running sum, so the cost per pixel does not grow with the radius. `in`
    // and `out` must be different buffers, because the pixel leaving the window is read after its
    // place in the output was written. `step` is 1 along a row and the picture's width down a
    // column.
    const auto pass = [radius](const std::uint32_t* in, std::uint32_t* out, int count, int step) {
        int sum[3] = {0, 0, 0};
        const auto at = [&](int i) { return in[static_cast<std::ptrdiff_t>(std::clamp(i, 0, count - 1)) * step]; };
        for (int i = -radius; i <= radius; ++i) {
            const auto p = at(i);
            sum[0] += Red(p);
            sum[1] += Green(p);
            sum[2] += Blue(p);
        }
        const int span = 2 * radius + 1;
        for (int i = 0; i < count; ++i) {
            out[static_cast<std::ptrdiff_t>(i) * step] =
                0xFF000000u | (static_cast<std::uint32_t>(sum[0] / span) << 16) |
                (static_cast<std::uint32_t>(sum[1] / span) << 8) | static_cast<std::uint32_t>(sum[2] / span);
            const auto gone = at(i - radius);
            const auto next = at(i + radius + 1);
            sum[0] += Red(next) - Red(gone);
            sum[1] += Green(next) - Green(gone);
            sum[2] += Blue(next) - Blue(gone);
        }
    };
    for (int y = 0; y < height; ++y) {
        const auto offset = static_cast<std::size_t>(y) * width;
        pass(source.data() + offset, scratch.data() + offset, width, 1);
    }
    for (int x = 0; x < width; ++x) {
        pass(scratch.data() + x, target.data() + x, height, width);
    }
}

}  // namespace

int BeautyEffect::SetProperty(std::string_view key, std::string_view json) {
    const auto parsed = Parse(json);
    if (!parsed) {
        return Refused;
    }
    std::lock_guard lock(_mutex);
    if (key == "htSetRenderEnable") {
        const auto found = parsed->find("enable");
        if (found == parsed->end() || !found->is_boolean()) {
            return Refused;
        }
        _values.enabled = found->get<bool>();
        return Ok;
    }
    if (key == "htSetBeauty" || key == "htSetReshape") {
        const auto type = IntOf(*parsed, "type");
        const auto value = IntOf(*parsed, "value");
        if (!type || !value) {
            return Refused;
        }
        auto& values = key == "htSetBeauty" ? _values.beauty : _values.reshape;
        values[*type] = std::clamp(*value, -100, 100);
        return Ok;
    }
    if (key == "htSetFilter") {
        const auto type = IntOf(*parsed, "type");
        const auto name = parsed->find("name");
        if (!type || name == parsed->end() || !name->is_string()) {
            return Refused;
        }
        const auto text = name->get<std::string>();
        // Unknown names are refused here, so the stored name is either empty or in the table, and
        // a null matrix in Apply means that no filter is set.
        if (!text.empty() && FindFilter(text) == nullptr) {
            return Refused;
        }
        _values.filter = text;
        return Ok;
    }
    if (key == "htReleaseBufferRenderer") {
        // This also turns rendering off and forgets the reshape items; the members of the JSON
        // object are not looked at.
        _values = {};
        return Ok;
    }
    return Refused;
}

bool BeautyEffect::RenderEnabled() const {
    std::lock_guard lock(_mutex);
    return _values.enabled;
}

int BeautyEffect::BeautyValue(int type) const {
    std::lock_guard lock(_mutex);
    const auto found = _values.beauty.find(type);
    return found == _values.beauty.end() ? 0 : found->second;
}

int BeautyEffect::ReshapeValue(int type) const {
    std::lock_guard lock(_mutex);
    const auto found = _values.reshape.find(type);
    return found == _values.reshape.end() ? 0 : found->second;
}

std::string BeautyEffect::FilterName() const {
    std::lock_guard lock(_mutex);
    return _values.filter;
}

void BeautyEffect::Apply(VideoFrame& frame) {
    Values values;
    {
        // The copy keeps setters from waiting for the pixel loop, and a change made during a frame
        // shows from the next one. `_blur` and `_row` are used outside the lock, so Apply must
        // stay on one thread.
        std::lock_guard lock(_mutex);
        if (!_values.enabled) {
            return;
        }
        values = _values;
    }
    if (frame.Empty()) {
        return;
    }
    const auto value = [&](int type) {
        const auto found = values.beauty.find(type);
        return found == values.beauty.end() ? 0.0f : static_cast<float>(found->second) / 100.0f;
    };
    // These four items count only from 0 up, though negative values are stored; brightness alone
    // works in both directions.
    const float whitening = std::max(0.0f, value(0));
    const float smoothing = std::max(0.0f, value(1));
    const float rosiness = std::max(0.0f, value(2));
    const float sharpness = std::max(0.0f, value(3));
    const float brightness = value(4);
    const auto* matrix = FindFilter(values.filter);

    const bool blurs = smoothing > 0 || sharpness > 0;
    if (blurs) {
        // Smoothing evens skin out with a wide blur; sharpening pushes away from a narrow one.
        const int radius = smoothing > 0 ? std::max(1, static_cast<int>(std::lround(1 + 4 * smoothing))) : 1;
        // The radius runs from 1 to 5: smoothing 0.5 gives 3, a window of 7 by 7 pixels. One blur
        // serves both effects, and smoothing wins when both are set, leaving sharpness without
        // effect.
        BoxBlur(frame.pixels, frame.width, frame.height, radius, _blur, _row);
    }
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const auto p = frame.pixels[i];
        float r = static_cast<float>(Red(p));
        float g = static_cast<float>(Green(p));
        float b = static_cast<float>(Blue(p));
        if (blurs) {
            const auto q = _blur[i];
            if (smoothing > 0) {
                // At full strength 15 percent of the original remains: 100 over a blurred 140
                // becomes 134.
                const float k = 0.85f * smoothing;
                r += (static_cast<float>(Red(q)) - r) * k;
                g += (static_cast<float>(Green(q)) - g) * k;
                b += (static_cast<float>(Blue(q)) - b) * k;
            } else {
                // The difference from the blur is added on top: at full strength 140 over a
                // blurred 100 becomes 200.
                const float k = 1.5f * sharpness;
                r += (r - static_cast<float>(Red(q))) * k;
                g += (g - static_cast<float>(Green(q))) * k;
                b += (b - static_cast<float>(Blue(q))) * k;
            }
        }
        if (whitening > 0) {
            const float k = 0.45f * whitening;
            r += (255 - r) * k;
            g += (255 - g) * k;
            b += (255 - b) * k;
        }
        if (rosiness > 0) {
            r += (255 - r) * 0.25f * rosiness;
            g *= 1 - 0.08f * rosiness;
        }
        if (brightness != 0) {
            r += 60 * brightness;
            g += 60 * brightness;
            b += 60 * brightness;
        }
        if (matrix != nullptr) {
            const auto& m = *matrix;
            // All three results are computed before any is assigned, since each row needs the old
            // red, green and blue.
            const float nr = m[0][0] * r + m[0][1] * g + m[0][2] * b + m[0][3];
            const float ng = m[1][0] * r + m[1][1] * g + m[1][2] * b + m[1][3];
            const float nb = m[2][0] * r + m[2][1] * g + m[2][2] * b + m[2][3];
            r = nr;
            g = ng;
            b = nb;
        }
        frame.pixels[i] = Pack(r, g, b);
    }
}

}  // namespace Ulvane::Platform

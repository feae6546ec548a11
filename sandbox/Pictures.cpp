#include "sandbox/Pictures.h"

#include <zlib.h>

#include <cmath>
#include <vector>

namespace Ulvane::Sandbox {
namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

Rgba FromColour(std::uint32_t colour, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
            static_cast<std::uint8_t>(colour), alpha};
}

class Canvas {
public:
    explicit Canvas(int size) : _size(size), _pixels(static_cast<std::size_t>(size * size)) {}

    // Fills where the signed distance `distance` (pixels, negative inside) is below zero,
    // smoothed over one pixel.
    template <typename Distance>
    void Fill(Rgba colour, Distance distance) {
        for (int y = 0; y < _size; ++y) {
            for (int x = 0; x < _size; ++x) {
                const double d = distance(x + 0.5, y + 0.5);
                const double coverage = std::clamp(0.5 - d, 0.0, 1.0);
                if (coverage > 0) {
                    Blend(_pixels[static_cast<std::size_t>(y * _size + x)], colour, coverage);
                }
            }
        }
    }

    std::string Png() const {
        std::string raw;
        for (int y = 0; y < _size; ++y) {
            raw += '\0';  // no filter
            for (int x = 0; x < _size; ++x) {
                const auto& p = _pixels[static_cast<std::size_t>(y * _size + x)];
                raw += static_cast<char>(p.r);
                raw += static_cast<char>(p.g);
                raw += static_cast<char>(p.b);
                raw += static_cast<char>(p.a);
            }
        }
        uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
        std::string packed(packedSize, '\0');
        compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
        packed.resize(packedSize);

        std::string header;
        AppendNumber(header, static_cast<std::uint32_t>(_size));
        AppendNumber(header, static_cast<std::uint32_t>(_size));
        header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace

        std::string png("\x89PNG\r\n\x1a\n", 8);
        AppendChunk(png, "IHDR", header);
        AppendChunk(png, "IDAT", packed);
        AppendChunk(png, "IEND", "");
        return png;
    }

private:
    // Straight-alpha "over", so that smoothed edges on a transparent ground keep their colour.
    static void Blend(Rgba& under, Rgba over, double coverage) {
        const double a = over.a / 255.0 * coverage;
        const double b = under.a / 255.0 * (1 - a);
        const double out = a + b;
        const auto mix = [&](std::uint8_t to, std::uint8_t from) {
            return static_cast<std::uint8_t>(std::lround((from * a + to * b) / out));
        };
        under = {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b),
                 static_cast<std::uint8_t>(std::lround(255 * out))};
    }

    static void AppendNumber(std::string& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out += static_cast<char>((value >> shift) & 0xff);
        }
    }

    static void AppendChunk(std::string& out, const char* type, const std::string& data) {
        AppendNumber(out, static_cast<std::uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        out += body;
        AppendNumber(out, static_cast<std::uint32_t>(
                              crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    }

    int _size;
    std::vector<Rgba> _pixels;
};

// Signed distance from a circle's edge, in pixels (negative inside).
auto Circle(double cx, double cy, double radius) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - radius; };
}

auto RoundedSquare(double size, double radius) {
    return [=](double x, double y) {
        const double half = size / 2;
        const double qx = std::abs(x - half) - (half - radius);
        const double qy = std::abs(y - half) - (half - radius);
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
    };
}

std::string Portrait(std::uint32_t colour) {
    Canvas canvas(128);
    const auto disc = Circle(64, 64, 64);
    canvas.Fill(FromColour(colour), disc);
    const Rgba light = FromColour(0xFFF4E8, 235);
    // Shoulders, cut by the disc so the figure stays inside the round picture.
    const auto shoulders = Circle(64, 132, 44);
    canvas.Fill(light, [&](double x, double y) { return std::max(shoulders(x, y), disc(x, y)); });
    canvas.Fill(light, Circle(64, 52, 24));
    return canvas.Png();
}

std::string Cover(std::uint32_t colour) {
    Canvas canvas(256);
    const auto square = RoundedSquare(256, 32);
    canvas.Fill(FromColour(0x2A1B2E), square);
    canvas.Fill(FromColour(colour, 200), [&](double x, double y) {
        // A cone of light from the top, cut by the square.
        const double spread = (y + 20) * 0.45;
        return std::max(std::abs(x - 128) - spread, square(x, y));
    });
    canvas.Fill(FromColour(0xFFE7B0), Circle(128, 176, 34));
    return canvas.Png();
}

}  // namespace

void Pictures::AddPortrait(const std::string& name, std::uint32_t colour) {
    std::lock_guard lock(_mutex);
    _pictures[name] = {true, colour, ""};
}

void Pictures::AddCover(const std::string& name, std::uint32_t colour) {
    std::lock_guard lock(_mutex);
    _pictures[name] = {false, colour, ""};
}

std::optional<std::string> Pictures::Find(std::string_view name) {
    std::lock_guard lock(_mutex);
    const auto found = _pictures.find(name);
    if (found == _pictures.end()) {
        return std::nullopt;
    }
    auto& picture = found->second;
    if (picture.png.empty()) {
        picture.png = picture.portrait ? Portrait(picture.colour) : Cover(picture.colour);
    }
    return picture.png;
}

}  // namespace Ulvane::Sandbox

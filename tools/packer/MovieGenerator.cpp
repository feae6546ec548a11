/*
 * Turns movie descriptions into finished SVGA files. Generate renders the pictures of a movie
 * first and keeps their pixel sizes, because the sprites made next need them to place a picture by
 * its centre. Key-framed and burst sprites both work out a Pose for a frame and pass it through
 * FrameOf, so a sprite has one entry for each frame of the movie, with alpha 0 where it is hidden.
 * No state outlives a call, and the first broken movie ends the run with an exception.
 */
#include "MovieGenerator.h"

#include "PackError.h"
#include "ReadFile.h"
#include "SvgRenderer.h"

#include "platform/render/MovieWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Ulvane::Packer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Platform::MovieFrame;
using Platform::MovieSprite;
using Platform::MovieTransform;

// A sprite's place in one frame: its centre, scale, turn (degrees, clockwise) and alpha.
struct Pose {
    // These defaults are also what a first key takes for the values it leaves out.
    float x = 0;
    float y = 0;
    float scale = 1;
    float rotation = 0;
    float alpha = 1;
};

// Rotation is mixed as a plain number, not by the shortest way round: from 350 to 10, the halfway
// value is 180. To turn on past a full circle, a key gives 370.
Pose Mix(const Pose& from, const Pose& to, float t) {
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(from.x, to.x), mix(from.y, to.y), mix(from.scale, to.scale), mix(from.rotation, to.rotation),
            mix(from.alpha, to.alpha)};
}

// The frame of a picture of `width` × `height` pixels with its centre at the pose.
MovieFrame FrameOf(const Pose& pose, int width, int height) {
    // With y pointing down, a positive angle turns the picture clockwise.
    const float radians = pose.rotation * std::numbers::pi_v<float> / 180;
    const float cos = std::cos(radians) * pose.scale;
    const float sin = std::sin(radians) * pose.scale;
    // Maps picture pixel (x, y) to (cos·x − sin·y + tx, sin·x + cos·y + ty), y down.
    const float hx = width / 2.0F;
    const float hy = height / 2.0F;
    // The shift puts the turned picture's centre on the pose. A 100 by 50 picture at (200, 300),
    // scale 1, turned by 90 degrees has cos 0 and sin 1, so tx = 200 + 25 = 225 and ty = 300 - 50
    // = 250; its centre (50, 25) then maps to (200, 300).
    return {.alpha = std::clamp(pose.alpha, 0.0F, 1.0F),
            .transform = MovieTransform{.a = cos,
                                        .b = sin,
                                        .c = -sin,
                                        .d = cos,
                                        .tx = pose.x - (cos * hx - sin * hy),
                                        .ty = pose.y - (sin * hx + cos * hy)}};
}

Pose PoseOf(const Json& key, const Pose& previous) {
    return {key.value("x", previous.x), key.value("y", previous.y), key.value("scale", previous.scale),
            key.value("rotation", previous.rotation), key.value("alpha", previous.alpha)};
}

// Key frames: {"frame": n, "x", "y", "scale", "rotation", "alpha"}, each value carried over
// from the key before when left out; before the first key and after the last the sprite
// holds still. A sprite with "from" and "to" is shown only in those frames.
MovieSprite KeySprite(const Json& spec, int frames, int width, int height, const std::string& where) {
    // Keys are used in the order listed, so they have to be listed by rising frame for the search
    // below to find the right pair.
    std::vector<std::pair<int, Pose>> keys;
    Pose pose;
    for (const auto& key : spec.at("keys")) {
        // `pose` runs on from key to key: after {"frame": 0, "x": 10}, the key {"frame": 20, "y":
        // 5} stands at (10, 5).
        pose = PoseOf(key, pose);
        keys.emplace_back(key.at("frame").get<int>(), pose);
    }
    // Checked before the frame loop, which takes the front and back of the list.
    if (keys.empty()) {
        throw PackError(where + ": a sprite needs at least one key");
    }
    const int from = spec.value("from", 0);
    const int to = spec.value("to", frames - 1);
    MovieSprite sprite{.imageKey = spec.at("image").get<std::string>()};
    for (int frame = 0; frame < frames; ++frame) {
        std::size_t next = 0;
        // `next` ends on the first key later than this frame. With keys at 0, 10 and 30, frame 15
        // gives next = 2 and mixes keys 1 and 2 at 5 / 20 = 0.25.
        while (next < keys.size() && keys[next].first <= frame) {
            ++next;
        }
        Pose at;
        if (next == 0) {
            at = keys.front().second;
        } else if (next == keys.size()) {
            at = keys.back().second;
        } else {
            const auto& [f0, p0] = keys[next - 1];
            const auto& [f1, p1] = keys[next];
            // The divisor is above zero, because f0 <= frame < f1 here. Two keys on one frame
            // therefore make a jump: the one listed later takes over at that frame.
            at = Mix(p0, p1, static_cast<float>(frame - f0) / static_cast<float>(f1 - f0));
        }
        if (frame < from || frame > to) {
            // Only the alpha changes; the frame is still added, so that the list keeps the movie's
            // length.
            at.alpha = 0;
        }
        sprite.frames.push_back(FrameOf(at, width, height));
    }
    return sprite;
}

// A burst: {"image", "count", "x", "y", "distance", "from", "to", "spin", "scale"}: `count`
// copies fly out evenly around the centre from frame `from` to `to`, turning and fading.
std::vector<MovieSprite> Burst(const Json& spec, int frames, int width, int height) {
    const int count = spec.at("count").get<int>();
    const int from = spec.value("from", 0);
    const int to = spec.value("to", frames - 1);
    const float x = spec.at("x").get<float>();
    const float y = spec.at("y").get<float>();
    const float distance = spec.at("distance").get<float>();
    const float spin = spec.value("spin", 360.0F);
    const float scale = spec.value("scale", 1.0F);
    std::vector<MovieSprite> sprites;
    for (int i = 0; i < count; ++i) {
        // Even angles with a fixed jitter and reach taken from a hash of the index, so the
        // burst looks scattered, neither a ring nor a spiral, and packs the same every time.
        const auto hash = [i](std::uint32_t salt) {
            // Unsigned arithmetic wraps by definition, so the result is the same on every machine;
            // it comes out in thousandths, from 0 to 0.999.
            std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761U ^ salt;
            h ^= h >> 15;
            h *= 2246822519U;
            h ^= h >> 13;
            return static_cast<float>(h % 1000) / 1000.0F;
        };
        // A copy stays in the first 80% of its own slice of the circle: of 8 copies, each with 45
        // degrees, copy 2 lands between 90 and 126 degrees.
        const float angle =
            (static_cast<float>(i) + 0.8F * hash(0x9E37U)) * 2 * std::numbers::pi_v<float> / static_cast<float>(count);
        // Between 35% and just under 100% of the distance.
        const float reach = distance * (0.35F + 0.65F * hash(0x7F4AU));
        MovieSprite sprite{.imageKey = spec.at("image").get<std::string>()};
        for (int frame = 0; frame < frames; ++frame) {
            // Progress through the burst: from 10 to 30, frame 20 gives 0.5. The lower bound of 1
            // avoids a division by zero when `from` equals `to`.
            const float t =
                std::clamp(static_cast<float>(frame - from) / static_cast<float>(std::max(1, to - from)), 0.0F, 1.0F);
            // Fast at first, then slowing: halfway through the time, a copy has covered 0.75 of
            // its reach.
            const float eased = 1 - (1 - t) * (1 - t);
            // Sizes start between 0.6 and just under 1.2 times `scale` and shrink to 60% of that
            // by the end. Alpha holds at 1 until t = 0.6 and then falls to 0, so t = 0.8 gives
            // 0.5.
            Pose pose{.x = x + std::cos(angle) * reach * eased,
                      .y = y + std::sin(angle) * reach * eased + 120 * t * t,  // a little gravity
                      .scale = scale * (0.6F + 0.6F * std::fmod(static_cast<float>(i) * 0.37F, 1.0F)) * (1 - 0.4F * t),
                      .rotation = spin * t + static_cast<float>(i) * 17,
                      .alpha = frame < from || frame > to ? 0 : std::min(1.0F, 2.5F * (1 - t))};
            sprite.frames.push_back(FrameOf(pose, width, height));
        }
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

}  // namespace

std::vector<GeneratedEntry> MovieGenerator::Generate(const fs::path& folder) {
    const fs::path file = folder / "movies.json";
    // Parsed without exceptions: bad JSON comes back as discarded, and `contains` is false for
    // anything but an object, so one message covers these cases.
    const auto description = Json::parse(ReadFile(file), nullptr, false);
    if (description.is_discarded() || !description.contains("movies")) {
        throw PackError(fmt::format("{}: malformed movie descriptions", file.string()));
    }
    std::vector<GeneratedEntry> entries;
    for (const auto& spec : description.at("movies")) {
        const std::string name = spec.value("name", "");
        const std::string where = fmt::format("{}: movie '{}'", file.string(), name);
        // JSON exceptions for an absent or mistyped member do not say which movie is at fault, so
        // they are wrapped with `where` below. A PackError passes through as it is.
        try {
            const int frames = spec.at("frames").get<int>();
            Platform::MovieEntity movie{.version = "2.0",
                                        .params = Platform::MovieParams{.viewBoxWidth = spec.at("width").get<float>(),
                                                                        .viewBoxHeight = spec.at("height").get<float>(),
                                                                        .fps = spec.at("fps").get<int>(),
                                                                        .frames = frames}};
            std::map<std::string, std::pair<int, int>> sizes;
            for (const auto& [key, picture] : spec.at("images").items()) {
                const auto svg = picture.at("file").get<std::string>();
                // The size kept is that of the rendered picture, after "scale", and a sprite's
                // transform works on those pixels. Raising the scale alone therefore makes the
                // picture larger in the movie unless its sprites shrink it.
                auto rendered = SvgRenderer::Render(ReadFile(folder / svg), picture.value("scale", 1.0), svg);
                sizes[key] = {rendered.width, rendered.height};
                movie.images[key] = {rendered.png.begin(), rendered.png.end()};
            }
            for (const auto& sprite : spec.at("sprites")) {
                const auto image = sprite.at("image").get<std::string>();
                const auto size = sizes.find(image);
                if (size == sizes.end()) {
                    throw PackError(
                        fmt::format("{}: a sprite names the picture '{}', which it does not list", where, image));
                }
                const auto [width, height] = size->second;
                // The presence of "count" decides the kind, so a sprite that has both "count" and
                // "keys" becomes a burst.
                if (sprite.contains("count")) {
                    for (auto& made : Burst(sprite, frames, width, height)) {
                        movie.sprites.push_back(std::move(made));
                    }
                } else {
                    movie.sprites.push_back(KeySprite(sprite, frames, width, height, where));
                }
            }
            const auto bytes = Platform::MovieWriter::Write(movie);
            entries.push_back({.package = "SvgaPackage",
                               .address = "Svga_" + name,
                               .tags = {"Svga"},
                               .extension = ".svga",
                               .bytes = std::string(bytes.begin(), bytes.end())});
        } catch (const Json::exception& error) {
            throw PackError(fmt::format("{}: {}", where, error.what()));
        }
    }
    return entries;
}

}  // namespace Ulvane::Packer

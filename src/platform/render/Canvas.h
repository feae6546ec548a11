#pragma once
#include "platform/render/Color.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Ulvane::Platform {

class Image;

// A 2D drawing surface of premultiplied 32-bit pixels (the format of `Image`), with a stack of
// states: transform, clip and opacity groups. Coordinates are user units, pixels until
// `Scale` maps layout units onto them. Main thread only; the owner destroys it.
class Canvas {
public:
    // A transparent surface of `width`×`height` pixels (each at least 1). A size the library
    // cannot hold (over 32767 on a side, or out of memory) logs an error and gives 1×1.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Every pixel set to `color`, ignoring clip and transform.
    void Clear(Color color);

    // The pixels of `area` (in pixels, whole ones) set to `color`, ignoring clip and transform.
    void ClearArea(const Rect& area, Color color);

    // `Save` pushes transform and clip; `Restore` pops them. Calls must pair.
    void Save();
    void Restore();
    void Translate(float x, float y);
    void Scale(float x, float y);
    // Narrows the clip to the rounded rectangle until the matching `Restore`.
    void ClipRoundedRect(const Rect& rect, const CornerRadii& radii = {});

    // Everything drawn between the two is composited at once with `opacity` (0 to 1), so
    // overlapping children do not show through each other. Calls must pair; they also save
    // and restore like `Save`/`Restore`.
    void BeginOpacity(float opacity);
    void EndOpacity();

    // Rounded corners are rasterised once for each size and sub-pixel position and kept
    // (see CoverageMaskCache), where the clip does not cut through them.
    void FillRoundedRect(const Rect& rect, const CornerRadii& radii, Color color);
    // A line of `lineWidth` centred on the outline of the rounded rectangle.
    void StrokeRoundedRect(const Rect& rect, const CornerRadii& radii, float lineWidth, Color color);
    // A border inside `rect`: the band between the outline and the outline inset by `widths`,
    // whose corners follow the radii shrunk by the adjoining widths.
    void DrawBorder(const Rect& rect, const CornerRadii& radii, const EdgeWidths& widths, Color color);
    // `image` placed by `fit` in `box` and clipped to it, its corners rounded by `radii`, each
    // component multiplied by `tint` (white leaves it as it is). Scaled smoothly; the scaled
    // copy is kept for the next draw of the same picture at the same size (see
    // ScaledImageCache), so moving it costs no resample.
    void DrawImage(const Image& image, const Rect& box, ImageFit fit = ImageFit::Fill, Color tint = {1, 1, 1, 1},
                   const CornerRadii& radii = {});

    // `image` with its pixel (x, y) placed at (a·x + c·y + tx, b·x + d·y + ty) in user units,
    // at `alpha` (0 to 1), sampled bilinearly. A matrix that is not finite or flattens the
    // picture to a line draws nothing.
    void DrawImageTransformed(const Image& image, float a, float b, float c, float d, float tx, float ty, float alpha);
    // False makes every draw resample its picture and rasterise its rounded outline afresh,
    // keeping no copies (see ScaledImageCache and CoverageMaskCache); for comparing against.
    void KeepCopies(bool keep);

    // Another canvas composited over this one, its top left at (x, y), one source pixel to a
    // user unit; honours the current transform, clip and opacity.
    void DrawCanvas(const Canvas& source, float x, float y);

    // The pixels as drawn, in `Image`'s format, row after row without padding.
    std::span<const std::uint32_t> Pixels() const;
    // One pixel, straight alpha; transparent outside the surface.
    Color PixelAt(int x, int y) const;
    // Writes the pixels as a PNG file; false (and an error log) when it cannot.
    bool WritePng(const std::filesystem::path& path) const;
    // The pixels as PNG bytes; empty (and logged) when encoding fails.
    std::vector<std::uint8_t> EncodePng() const;

private:
    friend class TextLayout;
    // The drawing context of the wrapped library, for the text drawer in this folder.
    void* Context() const;

    struct State;
    int _width;
    int _height;
    std::unique_ptr<State> _state;
    bool _keepCopies = true;
};

}  // namespace Ulvane::Platform

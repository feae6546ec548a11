#pragma once
#include "platform/render/Geometry.h"
#include "platform/render/TextLayout.h"
#include "platform/toolkit/Style.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Ulvane::Platform {

class Canvas;
class Element;
class Image;
class Panel;
struct Style;

// Draws a panel's element tree onto a canvas, `scale` pixels to a layout unit, in tree order:
// per element its background colour, background picture (fit and tint), border, text, then
// its children, clipped to its padding box (with radii) under `overflow: hidden`, composited
// as one group under an opacity below 1, and moved by translate and scale about the centre as
// `Panel::Pick` expects. `display: none` hides a subtree; `visibility: hidden` hides only the
// elements that inherit it. Elements wholly outside the clip are not drawn. Main thread only.
class Painter {
public:
    // The picture named by a `background-image`, or null while there is none (nothing is
    // drawn and the name is logged once). Called during painting; it must not change the tree.
    using ImageSource = std::function<std::shared_ptr<const Image>(std::string_view name)>;

    struct Stats {
        std::uint64_t paints = 0;           // repaints of the retained canvas
        std::uint64_t paintedElements = 0;  // elements whose own box was drawn, over all paints
        std::uint64_t shapedTexts = 0;      // texts shaped anew; unchanged texts reuse their shaping
        std::uint64_t scaledPictures = 0;   // pictures scaled anew to their size on the canvas
        std::uint64_t partialPaints = 0;    // repaints of changed areas only, within `paints`
    };

    // `scale` is pixels per layout unit (2 for 750 pixels from 375 units).
    explicit Painter(float scale, ImageSource images = {});
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    float Scale() const { return _scale; }

    // Updates `panel` and repaints the retained canvas (the panel's size times the scale,
    // rounded up) only when the panel changed since the last paint, another panel is painted,
    // the size changed or `Invalidate` was called. True when it repainted. When only some
    // elements changed, only the canvas pixels that they covered or cover now are repainted;
    // the result is a whole repaint's, but for the rounding of antialiased edges that cross
    // the border of such an area.
    bool Paint(Panel& panel);
    // The canvas areas (whole pixels) that the last `Paint` that returned true repainted.
    const std::vector<Rect>& Damage() const { return _damage; }
    // The retained canvas as of the last paint; 1×1 and transparent before the first. Owned here.
    const Canvas& Target() const { return *_target; }
    // The next `Paint` repaints even if the panel did not change (a picture has arrived).
    void Invalidate() { _invalid = true; }

    // Draws the tree under `root`, laid out and styled, onto `canvas` now, starting from its
    // identity transform; its position is the root's own layout rectangle.
    void Draw(const Element& root, Canvas& canvas);

    const Stats& Statistics() const { return _stats; }

private:
    struct Frame;
    struct ShapedText {
        std::string text;
        TextStyle style;
        TextMarkup markup = TextMarkup::Plain;
        std::unique_ptr<TextLayout> layout;
        std::uint64_t used = 0;
    };

    struct ScaledPicture {
        std::weak_ptr<const Image> source;
        std::shared_ptr<const Image> scaled;
        std::uint64_t used = 0;
    };
    struct PictureKey {
        const Image* source;
        int width, height;
        bool operator==(const PictureKey&) const = default;
    };
    struct PictureHash {
        std::size_t operator()(const PictureKey& key) const;
    };

    // What one element drew at the last paint, in canvas pixels, to find what changed.
    struct Painted {
        std::uint64_t serial = 0;
        Rect box;     // the border box as transformed
        Rect extent;  // what its own drawing may touch (text overflow included), within the clip
        Rect clip;
        float opacity = 1;  // with its ancestors' groups
        bool shown = false;
    };
    using PaintedMap = std::unordered_map<const Element*, Painted>;
    struct PlacedText {
        const TextLayout* layout = nullptr;
        float x = 0, y = 0;  // the text box's top left in the element's units
        float width = 0;     // the room it was set in
    };

    // Walks the tree as `DrawElement` does, recording every element it reaches.
    void Survey(const Element& element, const Frame& outer, float opacity, PaintedMap& into);
    void DrawArea(const Element& root, Canvas& canvas, const Rect& area);
    void DrawElement(const Element& element, Canvas& canvas, const Frame& outer);
    void DrawOwn(const Element& element, Canvas& canvas, const Rect& box, const Frame& frame);
    void DrawPicture(const Element& element, Canvas& canvas, const Rect& box, const Frame& frame);
    void DrawText(const Element& element, Canvas& canvas, const Rect& box);
    PlacedText PlaceText(const Element& element, const Rect& box);
    std::shared_ptr<const Image> Picture(const std::string& name);

    float _scale;
    ImageSource _images;
    std::unique_ptr<Canvas> _target;
    const Panel* _panel = nullptr;
    std::uint64_t _panelUpdates = 0;
    bool _invalid = true;
    std::uint64_t _generation = 0;
    std::unordered_map<const Element*, ShapedText> _texts;
    // Pictures drawn much smaller than they are, kept at their size on the canvas: smooth
    // downscaling is the dearest part of a frame, and a list shows the same sizes frame after frame.
    std::unordered_map<PictureKey, ScaledPicture, PictureHash> _scaled;
    std::unordered_set<std::string> _missing;
    // Elements whose picture was not there when last drawn: redrawn at every paint until it is.
    std::unordered_set<const Element*> _waitingPictures;
    PaintedMap _painted;
    std::vector<Rect> _damage;
    Stats _stats;
};

}  // namespace Ulvane::Platform

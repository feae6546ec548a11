#include "platform/toolkit/Painter.h"

#include "platform/base/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace Ulvane::Platform {

namespace {

// Lines wrap a little past the laid-out width, so that text measured at its natural width
// never loses its last word to rounding.
constexpr float kWrapTolerance = 0.01F;
// Pictures shrunk further than this are drawn from a copy scaled once to their size on the canvas.
constexpr float kPrescaleBelow = 0.75F;

float Resolve(const Length& length, float reference) {
    return length.Resolve(reference).value_or(0);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(right - left, 0.0F), std::max(bottom - top, 0.0F)};
}

bool IsEmpty(const Rect& r) {
    return !(r.width > 0) || !(r.height > 0);
}

Rect Union(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

// Antialiased edges and glyph ink reach a little past the boxes, in canvas pixels.
constexpr float kInkMargin = 3;
// Changed areas nearer than this many pixels are repainted as one.
constexpr float kMergeGap = 16;
// Past this share of the canvas one whole repaint is cheaper than area after area.
constexpr float kWholeShare = 0.6F;
// More separate areas than this are repainted as their bounding box.
constexpr std::size_t kMaxAreas = 12;

// `r` grown to whole pixels and kept on the canvas.
Rect PixelArea(const Rect& r, float width, float height) {
    const float left = std::max(std::floor(r.x), 0.0F), top = std::max(std::floor(r.y), 0.0F);
    const float right = std::min(std::ceil(r.x + r.width), width), bottom = std::min(std::ceil(r.y + r.height), height);
    return {left, top, std::max(right - left, 0.0F), std::max(bottom - top, 0.0F)};
}

bool Near(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width + kMergeGap && b.x < a.x + a.width + kMergeGap && a.y < b.y + b.height + kMergeGap &&
           b.y < a.y + a.height + kMergeGap;
}

// Whole-pixel areas on a canvas of `width`×`height` that cover `areas`, merged where they
// meet or nearly do; the whole canvas when that is cheaper.
std::vector<Rect> MergeAreas(std::vector<Rect> areas, float width, float height) {
    std::vector<Rect> merged;
    for (const Rect& area : areas) {
        Rect pixels = PixelArea(area, width, height);
        if (IsEmpty(pixels)) {
            continue;
        }
        // A grown area may now meet others that were apart.
        for (bool grew = true; grew;) {
            grew = false;
            for (auto other = merged.begin(); other != merged.end(); ++other) {
                if (Near(*other, pixels)) {
                    pixels = Union(*other, pixels);
                    merged.erase(other);
                    grew = true;
                    break;
                }
            }
        }
        merged.push_back(pixels);
    }
    float covered = 0;
    Rect bounds = merged.empty() ? Rect{} : merged.front();
    for (const Rect& area : merged) {
        covered += area.width * area.height;
        bounds = Union(bounds, area);
    }
    if (covered > kWholeShare * width * height) {
        return {{0, 0, width, height}};
    }
    if (merged.size() > kMaxAreas) {
        return {bounds};
    }
    return merged;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

CornerRadii RadiiOf(const Style& s) {
    return {s.borderTopLeftRadius, s.borderTopRightRadius, s.borderBottomRightRadius, s.borderBottomLeftRadius};
}

EdgeWidths BordersOf(const Style& s) {
    const auto positive = [](float value) { return std::max(value, 0.0F); };
    return {positive(s.borderLeftWidth), positive(s.borderTopWidth), positive(s.borderRightWidth),
            positive(s.borderBottomWidth)};
}

// The padding box, which children are clipped to, in the element's own units.
Rect PaddingBox(const Style& s, const Rect& r) {
    const EdgeWidths w = BordersOf(s);
    return {w.left, w.top, std::max(r.width - w.left - w.right, 0.0F), std::max(r.height - w.top - w.bottom, 0.0F)};
}

// Text in a flex container sits like a single item: its block is aligned by justify-content
// along the main axis and align-items across it. Along x this becomes the text alignment.
float Place(float room, float used, bool centre, bool end) {
    const float free = std::max(room - used, 0.0F);
    return centre ? free / 2 : end ? free : 0;
}

// Large rounded areas are filled as a plain rectangle between two rounded bands, split on
// whole canvas pixels so that no seam shows: the rectangle takes the fast path, and only the
// bands go through the costly curve rasteriser.
void FillRounded(Canvas& canvas, const Rect& box, const CornerRadii& radii, Color color, float scaleY, float offsetY,
                 float deviceArea) {
    constexpr float kLargeArea = 128 * 128;
    const float top = std::max(radii.topLeft, radii.topRight), bottom = std::max(radii.bottomLeft, radii.bottomRight);
    if (radii.IsZero() || deviceArea < kLargeArea || scaleY <= 0) {
        canvas.FillRoundedRect(box, radii, color);
        return;
    }
    const float splitTop = (std::ceil((box.y + top) * scaleY + offsetY) - offsetY) / scaleY;
    const float splitBottom = (std::floor((box.y + box.height - bottom) * scaleY + offsetY) - offsetY) / scaleY;
    if (splitTop >= splitBottom) {
        canvas.FillRoundedRect(box, radii, color);
        return;
    }
    canvas.FillRoundedRect({box.x, box.y, box.width, splitTop - box.y}, {radii.topLeft, radii.topRight, 0, 0}, color);
    canvas.FillRoundedRect({box.x, splitTop, box.width, splitBottom - splitTop}, {}, color);
    canvas.FillRoundedRect({box.x, splitBottom, box.width, box.y + box.height - splitBottom},
                           {0, 0, radii.bottomRight, radii.bottomLeft}, color);
}

}  // namespace

// Where the current element's units land on the canvas (x' = scale·x + offset, no rotation)
// and the clip so far, both in canvas pixels, for skipping what cannot show.
//
// A rounded clip is costly for everything drawn under it, so an `overflow: hidden` box with
// radii clips its subtree to its rectangle only and leaves the rounding pending: just the
// elements that reach into one of its corners are drawn under the rounded clip.
struct Painter::Frame {
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    Rect clip;
    bool rounded = false;
    Rect roundedBox;           // canvas pixels
    CornerRadii roundedRadii;  // canvas pixels

    // A rectangle in canvas pixels in the current element's units.
    Rect Unmap(const Rect& r) const {
        const float x0 = (r.x - offsetX) / scaleX, x1 = (r.x + r.width - offsetX) / scaleX;
        const float y0 = (r.y - offsetY) / scaleY, y1 = (r.y + r.height - offsetY) / scaleY;
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }
    bool ReachesCorner(const Rect& device) const {
        const Rect& b = roundedBox;
        const CornerRadii& c = roundedRadii;
        const Rect corners[4] = {
            {b.x, b.y, c.topLeft, c.topLeft},
            {b.x + b.width - c.topRight, b.y, c.topRight, c.topRight},
            {b.x + b.width - c.bottomRight, b.y + b.height - c.bottomRight, c.bottomRight, c.bottomRight},
            {b.x, b.y + b.height - c.bottomLeft, c.bottomLeft, c.bottomLeft}};
        return std::any_of(std::begin(corners), std::end(corners),
                           [&](const Rect& corner) { return corner.width > 0 && Overlaps(corner, device); });
    }
    // The pending rounded clip, applied to `canvas` in the current element's units.
    void ClipRounded(Canvas& canvas) const {
        const float unit = std::abs(scaleX);
        const CornerRadii& c = roundedRadii;
        canvas.ClipRoundedRect(Unmap(roundedBox),
                               {c.topLeft / unit, c.topRight / unit, c.bottomRight / unit, c.bottomLeft / unit});
    }

    Rect Map(const Rect& r) const {
        const float x0 = r.x * scaleX + offsetX, x1 = (r.x + r.width) * scaleX + offsetX;
        const float y0 = r.y * scaleY + offsetY, y1 = (r.y + r.height) * scaleY + offsetY;
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }
    void Translate(float x, float y) {
        offsetX += x * scaleX;
        offsetY += y * scaleY;
    }
    void Scale(float x, float y) {
        scaleX *= x;
        scaleY *= y;
    }
    // Into an element's own units: its position, translate, then scale about its centre.
    void Enter(const Style& s, const Rect& r) {
        Translate(r.x + Resolve(s.translateX, r.width), r.y + Resolve(s.translateY, r.height));
        if (s.scaleX != 1 || s.scaleY != 1) {
            Translate(r.width / 2, r.height / 2);
            Scale(s.scaleX, s.scaleY);
            Translate(-r.width / 2, -r.height / 2);
        }
    }
};

Painter::Painter(float scale, ImageSource images)
    : _scale(scale > 0 ? scale : 1), _images(std::move(images)), _target(std::make_unique<Canvas>(1, 1)) {}

Painter::~Painter() = default;

bool Painter::Paint(Panel& panel) {
    panel.Update();
    // Every update that found a change is counted, including those run by pointer input
    // between two paints, so the count says whether the tree changed since the last paint.
    const std::uint64_t updates = panel.Statistics().updates;
    const Rect& size = panel.Root().LayoutRect();
    const int width = std::max(1, static_cast<int>(std::ceil(size.width * _scale - 0.001F)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.height * _scale - 0.001F)));
    const bool resized = width != _target->Width() || height != _target->Height();
    const bool same = !_invalid && !resized && &panel == _panel;
    if (same && updates == _panelUpdates && _waitingPictures.empty()) {
        return false;
    }
    _panelUpdates = updates;
    const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    Frame frame{.clip = whole};
    frame.Scale(_scale, _scale);
    PaintedMap now;
    now.reserve(_painted.size());
    Survey(panel.Root(), frame, 1, now);
    if (!same) {
        if (resized) {
            _target = std::make_unique<Canvas>(width, height);
        } else {
            _target->Clear({});
        }
        _panel = &panel;
        _invalid = false;
        _waitingPictures.clear();
        _painted = std::move(now);
        ++_stats.paints;
        Draw(panel.Root(), *_target);
        _damage = {whole};
        return true;
    }
    // What changed is repainted where it was and where it is now; what went, where it was.
    std::vector<Rect> areas;
    for (const auto& [element, painted] : now) {
        const auto old = _painted.find(element);
        if (old == _painted.end()) {
            if (painted.shown) {
                areas.push_back(painted.extent);
            }
            continue;
        }
        const Painted& was = old->second;
        if (was.serial != painted.serial || !(was.box == painted.box) || !(was.clip == painted.clip) ||
            was.opacity != painted.opacity || was.shown != painted.shown || _waitingPictures.contains(element)) {
            if (was.shown) {
                areas.push_back(was.extent);
            }
            if (painted.shown) {
                areas.push_back(painted.extent);
            }
        }
    }
    for (const auto& [element, was] : _painted) {
        if (was.shown && !now.contains(element)) {
            areas.push_back(was.extent);
        }
    }
    _painted = std::move(now);
    std::erase_if(_waitingPictures, [this](const Element* element) { return !_painted.contains(element); });
    _damage = MergeAreas(std::move(areas), whole.width, whole.height);
    if (_damage.empty()) {
        return false;
    }
    ++_stats.paints;
    if (_damage.size() == 1 && _damage.front() == whole) {
        _target->Clear({});
        Draw(panel.Root(), *_target);
        return true;
    }
    ++_stats.partialPaints;
    for (const Rect& area : _damage) {
        DrawArea(panel.Root(), *_target, area);
    }
    // Caches of elements that are gone go with them; pictures only once their source is gone.
    std::erase_if(_texts, [this](const auto& entry) { return !_painted.contains(entry.first); });
    std::erase_if(_scaled, [](const auto& entry) { return entry.second.source.expired(); });
    return true;
}

void Painter::DrawArea(const Element& root, Canvas& canvas, const Rect& area) {
    canvas.ClearArea(area, {});
    canvas.Save();
    canvas.ClipRoundedRect(area);
    Frame frame{.clip = area};
    canvas.Scale(_scale, _scale);
    frame.Scale(_scale, _scale);
    DrawElement(root, canvas, frame);
    canvas.Restore();
}

void Painter::Survey(const Element& element, const Frame& outer, float opacity, PaintedMap& into) {
    const Style& s = element.ComputedStyle();
    if (s.display == Display::None || s.opacity <= 0 || s.scaleX == 0 || s.scaleY == 0) {
        return;
    }
    const Rect& r = element.LayoutRect();
    const Rect box{0, 0, r.width, r.height};
    Frame frame = outer;
    frame.Enter(s, r);
    const Rect device = frame.Map(box);
    const bool onScreen = Overlaps(device, frame.clip);
    const bool clips = s.overflow != Overflow::Visible;
    if (clips && !onScreen) {
        return;
    }
    opacity *= std::min(s.opacity, 1.0F);
    Painted& painted = into[&element];
    painted = {.serial = element.PaintSerial(),
               .box = device,
               .clip = frame.clip,
               .opacity = opacity,
               .shown = onScreen && s.visibility == Visibility::Visible};
    if (painted.shown) {
        Rect ink = device;
        if (!element.Text().empty()) {
            const PlacedText text = PlaceText(element, box);
            const auto measured = text.layout->Measure();
            // Aligned lines wider than their room may stick out on either side.
            const float over = std::max(measured.width - text.width, 0.0F);
            ink = Union(ink, frame.Map({text.x - over, text.y, text.width + 2 * over, measured.height}));
        }
        painted.extent =
            Intersect({ink.x - kInkMargin, ink.y - kInkMargin, ink.width + 2 * kInkMargin, ink.height + 2 * kInkMargin},
                      frame.clip);
    }
    if (!element.Children().empty()) {
        if (clips) {
            frame.clip = Intersect(frame.clip, frame.Map(PaddingBox(s, r)));
        }
        for (const auto& child : element.Children()) {
            Survey(*child, frame, opacity, into);
        }
    }
}

void Painter::Draw(const Element& root, Canvas& canvas) {
    ++_generation;
    Frame frame{.clip = {0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())}};
    canvas.Save();
    canvas.Scale(_scale, _scale);
    frame.Scale(_scale, _scale);
    DrawElement(root, canvas, frame);
    canvas.Restore();
    // Shaped texts of elements that were not drawn this time are dropped.
    std::erase_if(_texts, [this](const auto& entry) { return entry.second.used != _generation; });
    std::erase_if(_scaled, [this](const auto& entry) { return entry.second.used != _generation; });
}

std::size_t Painter::PictureHash::operator()(const PictureKey& key) const {
    return std::hash<const Image*>()(key.source) ^ (static_cast<std::size_t>(key.width) << 1) ^
           (static_cast<std::size_t>(key.height) << 17);
}

void Painter::DrawElement(const Element& element, Canvas& canvas, const Frame& outer) {
    const Style& s = element.ComputedStyle();
    // Zero scale would make the transform singular; zero opacity shows nothing of the subtree.
    if (s.display == Display::None || s.opacity <= 0 || s.scaleX == 0 || s.scaleY == 0) {
        return;
    }
    const Rect& r = element.LayoutRect();
    const Rect box{0, 0, r.width, r.height};
    Frame frame = outer;
    canvas.Save();
    canvas.Translate(r.x + Resolve(s.translateX, r.width), r.y + Resolve(s.translateY, r.height));
    if (s.scaleX != 1 || s.scaleY != 1) {
        canvas.Translate(r.width / 2, r.height / 2);
        canvas.Scale(s.scaleX, s.scaleY);
        canvas.Translate(-r.width / 2, -r.height / 2);
    }
    frame.Enter(s, r);
    const Rect device = frame.Map(box);
    const bool onScreen = Overlaps(device, frame.clip);
    const bool clips = s.overflow != Overflow::Visible;
    if (clips && !onScreen) {
        canvas.Restore();
        return;
    }
    const bool group = s.opacity < 1 && (onScreen || !element.Children().empty());
    if (group) {
        canvas.BeginOpacity(s.opacity);
    }
    if (onScreen && s.visibility == Visibility::Visible) {
        const bool cornered = frame.rounded && frame.ReachesCorner(device);
        if (cornered) {
            canvas.Save();
            frame.ClipRounded(canvas);
        }
        DrawOwn(element, canvas, box, frame);
        if (cornered) {
            canvas.Restore();
        }
    }
    if (!element.Children().empty()) {
        if (clips) {
            // Children are clipped to the padding box, whose corners are the outer ones less the borders.
            const EdgeWidths w = BordersOf(s);
            const Rect inner = PaddingBox(s, r);
            const CornerRadii outerRadii = RadiiOf(s);
            const auto less = [](float radius, float a, float b) { return std::max(radius - std::max(a, b), 0.0F); };
            const CornerRadii innerRadii{
                less(outerRadii.topLeft, w.left, w.top), less(outerRadii.topRight, w.right, w.top),
                less(outerRadii.bottomRight, w.right, w.bottom), less(outerRadii.bottomLeft, w.left, w.bottom)};
            const Rect innerDevice = frame.Map(inner);
            if (innerRadii.IsZero()) {
                canvas.ClipRoundedRect(inner);
            } else {
                if (frame.rounded) {
                    // One rounding stays pending at a time; an outer one is applied once a nested one comes.
                    frame.ClipRounded(canvas);
                }
                canvas.ClipRoundedRect(inner);
                const float unit = std::abs(frame.scaleX);
                frame.rounded = true;
                frame.roundedBox = innerDevice;
                frame.roundedRadii = {innerRadii.topLeft * unit, innerRadii.topRight * unit,
                                      innerRadii.bottomRight * unit, innerRadii.bottomLeft * unit};
            }
            frame.clip = Intersect(frame.clip, innerDevice);
        }
        // A snapshot would be needed if drawing could change the tree; it cannot.
        for (const auto& child : element.Children()) {
            DrawElement(*child, canvas, frame);
        }
    }
    if (group) {
        canvas.EndOpacity();
    }
    canvas.Restore();
}

void Painter::DrawOwn(const Element& element, Canvas& canvas, const Rect& box, const Frame& frame) {
    const Style& s = element.ComputedStyle();
    const CornerRadii radii = RadiiOf(s);
    ++_stats.paintedElements;
    if (s.backgroundColor.a > 0) {
        const Rect device = frame.Map(box);
        FillRounded(canvas, box, radii, s.backgroundColor, frame.scaleY, frame.offsetY, device.width * device.height);
    }
    if (!s.backgroundImage.empty()) {
        DrawPicture(element, canvas, box, frame);
    }
    const EdgeWidths w = BordersOf(s);
    const Color colors[4] = {s.borderLeftColor, s.borderTopColor, s.borderRightColor, s.borderBottomColor};
    if (colors[0] == colors[1] && colors[1] == colors[2] && colors[2] == colors[3]) {
        if (colors[0].a > 0) {
            canvas.DrawBorder(box, radii, w, colors[0]);
        }
    } else {
        // Sides of different colours are drawn one by one; where two meet, the later covers the corner.
        const EdgeWidths sides[4] = {{w.left, 0, 0, 0}, {0, w.top, 0, 0}, {0, 0, w.right, 0}, {0, 0, 0, w.bottom}};
        for (int i = 0; i < 4; ++i) {
            if (colors[i].a > 0) {
                canvas.DrawBorder(box, radii, sides[i], colors[i]);
            }
        }
    }
    if (!element.Text().empty()) {
        DrawText(element, canvas, box);
    }
}

void Painter::DrawPicture(const Element& element, Canvas& canvas, const Rect& box, const Frame& frame) {
    const Style& s = element.ComputedStyle();
    std::shared_ptr<const Image> picture = Picture(s.backgroundImage);
    if (!picture) {
        _waitingPictures.insert(&element);
        return;
    }
    _waitingPictures.erase(&element);
    if (picture->Width() == 0 || picture->Height() == 0) {
        return;
    }
    const Rect placed =
        FitImage(static_cast<float>(picture->Width()), static_cast<float>(picture->Height()), box, s.backgroundFit);
    const int width = static_cast<int>(std::lround(placed.width * std::abs(frame.scaleX)));
    const int height = static_cast<int>(std::lround(placed.height * std::abs(frame.scaleY)));
    if (width > 0 && height > 0 &&
        (static_cast<float>(width) < picture->Width() * kPrescaleBelow ||
         static_cast<float>(height) < picture->Height() * kPrescaleBelow)) {
        ScaledPicture& entry = _scaled[{picture.get(), width, height}];
        // The address alone could belong to a newer picture once the old one is gone.
        if (!entry.scaled || entry.source.lock() != picture) {
            Canvas scaled(width, height);
            scaled.DrawImage(*picture, {0, 0, static_cast<float>(width), static_cast<float>(height)});
            const auto pixels = scaled.Pixels();
            entry.source = picture;
            entry.scaled = Image::FromPixels(width, height, {pixels.begin(), pixels.end()});
            ++_stats.scaledPictures;
        }
        entry.used = _generation;
        picture = entry.scaled;
    }
    canvas.DrawImage(*picture, box, s.backgroundFit, s.backgroundTint, RadiiOf(s));
}

Painter::PlacedText Painter::PlaceText(const Element& element, const Rect& box) {
    const Style& s = element.ComputedStyle();
    const float reference = element.Parent() != nullptr ? element.Parent()->LayoutRect().width : box.width;
    const EdgeWidths w = BordersOf(s);
    const float left = w.left + Resolve(s.paddingLeft, reference);
    const float top = w.top + Resolve(s.paddingTop, reference);
    const float width = std::max(box.width - left - w.right - Resolve(s.paddingRight, reference), 0.0F);
    const float height = std::max(box.height - top - w.bottom - Resolve(s.paddingBottom, reference), 0.0F);

    const bool row = s.flexDirection == FlexDirection::Row || s.flexDirection == FlexDirection::RowReverse;
    const bool mainCentre = s.justifyContent == Justify::Center || s.justifyContent == Justify::SpaceAround ||
                            s.justifyContent == Justify::SpaceEvenly;
    const bool mainEnd = s.justifyContent == Justify::FlexEnd;
    const bool crossCentre = s.alignItems == Align::Center;
    const bool crossEnd = s.alignItems == Align::FlexEnd;
    TextStyle style = TextStyleOf(s, width + kWrapTolerance);
    if (!style.wrap && style.maxLines == 0) {
        // Unwrapped lines that do not fit end in "…"; the shaper does that for limited lines only.
        style.maxLines = 1 + static_cast<int>(std::count(element.Text().begin(), element.Text().end(), '\n'));
    }
    if (style.align == TextAlign::Left) {
        const bool centre = row ? mainCentre : crossCentre, end = row ? mainEnd : crossEnd;
        style.align = centre ? TextAlign::Center : end ? TextAlign::Right : TextAlign::Left;
    }

    ShapedText& shaped = _texts[&element];
    if (!shaped.layout || shaped.text != element.Text() || !(shaped.style == style) || shaped.markup != s.textMarkup) {
        shaped.text = element.Text();
        shaped.style = style;
        shaped.markup = s.textMarkup;
        shaped.layout = LayoutText(shaped.text, shaped.markup, style);
        ++_stats.shapedTexts;
    }
    shaped.used = _generation;
    const float used = shaped.layout->Measure().height;
    const float y = top + (row ? Place(height, used, crossCentre, crossEnd) : Place(height, used, mainCentre, mainEnd));
    return {.layout = shaped.layout.get(), .x = left, .y = y, .width = width};
}

void Painter::DrawText(const Element& element, Canvas& canvas, const Rect& box) {
    const PlacedText text = PlaceText(element, box);
    text.layout->Draw(canvas, text.x, text.y);
}

std::shared_ptr<const Image> Painter::Picture(const std::string& name) {
    std::shared_ptr<const Image> picture = _images ? _images(name) : nullptr;
    if (!picture && _missing.insert(name).second) {
        Log::Warning("picture '{}' is not available; its element draws without it", name);
    }
    return picture;
}

}  // namespace Ulvane::Platform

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

float Resolve(const Length& length, float reference) {
    return length.Resolve(reference).value_or(0);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(right - left, 0.0F), std::max(bottom - top, 0.0F)};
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

// Text in a flex container sits like a single item: its block is aligned by justify-content
// along the main axis and align-items across it. Along x this becomes the text alignment.
float Place(float room, float used, bool centre, bool end) {
    const float free = std::max(room - used, 0.0F);
    return centre ? free / 2 : end ? free : 0;
}

}  // namespace

// Where the current element's units land on the canvas (x' = scale·x + offset, no rotation)
// and the clip so far, both in canvas pixels, for skipping what cannot show.
struct Painter::Frame {
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    Rect clip;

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
    if (!_invalid && !resized && &panel == _panel && updates == _panelUpdates) {
        return false;
    }
    if (resized) {
        _target = std::make_unique<Canvas>(width, height);
    } else {
        _target->Clear({});
    }
    _panel = &panel;
    _panelUpdates = updates;
    _invalid = false;
    ++_stats.paints;
    Draw(panel.Root(), *_target);
    return true;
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
    frame.Translate(r.x + Resolve(s.translateX, r.width), r.y + Resolve(s.translateY, r.height));
    if (s.scaleX != 1 || s.scaleY != 1) {
        canvas.Translate(r.width / 2, r.height / 2);
        canvas.Scale(s.scaleX, s.scaleY);
        canvas.Translate(-r.width / 2, -r.height / 2);
        frame.Translate(r.width / 2, r.height / 2);
        frame.Scale(s.scaleX, s.scaleY);
        frame.Translate(-r.width / 2, -r.height / 2);
    }
    const bool onScreen = Overlaps(frame.Map(box), frame.clip);
    const bool clips = s.overflow == Overflow::Hidden;
    if (clips && !onScreen) {
        canvas.Restore();
        return;
    }
    const bool group = s.opacity < 1 && (onScreen || !element.Children().empty());
    if (group) {
        canvas.BeginOpacity(s.opacity);
    }
    if (onScreen && s.visibility == Visibility::Visible) {
        DrawOwn(element, canvas, box);
    }
    if (!element.Children().empty()) {
        if (clips) {
            // Children are clipped to the padding box, whose corners are the outer ones less the borders.
            const EdgeWidths w = BordersOf(s);
            const Rect inner{w.left, w.top, std::max(r.width - w.left - w.right, 0.0F),
                             std::max(r.height - w.top - w.bottom, 0.0F)};
            const CornerRadii outerRadii = RadiiOf(s);
            const auto less = [](float radius, float a, float b) { return std::max(radius - std::max(a, b), 0.0F); };
            const CornerRadii innerRadii{
                less(outerRadii.topLeft, w.left, w.top), less(outerRadii.topRight, w.right, w.top),
                less(outerRadii.bottomRight, w.right, w.bottom), less(outerRadii.bottomLeft, w.left, w.bottom)};
            canvas.ClipRoundedRect(inner, innerRadii);
            frame.clip = Intersect(frame.clip, frame.Map(inner));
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

void Painter::DrawOwn(const Element& element, Canvas& canvas, const Rect& box) {
    const Style& s = element.ComputedStyle();
    const CornerRadii radii = RadiiOf(s);
    ++_stats.paintedElements;
    if (s.backgroundColor.a > 0) {
        canvas.FillRoundedRect(box, radii, s.backgroundColor);
    }
    if (!s.backgroundImage.empty()) {
        if (const auto picture = Picture(s.backgroundImage)) {
            const bool rounded = !radii.IsZero();
            if (rounded) {
                canvas.Save();
                canvas.ClipRoundedRect(box, radii);
            }
            canvas.DrawImage(*picture, box, s.backgroundFit, s.backgroundTint);
            if (rounded) {
                canvas.Restore();
            }
        }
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

void Painter::DrawText(const Element& element, Canvas& canvas, const Rect& box) {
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
    if (!shaped.layout || shaped.text != element.Text() || !(shaped.style == style)) {
        shaped.text = element.Text();
        shaped.style = style;
        shaped.layout = std::make_unique<TextLayout>(shaped.text, style);
        ++_stats.shapedTexts;
    }
    shaped.used = _generation;
    const float used = shaped.layout->Measure().height;
    const float y = top + (row ? Place(height, used, crossCentre, crossEnd) : Place(height, used, mainCentre, mainEnd));
    shaped.layout->Draw(canvas, left, y);
}

std::shared_ptr<const Image> Painter::Picture(const std::string& name) {
    std::shared_ptr<const Image> picture = _images ? _images(name) : nullptr;
    if (!picture && _missing.insert(name).second) {
        Log::Warning("picture '{}' is not available; its element draws without it", name);
    }
    return picture;
}

}  // namespace Ulvane::Platform

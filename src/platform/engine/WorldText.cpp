/*
 * Lays out text, draws it into a canvas and hands the pixels to SetImage, so the text is shown as
 * an ordinary world picture. Empty text hides the quad. ReadFields sets the scale before SetText,
 * which uses it at once.
 */
#include "platform/engine/WorldText.h"

#include "platform/engine/TemplateFields.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Ulvane::Platform {

void WorldText::SetText(std::string text, TextStyle style) {
    _text = std::move(text);
    _style = style;
    if (_text.empty()) {
        SetImage(nullptr);
        return;
    }
    const TextLayout layout(_text, style);
    const auto size = layout.Measure();
    // A layout 50.25 units wide at pixelScale 2 needs 100.5 pixels and gets 101, or 1.01 world
    // units at 100 pixels per unit. The minimum of 1 keeps the canvas from having a zero side.
    const int width = std::max(1, static_cast<int>(std::ceil(size.width * pixelScale)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.height * pixelScale)));
    Canvas canvas(width, height);
    canvas.Scale(pixelScale, pixelScale);
    layout.Draw(canvas, 0, 0);
    const auto pixels = canvas.Pixels();
    SetImage(
        Image::FromPixels(canvas.Width(), canvas.Height(), std::vector<std::uint32_t>(pixels.begin(), pixels.end())),
        static_cast<float>(canvas.Width()) / std::max(pixelsPerUnit, 1.0f));
}

void WorldText::ReadFields(const TemplateFields& fields) {
    pixelsPerUnit = static_cast<float>(fields.Number("pixelsPerUnit", pixelsPerUnit));
    TextStyle style;
    style.font.size = static_cast<float>(fields.Number("size", style.font.size));
    const auto color = fields.Vector3("color", {1, 1, 1});
    style.color = {color.x, color.y, color.z, 1};
    SetText(fields.String("text"), style);
}

}  // namespace Ulvane::Platform

#pragma once
#include "platform/render/Color.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Ulvane::Testing {

// An offscreen screen for painting tests: a panel built from a layout document, text measured
// by the renderer, painted at a scale, with pictures from a name table. The document's
// `Layout` element fills the panel. A broken document fails the test.
class PaintHarness {
public:
    explicit PaintHarness(std::string_view xml, float width = 375, float height = 667, float scale = 2);

    Platform::Panel& GetPanel() { return _panel; }
    Platform::Painter& GetPainter() { return _painter; }
    // The named element; fails the test when there is none.
    Platform::Element& Find(std::string_view name);
    // Pictures that `background-image` names resolve to.
    void AddPicture(std::string name, std::shared_ptr<const Platform::Image> picture);

    // Paints (when something changed) and returns the retained canvas.
    const Platform::Canvas& Paint();
    // The panel as it stands, painted whole by a painter of its own with the same pictures.
    std::unique_ptr<Platform::Painter> WholePaint();
    // The painted colour at (x, y) in layout units (straight alpha).
    Platform::Color At(float x, float y);
    // Writes the last paint to `name`.png in the folder that ULVANE_PAINT_OUT names, if set.
    void Keep(std::string_view name);

private:
    Platform::PangoTextMeasurer _measurer;
    Platform::Panel _panel;
    std::map<std::string, std::shared_ptr<const Platform::Image>, std::less<>> _pictures;
    Platform::Painter::ImageSource _source;
    Platform::Painter _painter;
};

// A picture of one colour, 0xAARRGGBB premultiplied.
std::shared_ptr<const Platform::Image> SolidPicture(int width, int height, std::uint32_t pixel);

}  // namespace Ulvane::Testing

/*
 * Builds a Panel from layout text and paints it offscreen with one retained Painter, so that tests
 * can read the pixels back. The picture table, the source that reads it, and the painter share
 * this object's lifetime. Paint brings the retained canvas up to date, and At and Keep go through
 * it before they read.
 */
#include "PaintHarness.h"

#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/toolkit/LayoutDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Ulvane::Testing {

using namespace Platform;

PaintHarness::PaintHarness(std::string_view xml, float width, float height, float scale)
    : _panel(width, height, &_measurer),
      _source([this](std::string_view name) {
          const auto found = _pictures.find(name);
          return found != _pictures.end() ? found->second : nullptr;
      }),
      _painter(scale, _source) {
    auto loaded = LayoutDocument::Parse(xml, "test layout");
    EXPECT_TRUE(loaded) << loaded.error;
    if (loaded) {
        _panel.Root().SetStyle({.flexDirection = FlexDirection::Column});
        loaded.root->SetStyle({.flexGrow = 1.0F});
        _panel.Root().Add(loaded.root);
    }
}

Element& PaintHarness::Find(std::string_view name) {
    Element* found = _panel.Root().FindByName(name);
    if (found == nullptr) {
        ADD_FAILURE() << "no element named " << name;
        return _panel.Root();
    }
    return *found;
}

void PaintHarness::AddPicture(std::string name, std::shared_ptr<const Image> picture) {
    _pictures[std::move(name)] = std::move(picture);
}

const Canvas& PaintHarness::Paint() {
    _painter.Paint(_panel);
    return _painter.Target();
}

std::unique_ptr<Painter> PaintHarness::WholePaint() {
    // Starts with a canvas of its own and leaves the retained painter alone. Its picture source
    // points back into this harness, which must outlive it.
    auto painter = std::make_unique<Painter>(_painter.Scale(), _source);
    painter->Paint(_panel);
    return painter;
}

Color PaintHarness::At(float x, float y) {
    const float scale = _painter.Scale();
    // The casts cut off fractions: at scale 2, x = 11.5 reads pixel column 23.
    return Paint().PixelAt(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

void PaintHarness::Keep(std::string_view name) {
    if (const char* folder = std::getenv("ULVANE_PAINT_OUT")) {
        std::filesystem::create_directories(folder);
        Paint().WritePng(std::filesystem::path(folder) / (std::string(name) + ".png"));
    }
}

std::shared_ptr<const Image> SolidPicture(int width, int height, std::uint32_t pixel) {
    return Image::FromPixels(width, height,
                             std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, pixel));
}

}  // namespace Ulvane::Testing

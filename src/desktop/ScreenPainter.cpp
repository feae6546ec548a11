#include "desktop/ScreenPainter.h"

#include "ui/StylePictures.h"

#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/toolkit/Panel.h"

namespace Ulvane {
ScreenPainter::ScreenPainter(int pixelWidth, int pixelHeight)
    : _frame(std::make_unique<Platform::Canvas>(pixelWidth, pixelHeight)) {}

ScreenPainter::~ScreenPainter() = default;

void ScreenPainter::Resize(int pixelWidth, int pixelHeight) {
    if (pixelWidth != _frame->Width() || pixelHeight != _frame->Height()) {
        _frame = std::make_unique<Platform::Canvas>(pixelWidth, pixelHeight);
        _invalid = true;
    }
}

bool ScreenPainter::Paint(const ScreenProbe& screen) {
    std::vector<const Platform::Panel*> order;
    bool changed = _invalid;
    for (const auto& layer : screen.Layers()) {
        order.push_back(layer.panel);
        const float pixelsPerUnit = layer.pixelsPerUnit;
        auto& painter = _painters[layer.panel];
        if (!painter || painter->Scale() != pixelsPerUnit) {
            painter = std::make_unique<Platform::Painter>(pixelsPerUnit, StylePictures::Source());
        }
        changed = painter->Paint(*layer.panel) || changed;
    }
    // Painters of panels that are gone go with them; a new panel at a freed address gets a
    // fresh painter because the order changed.
    if (order != _lastOrder) {
        std::erase_if(_painters, [&](const auto& entry) {
            return std::find(order.begin(), order.end(), entry.first) == order.end();
        });
        changed = true;
        _lastOrder = order;
    }
    if (!changed) {
        return false;
    }
    _invalid = false;
    _frame->Clear(_background);
    for (const auto* panel : order) {
        _frame->DrawCanvas(_painters[panel]->Target(), 0, 0);
    }
    return true;
}

}  // namespace Ulvane

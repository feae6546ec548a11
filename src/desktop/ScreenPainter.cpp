/*
 * Keeps one painter per panel and one frame canvas, and repaints only the parts of the frame that
 * changed. `Paint` lets each panel's painter bring its own canvas up to date, gathers the areas
 * they report, and composites just those areas from the bottom panel up. Resizing or a new
 * background sets `_invalid`, which the next `Paint` turns into a repaint of the whole frame.
 * Changed areas also pile up in `_damage` until `TakeDamage` hands them over.
 */
#include "desktop/ScreenPainter.h"

#include "ui/StylePictures.h"

#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/toolkit/Panel.h"

#include <algorithm>
#include <utility>

namespace Ulvane {
namespace {

// Areas that don't meet would give a negative size, so it is held at 0 and the caller drops them.
// An area from x 90 to 110 on a frame 100 wide keeps its left edge and becomes 10 wide.
Platform::Rect Clipped(const Platform::Rect& a, const Platform::Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(right - left, 0.0F), std::max(bottom - top, 0.0F)};
}

}  // namespace

ScreenPainter::ScreenPainter(int pixelWidth, int pixelHeight)
    : _frame(std::make_unique<Platform::Canvas>(pixelWidth, pixelHeight)) {}

// Defined here, where `Canvas` is a complete type; the header only declares it, and `unique_ptr`
// needs the full type to delete it.
ScreenPainter::~ScreenPainter() = default;

std::vector<Platform::Rect> ScreenPainter::TakeDamage() {
    return std::exchange(_damage, {});
}

void ScreenPainter::Resize(int pixelWidth, int pixelHeight) {
    if (pixelWidth != _frame->Width() || pixelHeight != _frame->Height()) {
        _frame = std::make_unique<Platform::Canvas>(pixelWidth, pixelHeight);
        _invalid = true;
    }
}

bool ScreenPainter::Paint(const ScreenProbe& screen) {
    std::vector<const Platform::Panel*> order;
    std::vector<Platform::Rect> areas;
    bool whole = _invalid;
    for (const auto& layer : screen.Layers()) {
        order.push_back(layer.panel);
        const float pixelsPerUnit = layer.pixelsPerUnit;
        auto& painter = _painters[layer.panel];
        // A painter's scale is fixed when it is made, so a panel whose scale changes needs a new
        // one.
        if (!painter || painter->Scale() != pixelsPerUnit) {
            painter = std::make_unique<Platform::Painter>(pixelsPerUnit, StylePictures::Source());
        }
        if (painter->Paint(*layer.panel)) {
            const auto& damage = painter->Damage();
            areas.insert(areas.end(), damage.begin(), damage.end());
        }
    }
    // Painters of panels that are gone go with them; a new panel at a freed address gets a
    // fresh painter because the order changed.
    if (order != _lastOrder) {
        std::erase_if(_painters, [&](const auto& entry) {
            return std::find(order.begin(), order.end(), entry.first) == order.end();
        });
        whole = true;
        _lastOrder = order;
    }
    const Platform::Rect frame{0, 0, static_cast<float>(_frame->Width()), static_cast<float>(_frame->Height())};
    if (whole) {
        areas = {frame};
    }
    std::vector<Platform::Rect> changed;
    for (const auto& area : areas) {
        const Platform::Rect onFrame = Clipped(area, frame);
        if (onFrame.width > 0 && onFrame.height > 0) {
            changed.push_back(onFrame);
        }
    }
    if (changed.empty()) {
        return false;
    }
    // Cleared only once there is something to composite, so a request for a full repaint survives
    // a call that returns early.
    _invalid = false;
    _damage.insert(_damage.end(), changed.begin(), changed.end());
    if (_damage.size() > 32) {
        // Nobody took them for a while: one bounding area keeps the list short.
        Platform::Rect bounds = _damage.front();
        for (const auto& area : _damage) {
            // Right and bottom are taken before x and y move, since they depend on the old origin.
            // {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}.
            const float right = std::max(bounds.x + bounds.width, area.x + area.width);
            const float bottom = std::max(bounds.y + bounds.height, area.y + area.height);
            bounds.x = std::min(bounds.x, area.x);
            bounds.y = std::min(bounds.y, area.y);
            bounds.width = right - bounds.x;
            bounds.height = bottom - bounds.y;
        }
        _damage = {bounds};
    }
    // Only the repainted areas are composited again; the layers' pixels elsewhere are as before.
    for (const auto& area : changed) {
        _frame->ClearArea(area, _background);
        _frame->Save();
        // Each panel's canvas is drawn whole, so the clip is what keeps pixels outside the cleared
        // area from being blended a second time.
        _frame->ClipRoundedRect(area);
        for (const auto* panel : order) {
            _frame->DrawCanvas(_painters[panel]->Target(), 0, 0);
        }
        _frame->Restore();
    }
    return true;
}

}  // namespace Ulvane

#pragma once
#include "desktop/ScreenProbe.h"

#include "platform/render/Color.h"
#include "platform/toolkit/Painter.h"

#include <map>
#include <memory>
#include <vector>

namespace Ulvane {

namespace Platform {
class Canvas;
}

// Paints the windows' panels, each with its own painter at its window's pixels per unit, and
// composites them bottom first into one frame of the device screen's pixel size. Pictures come
// from `StylePictures`: the image layer's, and package pictures by address. Main thread.
class ScreenPainter {
public:
    ScreenPainter(int pixelWidth, int pixelHeight);
    ~ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    // Updates and paints the layers; true when the frame changed. An unchanged screen costs
    // neither layout nor paint.
    bool Paint(const ScreenProbe& screen);
    const Platform::Canvas& Frame() const { return *_frame; }
    // The frame's areas, in pixels, that changed since the last call.
    std::vector<Platform::Rect> TakeDamage();
    // What shows where no panel paints; opaque black unless a scene lies underneath.
    void SetBackground(Platform::Color color) {
        if (!(color == _background)) {
            _background = color;
            _invalid = true;
        }
    }
    void Resize(int pixelWidth, int pixelHeight);

private:
    std::unique_ptr<Platform::Canvas> _frame;
    Platform::Color _background{0, 0, 0, 1};
    std::map<const Platform::Panel*, std::unique_ptr<Platform::Painter>> _painters;
    std::vector<const Platform::Panel*> _lastOrder;
    std::vector<Platform::Rect> _damage;
    bool _invalid = true;
};

}  // namespace Ulvane

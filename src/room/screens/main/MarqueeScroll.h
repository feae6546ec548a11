#pragma once

namespace Ulvane {

// Where a scrolling label stands for one tween value `x` (0 to `Span` over `Span` seconds): it
// rests while x < 5, then moves `speed` units per unit of x. A text that overflows its strip by
// 100 units or more reaches its end at x = 15 and rests there; a shorter overflow swings back
// and forth between 0 and its end. A text that fits never moves. One run per text shown.
class MarqueeScroll {
public:
    static constexpr float Span = 18;  // tween end value and seconds

    // `realWidth` is the text's own width in layout units.
    explicit MarqueeScroll(float realWidth) : _realWidth(realWidth) {}

    // The label's x for the tween value `x`; `labelWidth` is the strip's width, read once at the
    // first step.
    float Position(float x, float labelWidth);

    int Width() const { return _width; }
    int Delta() const { return _delta; }
    int Speed() const { return _speed; }

private:
    float _realWidth = 0;
    int _width = -1;
    int _delta = 0;
    int _speed = 10;
};

}  // namespace Ulvane

#pragma once
#include "room/screens/main/MarqueeScroll.h"

#include "platform/base/Lifetime.h"
#include "ui/Label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

class Animator;

// One label that scrolls its text once across its strip over `MarqueeScroll::Span` seconds
// (see `MarqueeScroll`), or slides it once from one place to another, shared by the gift
// marquees and the entrance welcome. The label must
// be laid out absolutely, without a width and without wrapping, inside the strip, so that its
// own width is the text's. Main thread only; the run ends with this object.
class ScrollingText {
public:
    ScrollingText(std::shared_ptr<View> strip, std::shared_ptr<Label> label);

    // Nothing while a run goes on (false). Otherwise shows `text` at 0 and starts a run;
    // `completed` runs at its end.
    bool Play(std::string text, std::function<void()> completed);
    // As `Play`, but the text slides from x = `from` to x = `to` over `seconds` on the tweens'
    // default easing.
    bool Slide(std::string text, float from, float to, double seconds, std::function<void()> completed);
    bool IsRunning() const { return _running; }
    // The label's position of the current run, for inspection.
    float Position() const { return _position; }

private:
    // Shows `text` at `start` and runs a tween of 0 to `span` over `seconds`, each value handed to `step`.
    bool Start(std::string text, float start, float span, double seconds, std::function<void(float)> step,
               std::function<void()> completed);
    void Step(float x);
    void MoveTo(float x);

    std::shared_ptr<View> _strip;
    std::shared_ptr<Label> _label;
    std::optional<MarqueeScroll> _run;
    std::shared_ptr<Animator> _animator;
    bool _running = false;
    float _position = 0;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane

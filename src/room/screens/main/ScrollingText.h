#pragma once
#include "room/screens/main/MarqueeScroll.h"

#include "platform/base/Lifetime.h"
#include "ui/Label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

class Animator;

// One label that moves its text once across its strip, shared by the gift marquees and the
// entrance welcome. The label must be laid out absolutely, without a width and without
// wrapping, inside the strip, so that its own width is the text's. Main thread only; the run
// ends with this object.
class ScrollingText {
public:
    enum class Motion {
        Scroll,  // over `MarqueeScroll::Span` seconds as `MarqueeScroll` places it
        Slide,   // from `SlideStart` to `SlideEnd(text)` in `SlideSeconds` (the live room's)
    };
    static constexpr float SlideStart = 32;
    static constexpr float SlideSeconds = 20;
    // 920 − 16 × the text's length in UTF-16 units, its tags counted.
    static float SlideEnd(std::string_view text);

    ScrollingText(std::shared_ptr<View> strip, std::shared_ptr<Label> label, Motion motion = Motion::Scroll);

    // Nothing while a run goes on (false). Otherwise shows `text` at its start and starts a
    // run; `completed` runs at its end.
    bool Play(std::string text, std::function<void()> completed);
    bool IsRunning() const { return _running; }
    // The label's position of the current run, for inspection.
    float Position() const { return _position; }

private:
    void Step(float x);

    std::shared_ptr<View> _strip;
    std::shared_ptr<Label> _label;
    Motion _motion;
    std::optional<MarqueeScroll> _run;
    std::shared_ptr<Animator> _animator;
    bool _running = false;
    float _position = 0;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane

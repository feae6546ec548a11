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
// (see `MarqueeScroll`), shared by the gift marquee and the entrance welcome. The label must
// be laid out absolutely, without a width and without wrapping, inside the strip, so that its
// own width is the text's. Main thread only; the run ends with this object.
class ScrollingText {
public:
    ScrollingText(std::shared_ptr<View> strip, std::shared_ptr<Label> label);

    // Nothing while a run goes on (false). Otherwise shows `text` at 0 and starts a run;
    // `completed` runs at its end.
    bool Play(std::string text, std::function<void()> completed);
    bool IsRunning() const { return _running; }
    // The label's position of the current run, for inspection.
    float Position() const { return _position; }

private:
    void Step(float x);

    std::shared_ptr<View> _strip;
    std::shared_ptr<Label> _label;
    std::optional<MarqueeScroll> _run;
    std::shared_ptr<Animator> _animator;
    bool _running = false;
    float _position = 0;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane

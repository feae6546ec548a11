#pragma once
#include "ui/ViewOf.h"

#include <functional>
#include <memory>

namespace Ulvane {

namespace Platform {
class ToggleElement;
}

template <typename T>
class AnimatorOf;

// A switch: a `Toggle` element of a layout, or a plain element with the children
// "toggle_view" (the knob) and "toggle_content" (the track). A toggle without those children
// uses its own knob and is its own track, coloured by the sheet through its "checked" class.
// A click on a toggle slides the knob like `Toggle`, and the class follows the state once the
// slide ends. It applies no
// state until the first `SetChecked(true)` or toggle: the layout draws the first look. Held
// by a `shared_ptr`; the slide needs the engine's tweens. Main thread only.
class SwitchButton : public ViewOf<> {
public:
    // The knob's left margin off and on, in layout units.
    static constexpr float Start = 2;
    static constexpr float End = 33;
    static constexpr double SlideSeconds = 0.3;

    explicit SwitchButton(std::shared_ptr<Platform::Element> root);
    ~SwitchButton() override;

    std::shared_ptr<View> ToggleView() const { return _toggleView; }
    // The track; null when the toggle element is its own track.
    std::shared_ptr<View> ToggleContent() const { return _toggleContent; }

    // Slides the knob to the other side; the state flips, and the change action is told, when
    // the slide ends. Nothing while a slide runs.
    void Toggle();
    bool IsChecked() const { return _checked; }
    // Applies `state` at once, without slide or change action; nothing when it is the state.
    void SetChecked(bool state);
    void SetSwitchButtonChangeAction(std::function<void(bool)> action) { _changeAction = std::move(action); }

private:
    void Place(float margin);
    void Colour();
    Platform::ToggleElement* Toggler() const;

    std::shared_ptr<View> _toggleView;
    std::shared_ptr<View> _toggleContent;
    bool _checked = false;
    int _clickListener = 0;
    std::shared_ptr<AnimatorOf<float>> _valueAnimator;
    std::function<void(bool)> _changeAction;
};

}  // namespace Ulvane

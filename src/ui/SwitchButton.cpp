/*
 * Runs a switch whose state is `_checked`, over either a toggle element or a plain one with named
 * children. `Toggle` slides the knob and flips the state when the slide completes, while
 * `SetChecked` does both at once; both use `Place` for the knob and `Colour` for the look. The
 * animator's callbacks hold the switch weakly, so a slide does not keep it alive.
 */
#include "ui/SwitchButton.h"

#include "platform/toolkit/ToggleElement.h"
#include "ui/Animator.h"
#include "ui/UlvaneColor.h"

namespace Ulvane {
namespace {

std::shared_ptr<Platform::Element> FindKnob(Platform::Element& toggle) {
    for (const auto& child : toggle.Children()) {
        if (child->HasClass("toggle-knob")) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

SwitchButton::SwitchButton(std::shared_ptr<Platform::Element> root) : ViewOf(std::move(root)) {
    auto* toggle = Toggler();
    // A named child wins even inside a toggle; the toggle's own knob is only the fallback.
    if (toggle == nullptr || Root().FindByName("toggle_view") != nullptr) {
        _toggleView = FindViewByName<View>("toggle_view");
    } else if (auto knob = FindKnob(*toggle)) {
        _toggleView = std::make_shared<View>(std::move(knob));
    }
    if (toggle == nullptr || Root().FindByName("toggle_content") != nullptr) {
        _toggleContent = FindViewByName<View>("toggle_content");
    }
    if (toggle != nullptr) {
        // The element flips at once on a click; the switch slides first and flips at the end.
        _clickListener = toggle->AddChangeListener([this](bool) {
            // Puts back the state still held before the slide begins. A click during a slide is
            // therefore undone here, and `Toggle` then ignores it.
            Toggler()->SetChecked(_checked);
            Toggle();
        });
    }
}

SwitchButton::~SwitchButton() {
    if (_valueAnimator) {
        _valueAnimator->Cancel();
    }
    // The listener captures a bare `this`, so it must go in case the element lives on.
    if (auto* toggle = Toggler()) {
        toggle->RemoveChangeListener(_clickListener);
    }
}

Platform::ToggleElement* SwitchButton::Toggler() const {
    return dynamic_cast<Platform::ToggleElement*>(&Root());
}

void SwitchButton::Toggle() {
    if (_valueAnimator && _valueAnimator->IsPlaying()) {
        return;
    }
    // Built on first use because `weak_from_this` is still empty in the constructor; later slides
    // reuse it.
    if (!_valueAnimator) {
        std::weak_ptr<View> weak = weak_from_this();
        _valueAnimator = Animator::OfFloat(0, 1, [weak](float v) {
            if (const auto self = std::static_pointer_cast<SwitchButton>(weak.lock())) {
                // `_checked` is still the old state here and sets the direction. Halfway, either
                // way, the margin is 2 + 0.5 * 31 = 17.5; at a quarter it is 9.75 when turning on
                // and 25.25 when turning off.
                self->Place(self->_checked ? Start + (1 - v) * (End - Start) : Start + v * (End - Start));
            }
        });
        _valueAnimator->SetDuration(SlideSeconds).OnComplete([weak](Animator&) {
            if (const auto self = std::static_pointer_cast<SwitchButton>(weak.lock())) {
                self->_checked = !self->_checked;
                self->Colour();
                // Called after the flip, so the action sees the new state in `IsChecked`. The copy
                // lets it replace the change action while it runs.
                if (const auto action = self->_changeAction) {
                    action(self->_checked);
                }
            }
        });
    }
    _valueAnimator->Start();
}

void SwitchButton::SetChecked(bool state) {
    if (state == _checked) {
        return;
    }
    _checked = state;
    Colour();
    Place(state ? End : Start);
}

void SwitchButton::Place(float margin) {
    if (_toggleView) {
        _toggleView->Root().SetStyle({.marginLeft = Platform::Length::Px(margin)});
    }
}

void SwitchButton::Colour() {
    if (_toggleContent) {
        _toggleContent->SetBackgroundColor(_checked ? UlvaneColor::SwitchGreen : UlvaneColor::Gray);
    }
    // A toggle's track is the sheet's, by its "checked" class: a switch that was turned on and
    // off again looks like one never touched.
    if (auto* toggle = Toggler()) {
        toggle->SetChecked(_checked);
    }
}

}  // namespace Ulvane

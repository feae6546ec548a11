#include "ui/SwitchButton.h"

#include "ui/Animator.h"
#include "ui/UlvaneColor.h"

namespace Ulvane {

SwitchButton::SwitchButton(std::shared_ptr<Platform::Element> root) : ViewOf(std::move(root)) {
    _toggleView = FindViewByName<View>("toggle_view");
    _toggleContent = FindViewByName<View>("toggle_content");
}

SwitchButton::~SwitchButton() {
    if (_valueAnimator) {
        _valueAnimator->Cancel();
    }
}

void SwitchButton::Toggle() {
    if (_valueAnimator && _valueAnimator->IsPlaying()) {
        return;
    }
    if (!_valueAnimator) {
        std::weak_ptr<View> weak = weak_from_this();
        _valueAnimator = Animator::OfFloat(0, 1, [weak](float v) {
            if (const auto self = std::static_pointer_cast<SwitchButton>(weak.lock())) {
                self->Place(self->_checked ? Start + (1 - v) * (End - Start) : Start + v * (End - Start));
            }
        });
        _valueAnimator->SetDuration(SlideSeconds).OnComplete([weak](Animator&) {
            if (const auto self = std::static_pointer_cast<SwitchButton>(weak.lock())) {
                self->_checked = !self->_checked;
                self->Colour();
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
}

}  // namespace Ulvane

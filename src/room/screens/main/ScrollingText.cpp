#include "room/screens/main/ScrollingText.h"

#include "platform/toolkit/Element.h"
#include "ui/Animator.h"

#include <utility>

namespace Ulvane {

ScrollingText::ScrollingText(std::shared_ptr<View> strip, std::shared_ptr<Label> label, Motion motion)
    : _strip(std::move(strip)), _label(std::move(label)), _motion(motion) {}

float ScrollingText::SlideEnd(std::string_view text) {
    int units = 0;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if ((value & 0xC0U) != 0x80U) {
            units += value >= 0xF0U ? 2 : 1;  // a four-byte sequence is a pair
        }
    }
    return 920 - 16 * static_cast<float>(units);
}

bool ScrollingText::Play(std::string text, std::function<void()> completed) {
    if (_running || !_label) {
        return false;
    }
    _running = true;
    const bool slide = _motion == Motion::Slide;
    const float end = slide ? SlideEnd(text) : MarqueeScroll::Span;
    _label->SetText(std::move(text));
    _position = slide ? SlideStart : 0;
    _label->Root().SetStyle({.translateX = Platform::Length::Px(_position)});
    _run.reset();
    if (slide) {
        _animator = Animator::OfFloat(SlideStart, end, [this](float x) {
            _position = x;
            _label->Root().SetStyle({.translateX = Platform::Length::Px(x)});
        });
        _animator->SetDuration(SlideSeconds);
    } else {
        _animator = Animator::OfFloat(0, MarqueeScroll::Span, [this](float x) { Step(x); });
        _animator->SetDuration(MarqueeScroll::Span);
    }
    _animator
        ->OnComplete([this, completed = std::move(completed)](Animator&) {
            _running = false;
            if (completed) {
                const auto done = completed;
                done();
            }
        })
        .Start(_lifetime);
    return true;
}

void ScrollingText::Step(float x) {
    // Sizes are known only once the text has been laid out; until then it stands at 0.
    const float textWidth = _label->Root().LayoutRect().width;
    if (!_run) {
        if (textWidth <= 0) {
            return;
        }
        _run.emplace(textWidth);
    }
    const float stripWidth = _strip ? _strip->Root().LayoutRect().width : 0;
    _position = _run->Position(x, stripWidth);
    _label->Root().SetStyle({.translateX = Platform::Length::Px(_position)});
}

}  // namespace Ulvane

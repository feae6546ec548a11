#include "room/screens/main/ScrollingText.h"

#include "platform/toolkit/Element.h"
#include "ui/Animator.h"

#include <utility>

namespace Ulvane {

ScrollingText::ScrollingText(std::shared_ptr<View> strip, std::shared_ptr<Label> label)
    : _strip(std::move(strip)), _label(std::move(label)) {}

bool ScrollingText::Play(std::string text, std::function<void()> completed) {
    if (_running || !_label) {
        return false;
    }
    _running = true;
    _label->SetText(std::move(text));
    _position = 0;
    _label->Root().SetStyle({.translateX = Platform::Length::Px(0)});
    _run.reset();
    _animator = Animator::OfFloat(0, MarqueeScroll::Span, [this](float x) { Step(x); });
    _animator->SetDuration(MarqueeScroll::Span)
        .OnComplete([this, completed = std::move(completed)](Animator&) {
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

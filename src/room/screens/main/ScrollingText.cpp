/*
 * Moves one label by tweening a number and turning each value into a horizontal translation. Play
 * and Slide both go through Start, which admits one run at a time; they differ only in the step
 * that maps the value to a position.
 */
#include "room/screens/main/ScrollingText.h"

#include "platform/toolkit/Element.h"
#include "ui/Animator.h"

#include <utility>

namespace Ulvane {

ScrollingText::ScrollingText(std::shared_ptr<View> strip, std::shared_ptr<Label> label)
    : _strip(std::move(strip)), _label(std::move(label)) {}

bool ScrollingText::Play(std::string text, std::function<void()> completed) {
    if (_running) {
        return false;
    }
    // Drops the width measured for the previous text, so that Step measures the new one.
    _run.reset();
    return Start(
        std::move(text), 0, MarqueeScroll::Span, MarqueeScroll::Span, [this](float x) { Step(x); },
        std::move(completed));
}

bool ScrollingText::Slide(std::string text, float from, float to, double seconds, std::function<void()> completed) {
    // The tween starts at 0, so the start is added back: from 300 to 100 gives a span of -200, and
    // a value of -50 puts the label at 250.
    return Start(
        std::move(text), from, to - from, seconds, [this, from](float x) { MoveTo(from + x); }, std::move(completed));
}

bool ScrollingText::Start(std::string text, float start, float span, double seconds, std::function<void(float)> step,
                          std::function<void()> completed) {
    if (_running || !_label) {
        return false;
    }
    _running = true;
    _label->SetText(std::move(text));
    MoveTo(start);
    _animator = Animator::OfFloat(0, span, std::move(step));
    _animator->SetDuration(seconds)
        .OnComplete([this, completed = std::move(completed)](Animator&) {
            // Cleared before the callback, so that the callback can start the next run.
            _running = false;
            if (completed) {
                // A new run started by the callback replaces _animator and may destroy this lambda
                // with its captures; the local copy stays valid until the call returns.
                const auto done = completed;
                done();
            }
        })
        .Start(_lifetime);
    return true;
}

void ScrollingText::MoveTo(float x) {
    _position = x;
    _label->Root().SetStyle({.translateX = Platform::Length::Px(x)});
}

void ScrollingText::Step(float x) {
    // Sizes are known only once the text has been laid out; until then it stands at 0.
    const float textWidth = _label->Root().LayoutRect().width;
    if (!_run) {
        if (textWidth <= 0) {
            return;
        }
        // The text width is measured once per run, while the strip's width is read again at each
        // step.
        _run.emplace(textWidth);
    }
    const float stripWidth = _strip ? _strip->Root().LayoutRect().width : 0;
    MoveTo(_run->Position(x, stripWidth));
}

}  // namespace Ulvane

/*
 * Turns pointer events, frame steps and layouts into one offset per axis, shown by translating the
 * content the opposite way. Drags and the wheel come in through OnPointer, flings and spring backs
 * run in Advance, and DidLayout records the content size that the limits are computed from. They
 * change the offset through SetOffset, which stores it and tells the listeners. A drag leaves its
 * velocity behind on release, and Advance spends it frame by frame. While `_dragging` is set,
 * Advance and DidLayout leave the offset to the drag.
 */
#include "platform/toolkit/ScrollElement.h"

#include "platform/base/Clock.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Ulvane::Platform {
namespace {

// A finger that rested this long before lifting leaves no fling.
constexpr double kRestBeforeRelease = 0.1;
constexpr float kStopSpeed = 5;    // units per second under which a fling ends
constexpr float kRubber = 0.5F;    // share of the pull past an end that an elastic drag shows
constexpr float kSettled = 0.25F;  // distance at which a spring back snaps to the end

// The whole text must be one finite number. "12px" fails because parsing stops before its end,
// although `value` then already holds 12, so callers must check the result. The finite test is
// needed because from_chars also accepts "inf" and "nan".
bool ParseFloat(const std::string& text, float& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

std::shared_ptr<ScrollElement> ScrollElement::Create(Mode mode) {
    return std::shared_ptr<ScrollElement>(new ScrollElement("ScrollView", mode));
}

ScrollElement::ScrollElement(std::string type, Mode mode)
    : Element(std::move(type)), _mode(mode), _content(Element::Create("ScrollContent")) {
    _content->AddClass("scroll-content");
    Add(_content);
    ApplyMode();
    SetWantsFrames(true);
    for (const auto event : {PointerEventType::Down, PointerEventType::Move, PointerEventType::Up,
                             PointerEventType::Cancel, PointerEventType::Wheel}) {
        // The element owns its listeners, so they never outlive it.
        AddListener(event, [this](PointerEvent& event) { OnPointer(event); });
    }
}

void ScrollElement::SetScrollMode(Mode mode) {
    if (mode != _mode) {
        _mode = mode;
        ApplyMode();
        // Clamps again under the new mode: an axis that no longer scrolls has a limit of 0, so
        // going from Both to Vertical at (40, 90) leads to (0, 90) if 90 is still in range.
        ScrollTo(_offset[0], _offset[1]);
    }
}

void ScrollElement::ApplyMode() {
    // A scroll box clips, and neither it nor what holds it grows to its content's minimum: in
    // any flex row or column it shrinks to the room there is and scrolls the rest.
    SetStyle({.flexDirection = _mode == Mode::Horizontal ? FlexDirection::Row : FlexDirection::Column,
              .overflow = Overflow::Scroll});
    // Without the zero shrink the content would be squeezed into the viewport and leave nothing to
    // scroll. In Both mode it must not be stretched either, or its width would be tied to the
    // viewport's.
    _content->SetStyle({.flexDirection = _mode == Mode::Horizontal ? FlexDirection::Row : FlexDirection::Column,
                        .flexShrink = 0.0F,
                        .alignSelf = _mode == Mode::Both ? Align::FlexStart : Align::Stretch});
}

// Axis 0 is x and axis 1 is y, here and in the two-element arrays.
bool ScrollElement::Scrolls(int axis) const {
    return _mode == Mode::Both || (axis == 0) == (_mode == Mode::Horizontal);
}

float ScrollElement::ViewportSize(int axis) const {
    const Style& s = ComputedStyle();
    const Rect& r = LayoutRect();
    const float width = r.width;
    if (axis == 0) {
        return std::max(0.0F, r.width - s.borderLeftWidth - s.borderRightWidth -
                                  s.paddingLeft.Resolve(width).value_or(0) - s.paddingRight.Resolve(width).value_or(0));
    }
    // Percentages of top and bottom padding are taken from the width too, as in CSS: 5% of a box
    // 200 wide is 10 above and 10 below, whatever its height.
    return std::max(0.0F, r.height - s.borderTopWidth - s.borderBottomWidth - s.paddingTop.Resolve(width).value_or(0) -
                              s.paddingBottom.Resolve(width).value_or(0));
}

// Content of 500 in a viewport of 200 can scroll by 300; content of 150 gives 0, not -50. The
// result is used as the upper bound of std::clamp, which must not be below the lower one.
float ScrollElement::MaxOffset(int axis) const {
    return Scrolls(axis) ? std::max(0.0F, _contentSize[axis] - ViewportSize(axis)) : 0.0F;
}

float ScrollElement::MaxOffsetX() const {
    return MaxOffset(0);
}

float ScrollElement::MaxOffsetY() const {
    return MaxOffset(1);
}

void ScrollElement::ScrollTo(float x, float y) {
    _velocity[0] = _velocity[1] = 0;
    SetOffset(std::clamp(x, 0.0F, MaxOffset(0)), std::clamp(y, 0.0F, MaxOffset(1)));
}

void ScrollElement::SetElasticity(float seconds) {
    _elasticity = std::isfinite(seconds) ? std::max(0.0F, seconds) : 0.0F;
}

void ScrollElement::SetInertia(bool inertia) {
    _inertia = inertia;
    if (!inertia) {
        _velocity[0] = _velocity[1] = 0;
    }
}

bool ScrollElement::IsMoving() const {
    if (_dragging || _velocity[0] != 0 || _velocity[1] != 0) {
        return true;
    }
    // Content past an end still counts as moving at zero velocity, because Advance has yet to
    // bring it back.
    for (int axis = 0; axis < 2; ++axis) {
        if (_offset[axis] < 0 || _offset[axis] > MaxOffset(axis)) {
            return true;
        }
    }
    return false;
}

// Leaves the offset as it is, even if it now lies past the end. The next DidLayout replaces these
// numbers with the measured ones.
void ScrollElement::SetContentSize(float width, float height) {
    _contentSize[0] = width;
    _contentSize[1] = height;
}

// Does not clamp to the ends, since elastic drags and spring backs need offsets beyond them; other
// callers clamp first. It only holds a non-scrolling axis at 0. An unchanged offset returns early,
// so idle frames touch no style and call no listener.
void ScrollElement::SetOffset(float x, float y) {
    x = Scrolls(0) ? x : 0;
    y = Scrolls(1) ? y : 0;
    if (x == _offset[0] && y == _offset[1]) {
        return;
    }
    _offset[0] = x;
    _offset[1] = y;
    _content->SetStyle({.translateX = Length::Px(-x), .translateY = Length::Px(-y)});
    OffsetChanged();
    _offsetListeners.Call(x, y);
}

void ScrollElement::OnPointer(PointerEvent& event) {
    switch (event.type) {
        case PointerEventType::Down:
            // A touch catches a fling.
            _velocity[0] = _velocity[1] = 0;
            break;
        case PointerEventType::Move: {
            if (!event.pressed || !event.dragging) {
                break;
            }
            const double now = Clock::Current().Now();
            if (!_dragging) {
                const float dx = std::abs(event.x - event.startX);
                const float dy = std::abs(event.y - event.startY);
                // On an exact diagonal a vertical view takes the drag and a horizontal one does
                // not, so two nested views of different direction never both claim the same
                // movement.
                const bool along = _mode == Mode::Both || (_mode == Mode::Vertical ? dy >= dx : dx > dy);
                const int axis = _mode == Mode::Horizontal || (_mode == Mode::Both && dx > dy) ? 0 : 1;
                // A drag that cannot move the content is left to the scroll views above.
                if (!along || (MaxOffset(axis) <= 0 && _elasticity <= 0)) {
                    break;
                }
                _dragging = true;
                _dragPointer = event.pointerId;
                // Anchors at the present position, not where the press began, so the content does
                // not jump by the distance already travelled. Pressed at y 100 and recognised at
                // 88 with offset 40, a move to 80 gives 40 - (80 - 88) = 48.
                _anchor[0] = event.x;
                _anchor[1] = event.y;
                _anchorOffset[0] = _offset[0];
                _anchorOffset[1] = _offset[1];
                _velocity[0] = _velocity[1] = 0;
                _lastMove = now;
                event.Capture();
                break;
            }
            // Other fingers must not move the content, as the anchor belongs to the first one.
            if (event.pointerId != _dragPointer) {
                break;
            }
            float next[2];
            const float moved[2] = {event.x - _anchor[0], event.y - _anchor[1]};
            const float delta[2] = {event.deltaX, event.deltaY};
            const double elapsed = now - _lastMove;
            for (int axis = 0; axis < 2; ++axis) {
                // Measured from the anchor rather than summed from deltas, so a pull past an end
                // is retraced exactly on the way back. From offset 40, moving the pointer by +60
                // gives -20: an elastic view shows -10, any other stops at 0.
                const float raw = _anchorOffset[axis] - moved[axis];
                const float end = std::clamp(raw, 0.0F, MaxOffset(axis));
                next[axis] = _elasticity > 0 ? end + (raw - end) * kRubber : end;
                if (elapsed > 0) {
                    // Smoothed, so that one uneven event does not decide the fling.
                    const auto speed = static_cast<float>(-delta[axis] / elapsed);
                    // A pointer moving by -10 in 0.02 s has a speed of 500; after an earlier 300
                    // the result is 400 + 60 = 460. Events with no time between them keep the old
                    // velocity, which avoids dividing by zero.
                    _velocity[axis] = 0.8F * speed + 0.2F * _velocity[axis];
                }
            }
            _lastMove = now;
            SetOffset(next[0], next[1]);
            event.StopPropagation();
            break;
        }
        case PointerEventType::Up:
        case PointerEventType::Cancel:
            if (_dragging && event.pointerId == _dragPointer) {
                _dragging = false;
                // Otherwise the velocity stays as it is, and that alone starts the fling at the
                // next Advance.
                if (!_inertia || event.type == PointerEventType::Cancel ||
                    Clock::Current().Now() - _lastMove > kRestBeforeRelease) {
                    _velocity[0] = _velocity[1] = 0;
                }
                event.StopPropagation();
            }
            break;
        case PointerEventType::Wheel: {
            const float before[2] = {_offset[0], _offset[1]};
            ScrollTo(_offset[0] + event.deltaX, _offset[1] + event.deltaY);
            // At an end the wheel goes on to the scroll views above.
            if (before[0] != _offset[0] || before[1] != _offset[1]) {
                event.StopPropagation();
            }
            break;
        }
        case PointerEventType::Click:
            break;
    }
}

void ScrollElement::Advance(double seconds) {
    if (_dragging || seconds <= 0) {
        return;
    }
    float next[2] = {_offset[0], _offset[1]};
    for (int axis = 0; axis < 2; ++axis) {
        const float end = std::clamp(next[axis], 0.0F, MaxOffset(axis));
        if (next[axis] != end) {
            // Past an end (an elastic pull): spring back, whatever the speed.
            _velocity[axis] = 0;
            // Exponential decay makes the result independent of the frame rate: with elasticity
            // 0.1, an overshoot of 20 is about 7.4 after 0.1 s. The lower bound avoids dividing by
            // zero when elasticity is 0. Decay alone approaches the end without reaching it, hence
            // the snap.
            const float over =
                (next[axis] - end) * static_cast<float>(std::exp(-seconds / std::max(_elasticity, 0.01F)));
            next[axis] = std::abs(over) < kSettled ? end : end + over;
        } else if (_velocity[axis] != 0) {
            next[axis] += _velocity[axis] * static_cast<float>(seconds);
            // The power makes two half-second steps slow a fling as much as one full second. At
            // 1000 units per second, a step of 0.1 s moves 100 and leaves about 819.
            _velocity[axis] *= static_cast<float>(std::pow(kDecelerationRate, seconds));
            if (std::abs(_velocity[axis]) < kStopSpeed) {
                _velocity[axis] = 0;
            }
            // A fling stops dead at the end, even in an elastic view.
            const float clamped = std::clamp(next[axis], 0.0F, MaxOffset(axis));
            if (clamped != next[axis]) {
                next[axis] = clamped;
                _velocity[axis] = 0;
            }
        }
    }
    SetOffset(next[0], next[1]);
}

void ScrollElement::DidLayout() {
    const Rect& content = _content->LayoutRect();
    _contentSize[0] = content.width;
    _contentSize[1] = content.height;
    const Rect& rect = LayoutRect();
    // `_size` starts at -1, so even an empty first layout is reported.
    if (rect.width != _size[0] || rect.height != _size[1]) {
        _size[0] = rect.width;
        _size[1] = rect.height;
        _geometryListeners.Call(rect.width, rect.height);
    }
    // The content may have shrunk; an elastic overshoot springs back by itself.
    if (!_dragging && (_elasticity <= 0 || !IsMoving())) {
        // Without elasticity this also runs during a fling, which keeps its velocity and goes on
        // from the clamped offset.
        SetOffset(std::clamp(_offset[0], 0.0F, MaxOffset(0)), std::clamp(_offset[1], 0.0F, MaxOffset(1)));
    }
}

// A missing or refused attribute leaves its setting alone. Words must match exactly, including
// case.
void ScrollElement::ApplyAttributes() {
    if (const std::string* mode = Attribute("mode")) {
        if (*mode == "vertical") {
            SetScrollMode(Mode::Vertical);
        } else if (*mode == "horizontal") {
            SetScrollMode(Mode::Horizontal);
        } else if (*mode == "both") {
            SetScrollMode(Mode::Both);
        } else {
            Log::Error("Scroll view '{}': mode '{}' is not vertical, horizontal or both", Name(), *mode);
        }
    }
    if (const std::string* text = Attribute("elasticity")) {
        float seconds = 0;
        // A negative number is refused here, whereas SetElasticity would turn it into 0.
        if (ParseFloat(*text, seconds) && seconds >= 0) {
            SetElasticity(seconds);
        } else {
            Log::Error("Scroll view '{}': elasticity '{}' is not a number of seconds", Name(), *text);
        }
    }
    if (const std::string* text = Attribute("inertia")) {
        if (*text == "true" || *text == "false") {
            SetInertia(*text == "true");
        } else {
            Log::Error("Scroll view '{}': inertia '{}' is neither true nor false", Name(), *text);
        }
    }
}

}  // namespace Ulvane::Platform

/*
 * Maps a pointer position on the track to a value in a range, and that value back to the fill's
 * width and the knob's place. Pointer input and attributes go through the public setters, and
 * these pass values through Snap to fit the range and step. ShowValue then updates the parts, and
 * listeners are called only if the value differs. The range has to be set before step and value,
 * because snapping depends on it.
 */
#include "platform/toolkit/SliderElement.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Ulvane::Platform {
namespace {

std::shared_ptr<Element> Part(const char* type, const char* name) {
    auto part = Element::Create(type);
    part->AddClass(name);
    part->SetPicking(PickingMode::Ignore);  // the slider takes the pointer as a whole
    return part;
}

}  // namespace

std::shared_ptr<SliderElement> SliderElement::Create(float low, float high) {
    return std::shared_ptr<SliderElement>(new SliderElement(low, high));
}

// The bounds may come in either order: 10 and 0 make the range 0 to 10. The value starts at the
// low end.
SliderElement::SliderElement(float low, float high)
    : Element("Slider"),
      _low(std::min(low, high)),
      _high(std::max(low, high)),
      _value(_low),
      _label(Part("Label", "slider-label")),
      _track(Part("Box", "slider-track")),
      _fill(Part("Box", "slider-fill")),
      _knob(Part("Box", "slider-knob")) {
    SetStyle({.flexDirection = FlexDirection::Row, .alignItems = Align::Center});
    _track->SetStyle({.flexGrow = 1.0F, .alignSelf = Align::Stretch});
    _fill->SetStyle(
        {.position = Position::Absolute, .left = Length::Px(0), .top = Length::Px(0), .bottom = Length::Px(0)});
    // The knob's centre sits on the value.
    _knob->SetStyle({.position = Position::Absolute, .translateX = Length::Percent(-50)});
    _track->Add(_fill);
    _track->Add(_knob);
    Add(_label);
    Add(_track);
    for (const auto type : {PointerEventType::Down, PointerEventType::Move, PointerEventType::Up}) {
        AddListener(type, [this](PointerEvent& event) { OnPointer(event); });
    }
    ShowValue();
}

void SliderElement::SetRange(float low, float high) {
    if (!std::isfinite(low) || !std::isfinite(high)) {
        return;
    }
    _low = std::min(low, high);
    _high = std::max(low, high);
    const float before = _value;
    _value = Snap(_value);
    // Needed even when the value stays the same, since its place changes: 5 is halfway in 0 to 10
    // but a quarter of the way in 0 to 20.
    ShowValue();
    if (_value != before) {
        _valueListeners.Call(_value);
    }
}

void SliderElement::SetStep(float step) {
    _step = std::isfinite(step) ? std::max(0.0F, step) : 0.0F;
    // Moves the current value onto the new steps and tells listeners if that changes it. A step of
    // 0 leaves values continuous.
    SetValue(_value);
}

float SliderElement::Snap(float value) const {
    value = std::clamp(value, _low, _high);
    if (_step > 0) {
        // Steps count from the low end, not from zero: low 1 and step 3 allow 1, 4, 7. With range
        // 0 to 10 and step 4, the value 10 rounds to 12 and then drops to 8.
        value = _low + std::round((value - _low) / _step) * _step;
        // A range that is not a whole number of steps ends on its last whole step.
        if (value > _high) {
            value -= _step;
        }
    }
    return std::clamp(value, _low, _high);
}

void SliderElement::SetValue(float value) {
    // NaN would pass through the clamp and be stored.
    if (!std::isfinite(value)) {
        return;
    }
    value = Snap(value);
    if (value != _value) {
        _value = value;
        ShowValue();
        _valueListeners.Call(_value);
    }
}

void SliderElement::ShowValue() {
    // An empty range puts the knob at the start instead of dividing by zero.
    const float fraction = _high > _low ? (_value - _low) / (_high - _low) : 0.0F;
    _fill->SetStyle({.width = Length::Percent(fraction * 100)});
    _knob->SetStyle({.left = Length::Percent(fraction * 100)});
}

void SliderElement::SetLabel(std::string text) {
    _label->SetText(std::move(text));
}

void SliderElement::OnPointer(PointerEvent& event) {
    if (event.type == PointerEventType::Down) {
        // Capturing keeps the drag going when the pointer leaves the slider; positions beyond the
        // track then give the nearest end.
        event.Capture();
    } else if (!event.pressed && event.type == PointerEventType::Move) {
        return;  // hovering
    }
    const Rect& track = _track->LayoutRect();
    // Without a laid-out width there is nothing to divide by.
    if (track.width <= 0) {
        return;
    }
    // With the track at x 50 and 200 wide, localX 100 gives 0.25, so 2.5 in a range of 0 to 10
    // before snapping.
    const float fraction = std::clamp((event.localX - track.x) / track.width, 0.0F, 1.0F);
    SetValue(_low + fraction * (_high - _low));
    event.StopPropagation();
}

void SliderElement::ApplyAttributes() {
    const auto number = [this](const char* name, float& value) {
        const std::string* text = Attribute(name);
        if (text == nullptr) {
            return false;
        }
        const auto result = std::from_chars(text->data(), text->data() + text->size(), value);
        if (result.ec != std::errc() || result.ptr != text->data() + text->size() || !std::isfinite(value)) {
            Log::Error("Slider '{}': {} '{}' is not a number", Name(), name, *text);
            return false;
        }
        return true;
    };
    // Starting from the current settings lets a missing bound keep its value.
    float low = _low, high = _high, step = _step, value = _value;
    number("low-value", low);
    number("high-value", high);
    // Range first, or a value of 50 meant for 0 to 100 could be clamped to the old high end. Step
    // comes before value so that, with low 0 and step 5, a value of 12 reaches listeners as 10
    // straight away.
    SetRange(low, high);
    if (number("step", step)) {
        SetStep(step);
    }
    if (number("value", value)) {
        SetValue(value);
    }
    if (const std::string* label = Attribute("label")) {
        SetLabel(*label);
    }
}

}  // namespace Ulvane::Platform

#pragma once
#include "platform/toolkit/Element.h"
#include "platform/toolkit/ListenerList.h"

#include <memory>
#include <string>

namespace Ulvane::Platform {

// A horizontal slider (type "Slider"): a value between `LowValue` and `HighValue`, snapped to
// `Step` from the low end. A pointer that goes down on it takes the pointer (so an enclosing
// scroll view does not scroll) and sets the value from its position on the track until it is
// lifted. Children, for style sheets: a label ("slider-label") and a track ("slider-track")
// holding the filled part ("slider-fill") and the knob ("slider-knob"). Main thread only.
class SliderElement : public Element {
public:
    static std::shared_ptr<SliderElement> Create(float low = 0, float high = 100);

    float LowValue() const { return _low; }
    float HighValue() const { return _high; }
    // A reversed range is swapped; the value is clamped into it (and listeners told if it moved).
    void SetRange(float low, float high);
    // 0 (the default) for any value; 1 for whole numbers.
    float Step() const { return _step; }
    void SetStep(float step);
    float Value() const { return _value; }
    // Clamps and snaps; tells the listeners when the value changed.
    void SetValue(float value);

    const std::string& Label() const { return _label->Text(); }
    void SetLabel(std::string text);

    Element& Track() { return *_track; }
    Element& Knob() { return *_knob; }

    // Told the new value after every change.
    int AddValueListener(std::function<void(float value)> listener) { return _valueListeners.Add(listener); }
    void RemoveValueListener(int id) { _valueListeners.Remove(id); }

    // Attributes: low-value, high-value, step, value, label.
    void ApplyAttributes() override;

protected:
    SliderElement(float low, float high);

private:
    void OnPointer(PointerEvent& event);
    float Snap(float value) const;
    void ShowValue();

    float _low, _high;
    float _step = 0;
    float _value;
    std::shared_ptr<Element> _label, _track, _fill, _knob;
    ListenerList<float> _valueListeners;
};

}  // namespace Ulvane::Platform

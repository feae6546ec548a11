#pragma once
#include "platform/toolkit/SliderElement.h"
#include "ui/ViewOf.h"

#include <cmath>
#include <string>

namespace Ulvane {

// A view over a slider element of whole values: its label, its value and its bounds. The
// element snaps to whole numbers from the moment it is wrapped. Main thread only.
template <typename T = Platform::SliderElement>
class SliderViewOf : public ViewOf<T> {
public:
    explicit SliderViewOf(std::shared_ptr<Platform::Element> root) : ViewOf<T>(std::move(root)) {
        this->RootElement().SetStep(1);
    }

    std::string Label() const { return this->RootElement().Label(); }
    void SetLabel(std::string label) { this->RootElement().SetLabel(std::move(label)); }
    int Value() const { return static_cast<int>(std::lround(this->RootElement().Value())); }
    void SetValue(int value) { this->RootElement().SetValue(static_cast<float>(value)); }
    int LowValue() const { return static_cast<int>(std::lround(this->RootElement().LowValue())); }
    // A bound past the other one swaps them; the value is clamped into the range.
    void SetLowValue(int value) {
        this->RootElement().SetRange(static_cast<float>(value), this->RootElement().HighValue());
    }
    int HighValue() const { return static_cast<int>(std::lround(this->RootElement().HighValue())); }
    void SetHighValue(int value) {
        this->RootElement().SetRange(this->RootElement().LowValue(), static_cast<float>(value));
    }
};

}  // namespace Ulvane

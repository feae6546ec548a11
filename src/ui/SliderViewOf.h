#pragma once
#include "ui/ViewOf.h"

#include <charconv>
#include <string>

namespace Ulvane {

// A view over an integer slider element: its label and its value between two bounds, kept
// as the element's "label", "value", "low-value" and "high-value" attributes (the layout's
// own attributes give the first values). Main thread only.
template <typename T = Platform::Element>
class SliderViewOf : public ViewOf<T> {
public:
    using ViewOf<T>::ViewOf;

    std::string Label() const {
        const auto* text = this->Root().Attribute("label");
        return text != nullptr ? *text : std::string();
    }
    void SetLabel(std::string label) { this->Root().SetAttribute("label", std::move(label)); }
    // 0 when the attribute is missing or not an integer.
    int Value() const { return Number("value"); }
    void SetValue(int value) { this->Root().SetAttribute("value", std::to_string(value)); }
    int LowValue() const { return Number("low-value"); }
    void SetLowValue(int value) { this->Root().SetAttribute("low-value", std::to_string(value)); }
    int HighValue() const { return Number("high-value"); }
    void SetHighValue(int value) { this->Root().SetAttribute("high-value", std::to_string(value)); }

private:
    int Number(const char* name) const {
        const auto* text = this->Root().Attribute(name);
        int value = 0;
        if (text != nullptr) {
            std::from_chars(text->data(), text->data() + text->size(), value);
        }
        return value;
    }
};

}  // namespace Ulvane

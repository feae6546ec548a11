#pragma once
#include "ui/SliderViewOf.h"

namespace Ulvane {

// A `Slider` element of a layout (whole values).
class Slider : public SliderViewOf<> {
public:
    explicit Slider(std::shared_ptr<Platform::Element> root) : SliderViewOf(std::move(root)) {}
    Slider() : SliderViewOf(Platform::SliderElement::Create()) {}

    static bool Accepts(const Platform::Element& element) {
        return dynamic_cast<const Platform::SliderElement*>(&element) != nullptr;
    }
};

}  // namespace Ulvane

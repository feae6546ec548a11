#pragma once
#include "ui/SliderViewOf.h"

namespace Ulvane {

// A `Slider` element of a layout (integer values).
class Slider : public SliderViewOf<> {
public:
    explicit Slider(std::shared_ptr<Platform::Element> root) : SliderViewOf(std::move(root)) {}
    Slider() : SliderViewOf(Platform::Element::Create("Slider")) {}

    static bool Accepts(const Platform::Element& element) { return element.Type() == "Slider"; }
};

}  // namespace Ulvane

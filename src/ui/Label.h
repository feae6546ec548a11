#pragma once
#include "ui/TextViewOf.h"

namespace Ulvane {

// A `Label` element of a layout.
class Label : public TextViewOf<> {
public:
    explicit Label(std::shared_ptr<Platform::Element> root) : TextViewOf(std::move(root)) {}
    Label() : TextViewOf(Platform::Element::Create("Label")) {}

    static bool Accepts(const Platform::Element& element) { return element.Type() == "Label"; }
};

}  // namespace Ulvane

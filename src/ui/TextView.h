#pragma once
#include "ui/TextViewOf.h"

namespace Ulvane {

// Any text element of a layout: `Text`, `Label`, `Button` or `TextField`.
class TextView : public TextViewOf<> {
public:
    explicit TextView(std::shared_ptr<Platform::Element> root) : TextViewOf(std::move(root)) {}
    // A new `Text` element.
    TextView() : TextViewOf(Platform::Element::Create("Text")) {}

    static bool Accepts(const Platform::Element& element) {
        const auto& type = element.Type();
        return type == "Text" || type == "Label" || type == "Button" || type == "TextField";
    }
};

}  // namespace Ulvane

#pragma once
#include "ui/TextViewOf.h"

#include <functional>

namespace Ulvane {

// A `Button` element of a layout. Its click handler is told the button; handlers added with
// `AddClickedHandler` are independent of it. Main thread only.
class Button : public TextViewOf<> {
public:
    explicit Button(std::shared_ptr<Platform::Element> root) : TextViewOf(std::move(root)) {}
    Button() : TextViewOf(Platform::Element::Create("Button")) {}
    ~Button() override;

    static bool Accepts(const Platform::Element& element) { return element.Type() == "Button"; }

    // Replaces the handler that an earlier call set; null removes it. The button must be held
    // by a `shared_ptr` (as the lookups make it); the handler runs while the button exists.
    void SetOnClickListener(std::function<void(Button&)> onClick);
    // Handlers on the element's click, kept until removed by their id.
    int AddClickedHandler(std::function<void()> handler);
    void RemoveClickedHandler(int id);

private:
    int _clickListener = 0;
};

}  // namespace Ulvane

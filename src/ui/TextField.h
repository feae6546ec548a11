#pragma once
#include "ui/TextViewOf.h"

#include <functional>
#include <string>

namespace Ulvane {

// A `TextField` element of a layout: its text is the value. Main thread only.
class TextField : public TextViewOf<> {
public:
    // Told each new value; it must not keep the text field's owner alive.
    using ValueChangeCallback = std::function<void(const std::string& text)>;

    explicit TextField(std::shared_ptr<Platform::Element> root) : TextViewOf(std::move(root)) {}
    TextField() : TextViewOf(Platform::Element::Create("TextField")) {}

    static bool Accepts(const Platform::Element& element) { return element.Type() == "TextField"; }

    void SetValueChangeCallback(ValueChangeCallback callback) { _callback = std::move(callback); }
    // Sets the text; a changed value is told to the callback.
    void SetValue(std::string value);

private:
    ValueChangeCallback _callback;
};

}  // namespace Ulvane

#pragma once
#include "platform/toolkit/TextFieldElement.h"
#include "ui/ViewOf.h"

#include <functional>
#include <string>

namespace Ulvane {

// A `TextField` element of a layout: its value is the text entered (without the input
// method's open composition). Main thread only.
class TextField : public ViewOf<Platform::TextFieldElement> {
public:
    // Told each new value, typed or set; it must not keep the text field's owner alive.
    using ValueChangeCallback = std::function<void(const std::string& text)>;

    explicit TextField(std::shared_ptr<Platform::Element> root);
    TextField() : TextField(Platform::TextFieldElement::Create()) {}
    ~TextField() override;

    static bool Accepts(const Platform::Element& element) {
        return dynamic_cast<const Platform::TextFieldElement*>(&element) != nullptr;
    }

    void SetValueChangeCallback(ValueChangeCallback callback) { _callback = std::move(callback); }
    const std::string& Text() const { return RootElement().Value(); }
    // Replaces the value (cut to the element's limit); a changed value is told to the callback.
    void SetValue(std::string value) { RootElement().SetValue(value); }
    void SetText(std::string value) { SetValue(std::move(value)); }

private:
    ValueChangeCallback _callback;
    int _listener = 0;
};

}  // namespace Ulvane

#include "platform/toolkit/ToggleElement.h"

#include "platform/base/Log.h"

namespace Ulvane::Platform {

std::shared_ptr<ToggleElement> ToggleElement::Create(bool checked) {
    return std::shared_ptr<ToggleElement>(new ToggleElement(checked));
}

ToggleElement::ToggleElement(bool checked) : Element("Toggle") {
    auto knob = Element::Create();
    knob->AddClass("toggle-knob");
    knob->SetPicking(PickingMode::Ignore);
    Add(knob);
    SetChecked(checked);
    AddListener(PointerEventType::Click, [this](PointerEvent& event) {
        event.StopPropagation();
        SetChecked(!_checked);
        _listeners.Call(_checked);
    });
}

void ToggleElement::SetChecked(bool checked) {
    _checked = checked;
    if (checked) {
        AddClass("checked");
    } else {
        RemoveClass("checked");
    }
}

void ToggleElement::ApplyAttributes() {
    if (const std::string* text = Attribute("checked")) {
        if (*text == "true" || *text == "false") {
            SetChecked(*text == "true");
        } else {
            Log::Error("Toggle '{}': checked '{}' is neither true nor false", Name(), *text);
        }
    }
}

}  // namespace Ulvane::Platform

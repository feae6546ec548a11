#pragma once
#include "platform/toolkit/Element.h"
#include "platform/toolkit/ListenerList.h"

#include <memory>

namespace Ulvane::Platform {

// A switch (type "Toggle"): a click flips its state and tells the listeners. It carries the
// class "checked" while on, and holds one child, the knob ("toggle-knob"), for style sheets.
// Main thread only.
class ToggleElement : public Element {
public:
    static std::shared_ptr<ToggleElement> Create(bool checked = false);

    bool Checked() const { return _checked; }
    // Sets the state without telling the listeners (the owner knows).
    void SetChecked(bool checked);
    // Told the new state after a click flipped it.
    int AddChangeListener(std::function<void(bool checked)> listener) { return _listeners.Add(listener); }
    void RemoveChangeListener(int id) { _listeners.Remove(id); }

    // Attributes: checked ("true", "false").
    void ApplyAttributes() override;

protected:
    explicit ToggleElement(bool checked);

private:
    bool _checked = false;
    ListenerList<bool> _listeners;
};

}  // namespace Ulvane::Platform

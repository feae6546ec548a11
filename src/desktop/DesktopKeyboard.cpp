/*
 * Keeps the toolkit's bar and the current on-screen keyboard in step both ways: Follow carries the
 * keyboard's text and limit into the bar, and the two listeners carry typing and the ending back.
 * Both directions go through _shown, a weak reference, so a keyboard destroyed in the meantime is
 * skipped.
 */
#include "desktop/DesktopKeyboard.h"

#include "ui/OnScreenKeyboard.h"

namespace Ulvane {

DesktopKeyboard::DesktopKeyboard(float width, float height, const Platform::TextMeasurer* measurer)
    : _bar(width, height, measurer) {
    _bar.SetChangeListener([this](const std::string& text) {
        if (const auto keyboard = _shown.lock(); keyboard && keyboard->IsVisible()) {
            keyboard->SetText(text);
            // Read back rather than copied from the bar: if SetText alters the text, _seen holds
            // the altered form and the next Follow finds nothing to refill.
            _seen = keyboard->Text();
        }
    });
    _bar.SetEndListener([this](Platform::KeyboardBar::Ending ending) {
        const auto keyboard = _shown.lock();
        _shown.reset();
        if (!keyboard) {
            return;
        }
        switch (ending) {
            case Platform::KeyboardBar::Ending::Confirmed:
                keyboard->Submit();
                break;
            case Platform::KeyboardBar::Ending::Canceled:
                keyboard->Cancel();
                break;
            case Platform::KeyboardBar::Ending::Dismissed:
                keyboard->Close();
                break;
        }
    });
}

void DesktopKeyboard::Follow() {
    const auto keyboard = OnScreenKeyboard::Current();
    if (!keyboard) {
        _shown.reset();
        _bar.Close();
        return;
    }
    if (keyboard != _shown.lock() || !_bar.IsOpen()) {
        _shown = keyboard;
        _seen = keyboard->Text();
        _bar.Open(_seen, keyboard->CharacterLimit());
    } else if (keyboard->Text() != _seen) {
        _seen = keyboard->Text();
        _bar.SetText(_seen);
    }
}

}  // namespace Ulvane

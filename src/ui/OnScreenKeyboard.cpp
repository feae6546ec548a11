/*
 * Tracks the one open keyboard through a weak pointer, so whoever opened it decides how long it
 * lives. Opening another closes the earlier one first, and once a status ends the keyboard its
 * text and status are frozen.
 */
#include "ui/OnScreenKeyboard.h"

#include "ui/StringExtension.h"

namespace Ulvane {
namespace {

std::weak_ptr<OnScreenKeyboard>& Opened() {
    static std::weak_ptr<OnScreenKeyboard> keyboard;
    return keyboard;
}

}  // namespace

OnScreenKeyboard::OnScreenKeyboard(std::string text, int characterLimit) : _characterLimit(characterLimit) {
    SetText(std::move(text));
}

std::shared_ptr<OnScreenKeyboard> OnScreenKeyboard::Open(std::string text, int characterLimit) {
    if (const auto earlier = Current()) {
        earlier->Close();
    }
    auto keyboard = std::make_shared<OnScreenKeyboard>(std::move(text), characterLimit);
    Opened() = keyboard;
    return keyboard;
}

std::shared_ptr<OnScreenKeyboard> OnScreenKeyboard::Current() {
    auto keyboard = Opened().lock();
    return keyboard && keyboard->IsVisible() ? keyboard : nullptr;
}

void OnScreenKeyboard::SetText(std::string text) {
    if (!IsVisible()) {
        return;
    }
    _text = _characterLimit > 0 ? StringExtension::SubString(text, _characterLimit) : std::move(text);
}

// The first ending wins: `Close` after `Submit` leaves the status at Done.
void OnScreenKeyboard::End(Status status) {
    if (IsVisible()) {
        _status = status;
    }
}

}  // namespace Ulvane

#include "platform/toolkit/TextFieldElement.h"

#include "platform/base/Log.h"
#include "platform/toolkit/Utf8Text.h"

#include <charconv>

namespace Ulvane::Platform {

std::shared_ptr<TextFieldElement> TextFieldElement::Create() {
    return std::shared_ptr<TextFieldElement>(new TextFieldElement());
}

std::optional<TextFieldElement::EditKey> TextFieldElement::EditKeyOf(Key key) {
    switch (key) {
        case Key::Backspace:
            return EditKey::Backspace;
        case Key::Delete:
            return EditKey::Delete;
        case Key::Enter:
            return EditKey::Enter;
        case Key::Left:
            return EditKey::Left;
        case Key::Right:
            return EditKey::Right;
        case Key::Home:
            return EditKey::Home;
        case Key::End:
            return EditKey::End;
        default:
            return std::nullopt;
    }
}

TextFieldElement::TextFieldElement() : Element("TextField") {
    SetStyle({.overflow = Overflow::Hidden, .whiteSpace = WhiteSpace::NoWrap});
}

void TextFieldElement::SetValue(std::string_view value) {
    std::string text = Utf8Text::Sanitize(value);
    if (_maxLength > 0) {
        text.resize(Utf8Text::Utf16Prefix(text, static_cast<std::size_t>(_maxLength)).size());
    }
    _composition.clear();
    _compositionCursor = 0;
    const bool changed = text != _value;
    _value = std::move(text);
    _caret = _value.size();
    Show();
    if (changed) {
        Changed();
    }
}

void TextFieldElement::SetMaxLength(int units) {
    _maxLength = std::max(0, units);
    if (_maxLength > 0 && Utf8Text::Utf16Length(_value) > static_cast<std::size_t>(_maxLength)) {
        const std::size_t caret = _caret;
        SetValue(_value);
        _caret = std::min(caret, _value.size());
        Show();
    }
}

void TextFieldElement::SetCaret(std::size_t offset) {
    offset = std::min(offset, _value.size());
    // Onto the start of the character that holds it.
    while (offset > 0 && offset < _value.size() && (static_cast<unsigned char>(_value[offset]) & 0xC0) == 0x80) {
        --offset;
    }
    _caret = offset;
    Show();
}

void TextFieldElement::InsertText(std::string_view text) {
    _composition.clear();
    _compositionCursor = 0;
    std::string insert = Utf8Text::Sanitize(text);
    if (_maxLength > 0) {
        const std::size_t used = Utf8Text::Utf16Length(_value);
        const std::size_t room = used >= static_cast<std::size_t>(_maxLength) ? 0 : _maxLength - used;
        insert.resize(Utf8Text::Utf16Prefix(insert, room).size());
    }
    if (insert.empty()) {
        Show();
        return;
    }
    _value.insert(_caret, insert);
    _caret += insert.size();
    Show();
    Changed();
}

void TextFieldElement::SetComposition(std::string_view text, int cursor) {
    _composition = Utf8Text::Sanitize(text);
    _compositionCursor = std::max(0, cursor);
    Show();
}

void TextFieldElement::PressKey(EditKey key) {
    switch (key) {
        case EditKey::Backspace:
            if (_composition.empty() && _caret > 0) {
                const std::size_t start = Utf8Text::Previous(_value, _caret);
                _value.erase(start, _caret - start);
                _caret = start;
                Show();
                Changed();
            }
            break;
        case EditKey::Delete:
            if (_composition.empty() && _caret < _value.size()) {
                _value.erase(_caret, Utf8Text::Next(_value, _caret) - _caret);
                Show();
                Changed();
            }
            break;
        case EditKey::Enter: {
            const std::string value = _value;  // a listener may change or destroy the field
            _submitted.Call(value);
            break;
        }
        case EditKey::Left:
            SetCaret(Utf8Text::Previous(_value, _caret));
            break;
        case EditKey::Right:
            SetCaret(Utf8Text::Next(_value, _caret));
            break;
        case EditKey::Home:
            SetCaret(0);
            break;
        case EditKey::End:
            SetCaret(_value.size());
            break;
    }
}

std::size_t TextFieldElement::DisplayCaret() const {
    return _caret + Utf8Text::OffsetOfCodePoint(_composition, static_cast<std::size_t>(_compositionCursor));
}

void TextFieldElement::Show() {
    std::string shown = _value;
    shown.insert(_caret, _composition);
    SetText(std::move(shown));
}

void TextFieldElement::Changed() {
    const std::string value = _value;
    _changed.Call(value);
}

void TextFieldElement::ApplyAttributes() {
    if (const std::string* text = Attribute("max-length")) {
        int units = 0;
        const auto result = std::from_chars(text->data(), text->data() + text->size(), units);
        if (result.ec == std::errc() && result.ptr == text->data() + text->size() && units >= 0) {
            SetMaxLength(units);
        } else {
            Log::Error("Text field '{}': max-length '{}' is not a number of characters", Name(), *text);
        }
    }
    if (const std::string* value = Attribute("value")) {
        SetValue(*value);
    }
}

}  // namespace Ulvane::Platform

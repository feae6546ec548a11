#pragma once
#include "platform/render/WindowEvent.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/ListenerList.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// A one-line text field (type "TextField") as fed by a host's text input: committed text,
// the input method's uncommitted composition and editing keys. `Value` is the text entered;
// the element's `Text` is what is shown, the composition spliced in at the caret. Lengths
// count UTF-16 units and a cut never splits a character. Main thread only.
class TextFieldElement : public Element {
public:
    enum class EditKey { Backspace, Delete, Enter, Left, Right, Home, End };

    static std::shared_ptr<TextFieldElement> Create();
    // The editing key that a window's key is, if any.
    static std::optional<EditKey> EditKeyOf(Key key);

    const std::string& Value() const { return _value; }
    // Replaces the value (invalid UTF-8 replaced, cut to `MaxLength`), ends any composition and
    // puts the caret at the end; tells the change listeners when the value changed.
    void SetValue(std::string_view value);
    // At most this many UTF-16 units; 0 (the default) for no limit. Cuts the value now.
    int MaxLength() const { return _maxLength; }
    void SetMaxLength(int units);

    // Byte offset of the caret in `Value`, always between two characters.
    std::size_t Caret() const { return _caret; }
    void SetCaret(std::size_t offset);

    // Committed text (typed keys, a pasted text, the input method's result): replaces the
    // composition and goes in at the caret, cut to what `MaxLength` leaves room for.
    void InsertText(std::string_view text);
    // The input method's uncommitted text, shown at the caret and not part of `Value`, with its
    // own cursor in code points; "" ends it.
    void SetComposition(std::string_view text, int cursor);
    const std::string& Composition() const { return _composition; }
    // Backspace and Delete remove one character (and do nothing while a composition is open,
    // which the input method edits itself); Enter confirms the value to the submit listeners.
    void PressKey(EditKey key);

    // Where the caret is drawn, as a byte offset in `Text`.
    std::size_t DisplayCaret() const;

    // Told the new value after every change.
    int AddChangeListener(std::function<void(const std::string&)> listener) { return _changed.Add(listener); }
    void RemoveChangeListener(int id) { _changed.Remove(id); }
    // Told the value when Enter confirms it.
    int AddSubmitListener(std::function<void(const std::string&)> listener) { return _submitted.Add(listener); }
    void RemoveSubmitListener(int id) { _submitted.Remove(id); }

    // Attributes: max-length, value.
    void ApplyAttributes() override;

protected:
    TextFieldElement();

private:
    void Show();
    void Changed();

    std::string _value;
    std::size_t _caret = 0;
    std::string _composition;
    int _compositionCursor = 0;
    int _maxLength = 0;
    ListenerList<const std::string&> _changed;
    ListenerList<const std::string&> _submitted;
};

}  // namespace Ulvane::Platform

#pragma once
#include "platform/render/Geometry.h"
#include "platform/render/WindowEvent.h"
#include "platform/toolkit/Panel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

class TextFieldElement;
class TextMeasurer;

// The keyboard bar of a host without an on-screen keyboard of its own: a panel of its own,
// laid over the screens, with a bar along the bottom edge that shows the text typed so far
// with a caret, the input method's uncommitted text (underlined, at the caret), the count of
// UTF-16 units against the limit and a confirm button. The host feeds it its text input and
// keys. It ends as a phone's keyboard does: Enter or the button confirms, Escape cancels, a
// click outside the bar dismisses it. Elements: "keyboard_bar" (the bar), "keyboard_bar_text"
// (a text field whose value is the text), "keyboard_bar_limit", "keyboard_bar_done" and
// "keyboard_bar_outside" (the rest of the screen). Main thread only.
class KeyboardBar {
public:
    enum class Ending { Confirmed, Canceled, Dismissed };

    // `width` × `height` in layout units; `measurer` (which places the caret) must outlive the bar.
    KeyboardBar(float width, float height, const TextMeasurer* measurer);
    ~KeyboardBar();
    KeyboardBar(const KeyboardBar&) = delete;
    KeyboardBar& operator=(const KeyboardBar&) = delete;

    Panel& GetPanel() { return _panel; }
    void SetSize(float width, float height) { _panel.SetSize(width, height); }

    // Shows the bar with `text`, cut to `characterLimit` UTF-16 units (0: no limit), the caret
    // at its end.
    void Open(std::string_view text, int characterLimit);
    bool IsOpen() const { return _open; }
    // Hides the bar without telling the end listener.
    void Close();

    const std::string& Text() const;
    // Replaces the text as its owner changed it: cut to the limit, any composition ended, the
    // caret at the end. The change listener is not told.
    void SetText(std::string_view text);
    int CharacterLimit() const { return _limit; }

    // Committed text at the caret, cut to what the limit leaves room for.
    void InsertText(std::string_view text);
    // The input method's uncommitted text, with its cursor in code points; "" ends it.
    void SetComposition(std::string_view text, int cursor);
    const std::string& Composition() const;
    // Enter confirms and Escape cancels; Backspace and Delete remove one code point (a whole
    // emoji, never half a pair); Left, Right, Home and End move the caret. False for a key the
    // bar does not take, or while it is closed.
    bool PressKey(Key key);

    // Told the text after each change made through the bar.
    void SetChangeListener(std::function<void(const std::string&)> listener) { _changed = std::move(listener); }
    // Told once how the bar ended; it is closed by then.
    void SetEndListener(std::function<void(Ending)> listener) { _ended = std::move(listener); }

    // Where the text is edited, in panel units, for the input method's candidate window.
    Rect TextArea() const;

private:
    class Viewport;

    void End(Ending ending);
    // Shows the count and places the text, caret and composition.
    void Refresh();
    // Places them only: after a layout the box may have a new width.
    void Place();

    Panel _panel;
    const TextMeasurer* _measurer;
    std::shared_ptr<Element> _outside, _bar, _box, _caret, _underline, _limitLabel, _done;
    std::shared_ptr<Viewport> _viewport;
    std::shared_ptr<TextFieldElement> _field;
    float _scroll = 0;
    int _limit = 0;
    bool _open = false;
    std::function<void(const std::string&)> _changed;
    std::function<void(Ending)> _ended;
};

}  // namespace Ulvane::Platform

#pragma once
#include <memory>
#include <string>

namespace Ulvane {

// The on-screen keyboard: the text being typed and how the keyboard ended. A window opens it;
// the host types into the open one (`Current`) and confirms or cancels it, and the window
// reads it once a frame. Main thread.
class OnScreenKeyboard {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    // Opens a keyboard with `text`, holding at most `characterLimit` UTF-16 units (0: no
    // limit); an earlier open keyboard loses its focus.
    static std::shared_ptr<OnScreenKeyboard> Open(std::string text, int characterLimit);
    // The open keyboard, or null.
    static std::shared_ptr<OnScreenKeyboard> Current();

    const std::string& Text() const { return _text; }
    // Replaces the text, cut to the limit; nothing once the keyboard has closed.
    void SetText(std::string text);
    int CharacterLimit() const { return _characterLimit; }
    Status GetStatus() const { return _status; }
    bool IsVisible() const { return _status == Status::Visible; }

    // The user confirms or cancels; the module, or a tap beside the keyboard, closes it (focus
    // lost). Only the first counts.
    void Submit() { End(Status::Done); }
    void Cancel() { End(Status::Canceled); }
    void Close() { End(Status::LostFocus); }

    OnScreenKeyboard(std::string text, int characterLimit);

private:
    void End(Status status);

    std::string _text;
    int _characterLimit;
    Status _status = Status::Visible;
};

}  // namespace Ulvane

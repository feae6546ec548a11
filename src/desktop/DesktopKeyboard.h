#pragma once
#include "platform/toolkit/KeyboardBar.h"

#include <memory>
#include <string>

namespace Ulvane {

class OnScreenKeyboard;

// The module's on-screen keyboard as the desktop shows it: the toolkit's keyboard bar, open
// while a keyboard is, showing its text and limit. What is typed into the bar becomes the
// keyboard's text; the bar's ending confirms, cancels or (a click outside) takes the focus from
// the keyboard, as a phone's would. The window's text input and keys go to `Bar` while it is
// open. Main thread.
class DesktopKeyboard {
public:
    // The bar's panel is `width` × `height` screen units.
    DesktopKeyboard(float width, float height, const Platform::TextMeasurer* measurer);

    // Opens, refills or closes the bar after the open keyboard; called before the screens are
    // read, so that they show the keyboard as it is.
    void Follow();
    bool IsOpen() const { return _bar.IsOpen(); }
    Platform::KeyboardBar& Bar() { return _bar; }

private:
    Platform::KeyboardBar _bar;
    std::weak_ptr<OnScreenKeyboard> _shown;
    // The keyboard's text as the bar last took it, so that a text the bar would clean up is
    // not taken again at every frame.
    std::string _seen;
};

}  // namespace Ulvane

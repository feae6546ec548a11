#pragma once
#include "platform/render/Geometry.h"
#include "platform/render/WindowEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

namespace Platform {
class Element;
class KeyboardBar;
class Panel;
}  // namespace Platform

// The module's screens as a user sees them and touches them: the panels of the enabled
// windows, bottom first by sorting order, in screen units (the render window's layout units).
// Finds elements by name or shown text, and taps through hit testing, so that a covered or
// hidden element cannot be tapped. The driver and the headless test app share it. Main thread;
// results are valid until the next frame.
class ScreenProbe {
public:
    struct Layer {
        Platform::Panel* panel = nullptr;
        float unitsPerScreenUnit = 1;  // panel layout units in one screen unit
        float pixelsPerUnit = 1;       // device pixels in one panel layout unit
    };
    struct Shown {
        std::string name;
        std::string text;     // as shown: rich-text tags removed
        Platform::Rect rect;  // in screen units
        Platform::Element* element = nullptr;
        std::size_t layer = 0;
    };

    // The windows' panels of the running engine; `screenScale` is device pixels per screen unit.
    static ScreenProbe OfWindows(float screenScale);
    explicit ScreenProbe(std::vector<Layer> layers) : _layers(std::move(layers)) {}

    const std::vector<Layer>& Layers() const { return _layers; }
    // Puts the host's keyboard bar, when it is open, over the windows: a panel in screen units
    // that typing and keys then go to.
    void AddKeyboardBar(Platform::KeyboardBar& bar, float pixelsPerUnit);

    // Every displayed, visible element with a box on screen, in drawing order; `rect` is the part
    // that shows (moved by translates and scales, cut by the clipping boxes around it).
    std::vector<Shown> Visible() const;
    // The `index`-th (from 0) visible element named `name`.
    std::optional<Shown> FindByName(std::string_view name, int index = 0) const;
    // The first visible element whose shown text is `text`, or else the first that contains it.
    std::optional<Shown> FindText(std::string_view text) const;

    // The layer and element that a pointer at (x, y) lands on: the topmost layer whose pick
    // finds something other than its bare root.
    struct Hit {
        std::size_t layer = 0;
        Platform::Element* element = nullptr;
    };
    std::optional<Hit> HitAt(float x, float y) const;

    // A press and release at the middle of `shown`. An error text when the pointer would land
    // on something else there ("" on success).
    std::string Tap(const Shown& shown) const;
    // A press and release at (x, y), on whatever is there.
    void TapAt(float x, float y) const;
    // A press at the first point, moves to the second in steps, a release there.
    void Drag(float fromX, float fromY, float toX, float toY) const;

    // Types `text` into the open on-screen keyboard (at the keyboard bar's caret, or after its
    // text) and confirms it, or else into the focused text field and presses Enter. With
    // `confirm` false it only types, as a user does before a key that the screen reacts to while
    // typing ("@"). An error text when neither is open.
    std::string Type(const std::string& text, bool confirm = true) const;
    // Presses `key` where typing goes, as `Type` finds it: the keyboard bar, or else the open
    // keyboard (Enter confirms, Escape cancels, Backspace removes a code point), or else the
    // focused text field. An error text when none is open.
    std::string Press(Platform::Key key) const;

    // Pointer input routed as a user's would be: a press goes to the layer under it, which
    // keeps the gesture until the release; a press that no layer takes goes to the garden's
    // world, where its release is a tap. `down` tracks the pressed layer between calls.
    enum class Pointer { Down, Move, Up };
    void Send(Pointer type, float x, float y, std::optional<std::size_t>& pressed) const;
    void Wheel(float x, float y, float deltaX, float deltaY) const;

private:
    static constexpr std::size_t WorldLayer = static_cast<std::size_t>(-1);
    void TapWorld(float x, float y) const;

    std::vector<Layer> _layers;
    Platform::KeyboardBar* _keyboardBar = nullptr;
    float _screenScale = 1;  // device pixels per screen unit
};

}  // namespace Ulvane

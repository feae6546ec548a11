#pragma once
#include "platform/toolkit/Element.h"
#include "platform/toolkit/FlexLayout.h"
#include "platform/toolkit/PointerEvent.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace Ulvane::Platform {

class TextFieldElement;
class TextMeasurer;

// The top of one UI tree on screen: owns the root element (sized to the panel), restyles and
// lays out only what changed, picks the element under a point, routes pointer gestures
// (capture, drag threshold, click) and the keyboard focus, and steps widgets that move by
// themselves. Main thread only.
class Panel {
public:
    struct Stats {
        std::uint64_t updates = 0;  // calls of Update that found something changed
        std::uint64_t layoutPasses = 0;
        std::uint64_t layoutNodes = 0;  // elements computed by the layout engine
    };
    // Distance in layout units that a pressed pointer may move and still tap.
    static constexpr float kDragThreshold = 8;

    // `measurer` must outlive the panel; null measures every text as empty.
    explicit Panel(float width, float height, const TextMeasurer* measurer = nullptr);
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    Element& Root() { return *_root; }
    void SetSize(float width, float height);

    // Restyles and lays out what changed since the last call; true when something must be
    // repainted. An unchanged tree costs neither (see `Statistics`). Widgets that follow their
    // own size may change the tree after a layout, so one call runs at most a few passes.
    bool Update();
    const Stats& Statistics() const;

    // Advances widgets that move by themselves (a fling, a spring back) by `seconds`; the host
    // calls it once a frame before `Update`.
    void Step(double seconds);

    // The topmost displayed, visible element at (x, y) in panel units whose picking mode takes
    // pointer events, honouring clipping (overflow hidden) and translate/scale; or null.
    // Uses the last layout: call after `Update`.
    Element* Pick(float x, float y);

    // Down, Move or Up of one pointer (see `PointerEventType` for capture and clicks). A Move
    // of a pointer that is not down goes to the element under it. Runs `Update` first.
    void SendPointer(PointerEventType type, float x, float y, int pointerId = 0);
    // A wheel or touchpad scroll at (x, y) by (deltaX, deltaY) layout units, positive towards
    // the end of the content.
    void SendWheel(float x, float y, float deltaX, float deltaY);

    // The text field that keyboard input goes to, or null. A click inside a text field focuses
    // it; the host feeds it text, input-method text and keys. Called with the new focus.
    TextFieldElement* Focused() const;
    void SetFocus(TextFieldElement* field);
    void SetFocusListener(std::function<void(TextFieldElement*)> listener);

private:
    struct Gesture {
        std::weak_ptr<Element> pressed;   // took the Down; decides the click
        std::weak_ptr<Element> captured;  // gets the Moves and the Up
        float startX = 0, startY = 0, lastX = 0, lastY = 0;
        bool dragging = false;
        bool taken = false;  // a listener captured the pointer: no click
    };

    Element* PickIn(Element& element, float x, float y);
    // Returns the element that captured the pointer during the event, if any.
    std::shared_ptr<Element> Bubble(PointerEvent event, Element& target, const Element* stopAt = nullptr);
    void TakeCapture(const PointerEvent& event, const std::shared_ptr<Element>& taker);
    void Click(PointerEvent event, Element& pressed, Element& released);
    static void ForFramed(Element& element, bool layout, double seconds);

    std::shared_ptr<Element> _root;
    float _size[2];
    bool _resized = true;
    FlexLayout _layout;
    mutable Stats _stats;
    std::map<int, Gesture> _gestures;
    std::weak_ptr<Element> _focus;
    std::function<void(TextFieldElement*)> _focusListener;
};

}  // namespace Ulvane::Platform

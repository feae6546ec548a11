#pragma once

namespace Ulvane::Platform {

class Element;

// Down, Move and Up come from the pointer. From its Down to its Up a pointer is captured by the
// element it went down on, which gets its Moves and Up wherever they happen, until a listener
// takes the capture with `PointerEvent::Capture` (the element that had it then gets a Cancel).
// Click follows an Up on the element that the matching Down hit (or their nearest common
// ancestor) unless the pointer dragged or was captured. Wheel goes to the element under the
// pointer. All of them bubble from the target to the root.
enum class PointerEventType { Down, Move, Up, Click, Wheel, Cancel };

// One pointer event on its way up the tree. Coordinates are in panel layout units; `localX`
// and `localY` are in the current element's box, after its translate and scale. The element
// pointers are valid during dispatch only.
struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;
    float x = 0, y = 0;
    float localX = 0, localY = 0;
    // Where the pointer went down (Down, Move while pressed, Up, Cancel).
    float startX = 0, startY = 0;
    // Move: the distance since this pointer's last event. Wheel: the distance to scroll, in
    // layout units, positive towards the end of the content (right, down).
    float deltaX = 0, deltaY = 0;
    bool pressed = false;   // the pointer is down (a Move between Down and Up)
    bool dragging = false;  // the pointer went further than the panel's drag threshold: no Click follows
    Element* target = nullptr;
    Element* currentTarget = nullptr;
    bool propagationStopped = false;
    Element* capturer = nullptr;  // set by `Capture`

    // The elements above the current one are not told; the current one's other listeners are.
    void StopPropagation() { propagationStopped = true; }
    // The current element takes this pointer until its Up (during a Down or a pressed Move),
    // which cancels the pending click; also stops propagation.
    void Capture() {
        capturer = currentTarget;
        propagationStopped = true;
    }
};

}  // namespace Ulvane::Platform

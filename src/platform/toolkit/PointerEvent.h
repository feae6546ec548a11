#pragma once

namespace Ulvane::Platform {

class Element;

// Down, Move and Up come from the pointer; Click follows an Up on the element that the matching
// Down hit (or their nearest common ancestor). All of them bubble from the target to the root.
enum class PointerEventType { Down, Move, Up, Click };

// One pointer event on its way up the tree. Coordinates are in panel layout units; `localX`
// and `localY` are in the current element's box, after its translate and scale. The element
// pointers are valid during dispatch only.
struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;
    float x = 0, y = 0;
    float localX = 0, localY = 0;
    Element* target = nullptr;
    Element* currentTarget = nullptr;
    bool propagationStopped = false;

    // The elements above the current one are not told; the current one's other listeners are.
    void StopPropagation() { propagationStopped = true; }
};

}  // namespace Ulvane::Platform

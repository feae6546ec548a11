#pragma once
#include "platform/toolkit/Element.h"
#include "platform/toolkit/FlexLayout.h"
#include "platform/toolkit/PointerEvent.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Ulvane::Platform {

class TextMeasurer;

// The top of one UI tree on screen: owns the root element (sized to the panel), restyles and
// lays out only what changed, picks the element under a point and sends pointer events up
// the tree. Main thread only.
class Panel {
public:
    struct Stats {
        std::uint64_t updates = 0;  // calls of Update that found something changed
        std::uint64_t layoutPasses = 0;
        std::uint64_t layoutNodes = 0;  // elements computed by the layout engine
    };

    // `measurer` must outlive the panel; null measures every text as empty.
    explicit Panel(float width, float height, const TextMeasurer* measurer = nullptr);
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    Element& Root() { return *_root; }
    void SetSize(float width, float height);

    // Restyles and lays out what changed since the last call; true when something must be
    // repainted. An unchanged tree costs neither (see `Statistics`).
    bool Update();
    const Stats& Statistics() const;

    // The topmost displayed, visible element at (x, y) in panel units whose picking mode takes
    // pointer events, honouring clipping (overflow hidden) and translate/scale; or null.
    // Uses the last layout: call after `Update`.
    Element* Pick(float x, float y);

    // Picks the target and bubbles the event from it to the root; an Up also clicks the
    // nearest common ancestor of the element that took the Down and the one under the Up.
    // Runs `Update` first, so the tree is current.
    void SendPointer(PointerEventType type, float x, float y, int pointerId = 0);

private:
    Element* PickIn(Element& element, float x, float y);
    void Bubble(PointerEvent event, Element& target);

    std::shared_ptr<Element> _root;
    float _size[2];
    bool _resized = true;
    FlexLayout _layout;
    mutable Stats _stats;
    std::map<int, std::weak_ptr<Element>> _pressed;
};

}  // namespace Ulvane::Platform

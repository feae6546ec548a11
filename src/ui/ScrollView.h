#pragma once
#include "platform/toolkit/ScrollElement.h"
#include "ui/ViewOf.h"

namespace Ulvane {

// A scroll element of a layout: a `ScrollView`, or a list, which scrolls the same way.
// Children added as sub views land in its content. Main thread only.
class ScrollView : public ViewOf<Platform::ScrollElement> {
public:
    // Seconds of spring-back when bouncing.
    static constexpr float BounceElasticity = 0.05F;

    explicit ScrollView(std::shared_ptr<Platform::Element> root) : ViewOf(std::move(root)) {}
    ScrollView() : ViewOf(Platform::ScrollElement::Create()) {}

    static bool Accepts(const Platform::Element& element) {
        return dynamic_cast<const Platform::ScrollElement*>(&element) != nullptr;
    }

    // True when a drag may pull past the ends; false when it is clamped there.
    bool AlwaysBounce() const { return RootElement().Elasticity() > 0; }
    void SetAlwaysBounce(bool bounce) { RootElement().SetElasticity(bounce ? BounceElasticity : 0); }
    // Back to the offset (0, 0), at once.
    void ScrollToTop() { RootElement().ScrollTo(0, 0); }
};

}  // namespace Ulvane

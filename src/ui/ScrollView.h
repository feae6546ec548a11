#pragma once
#include "ui/ViewOf.h"

namespace Ulvane {

// A `ScrollView` element of a layout. Its elasticity travels as the element's "elasticity"
// attribute (seconds of spring-back; 0 clamps at the ends), which the toolkit's scroll element
// reads. Main thread only.
class ScrollView : public ViewOf<> {
public:
    static constexpr float BounceElasticity = 0.05F;

    explicit ScrollView(std::shared_ptr<Platform::Element> root) : ViewOf(std::move(root)) {}
    ScrollView() : ViewOf(Platform::Element::Create("ScrollView")) {}

    static bool Accepts(const Platform::Element& element) { return element.Type() == "ScrollView"; }

    // True when a drag may pull past the ends; false when clamped or when the layout set nothing.
    bool AlwaysBounce() const;
    void SetAlwaysBounce(bool bounce);
};

}  // namespace Ulvane

#pragma once
#include "platform/toolkit/Element.h"

#include <optional>
#include <vector>

namespace Ulvane::Platform {

// How much room an element has along one axis: a number, or the narrowest or widest it would
// be for its content.
struct LayoutSpace {
    enum class Fit { Definite, MinContent, MaxContent };
    Fit fit = Fit::MaxContent;
    float value = 0;

    static LayoutSpace Of(float value) { return {Fit::Definite, value}; }
    bool IsDefinite() const { return fit == Fit::Definite; }
    bool operator==(const LayoutSpace&) const = default;
};

// What a parent asks of a child: sizes it already fixed (border box), the bases of percentages
// (the parent's inner size where definite), the room available for the border box, and
// whether to place the child's own children too. `contentOnly` asks for the size of the content
// along an axis, ignoring the element's own size there (for the automatic minimum size).
struct LayoutInput {
    std::optional<float> known[2];
    bool contentOnly[2] = {false, false};
    std::optional<float> base[2];
    LayoutSpace available[2];
    bool perform = false;
    bool operator==(const LayoutInput&) const = default;
};

struct LayoutSize {
    float size[2] = {0, 0};
};

// Results kept until the element is marked dirty. The children's rectangles belong to the
// last performed input, so only that one can skip a performing pass. Nested content-sized
// boxes (a chat list's rows) ask a text for over twenty different inputs in one layout, and
// a cache smaller than that is emptied before it is asked again, multiplying at each level.
struct Element::LayoutCache {
    static constexpr std::size_t kMeasures = 32;
    std::vector<std::pair<LayoutInput, LayoutSize>> measures;
    std::optional<LayoutInput> performed;
    LayoutSize performedSize;

    void Clear() {
        measures.clear();
        performed.reset();
    }
};

}  // namespace Ulvane::Platform

#pragma once
#include <cstdint>
#include <optional>

namespace Ulvane::Platform {

class Element;
class TextMeasurer;
struct LayoutInput;
struct LayoutSize;

// The flex layout engine: the CSS flexbox algorithm over border-box sizes, with absolute
// positioning, percentages and min/max limits. Every element is a flex container. Results
// are cached per element until the element or something below it is marked dirty, so laying
// out an unchanged tree computes nothing. Main thread only.
class FlexLayout {
public:
    struct Counters {
        std::uint64_t passes = 0;  // runs that found something to compute
        std::uint64_t nodes = 0;   // element computations that missed the cache
    };

    // `measurer` sizes text content and must outlive this object; null measures text as empty.
    explicit FlexLayout(const TextMeasurer* measurer = nullptr) : _measurer(measurer) {}

    // Lays out the tree under `root`, whose border box is `width` by `height` where given and
    // otherwise comes from its style or, failing that, its content. Styles must be resolved.
    void Run(Element& root, std::optional<float> width, std::optional<float> height);

    const Counters& Stats() const { return _counters; }

private:
    LayoutSize Compute(Element& node, const LayoutInput& input);
    LayoutSize ComputeFlex(Element& node, const LayoutInput& input);
    void PlaceAbsolute(const Element& node, Element& child, const float size[2], const float pb[4]);
    void PlaceHidden(Element& child);

    const TextMeasurer* _measurer;
    Counters _counters;
};

}  // namespace Ulvane::Platform

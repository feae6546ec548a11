/*
 * Computes sizes and positions for a tree of elements by CSS flexbox rules, recursing from the
 * root through one cached function. A call either measures, returning a border-box size without
 * writing any rectangle, or performs, which also lays out the children and stores their
 * rectangles. A container may measure a child several times under different constraints before it
 * fixes both of its sizes and performs it. An element's own rectangle is written by its caller,
 * since only the caller knows the position. Styles have to be resolved first, because the sizes
 * come from the computed style. Hidden and absolute children take no space in the flow and are
 * handled after the flow items.
 */
#include "platform/toolkit/FlexLayout.h"

#include "platform/toolkit/Element.h"
#include "platform/toolkit/LayoutCache.h"
#include "platform/toolkit/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace Ulvane::Platform {
namespace {

using Fit = LayoutSpace::Fit;
using Opt = std::optional<float>;

// Axis 0 is x, 1 is y. Edges are left, top, right, bottom: the start of axis a is a, its end a + 2.
float Clamp(float value, Opt min, Opt max) {
    // The order matters when the limits conflict: 50 with min 80 and max 60 first stays 50, then
    // becomes 80. An absent limit leaves the value alone.
    value = max ? std::min(value, *max) : value;
    return min ? std::max(value, *min) : value;  // min wins over max, as in CSS
}

const Length& SizeOf(const Style& s, int axis) {
    return axis == 0 ? s.width : s.height;
}
const Length& MinOf(const Style& s, int axis) {
    return axis == 0 ? s.minWidth : s.minHeight;
}
const Length& MaxOf(const Style& s, int axis) {
    return axis == 0 ? s.maxWidth : s.maxHeight;
}

// Padding plus border per edge; percentages of padding refer to the containing width.
void PaddingBorder(const Style& s, Opt width, float out[4]) {
    // The arrays follow the edge order left, top, right, bottom, so an edge and its opposite are
    // two apart.
    const Length padding[4] = {s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom};
    const float border[4] = {s.borderLeftWidth, s.borderTopWidth, s.borderRightWidth, s.borderBottomWidth};
    for (int i = 0; i < 4; ++i) {
        // Padding that does not resolve, such as a percentage of a width not yet known, counts as
        // zero, and negative padding is raised to zero before the border is added.
        out[i] = std::max(0.0F, padding[i].Resolve(width).value_or(0)) + border[i];
    }
}

bool IsInFlow(const Element& e) {
    return e.ComputedStyle().display != Display::None && e.ComputedStyle().position != Position::Absolute;
}

// The offset of the first item and the space between items for `free` space among `count`.
void Distribute(Justify justify, float free, std::size_t count, float& start, float& between) {
    // For 60 free among 3 items, space-between puts 30 between them, space-around 20 with 10
    // before the first, and space-evenly 15 in both places.
    start = 0;
    between = 0;
    const auto n = static_cast<float>(count);
    switch (justify) {
        case Justify::FlexStart:
            break;
        case Justify::FlexEnd:
            // `free` may be negative here and for centring, so overflowing items then begin before
            // the start edge.
            start = free;
            break;
        case Justify::Center:
            start = free / 2;
            break;
        case Justify::SpaceBetween:
            // The count check keeps a single item from dividing by zero.
            between = free > 0 && count > 1 ? free / (n - 1) : 0;
            break;
        // Without room to share, the spaced forms fall back to the start.
        case Justify::SpaceAround:
            between = free > 0 ? free / n : 0;
            start = between / 2;
            break;
        case Justify::SpaceEvenly:
            between = free > 0 ? free / (n + 1) : 0;
            start = between;
            break;
    }
}

// Lets align-content reuse `Distribute` for lines. Stretch lands in the default, so lines that
// have no spare room to stretch into are packed at the start.
Justify ContentToJustify(Align align) {
    switch (align) {
        case Align::FlexEnd:
            return Justify::FlexEnd;
        case Align::Center:
            return Justify::Center;
        case Align::SpaceBetween:
            return Justify::SpaceBetween;
        case Align::SpaceAround:
            return Justify::SpaceAround;
        case Align::SpaceEvenly:
            return Justify::SpaceEvenly;
        default:
            return Justify::FlexStart;
    }
}

// Working state of one in-flow child during a single `ComputeFlex` call; both pointers are
// borrowed from the node's children. Sizes are border-box sizes without margins, and an empty
// `size` means that the style leaves the axis open.
struct Item {
    Element* element;
    const Style* style;
    float margin[4];
    bool autoMargin[4];
    float pb[2];  // padding and border along each axis
    Opt size[2], min[2], max[2];
    // `base` is the size before flexing, `hypothetical` is that size within its limits, and
    // `target` is the flexed result. `unclamped` keeps the share before limits, so that the flex
    // loop can tell which way an item was clamped.
    float base = 0, hypothetical = 0, target = 0, unclamped = 0, cross = 0, minMain = 0;
    bool frozen = false;
    float position[2] = {0, 0};

    float MarginSum(int axis) const { return margin[axis] + margin[axis + 2]; }
};

// The half-open range of item indexes on one line. A line holds at least one item, which the gap
// counts of `end - begin - 1` rely on.
struct Line {
    std::size_t begin, end;
    float cross = 0, offset = 0;
};

}  // namespace

// Lays out the whole tree. A given width or height fixes the root's border box on that axis, and
// an absent one leaves it to the root's style and content.
void FlexLayout::Run(Element& root, std::optional<float> width, std::optional<float> height) {
    // This comes before the dirty check below, because a style change that alters layout marks the
    // tree dirty.
    ResolveStyles(root);
    LayoutInput input;
    input.perform = true;
    for (int axis = 0; axis < 2; ++axis) {
        const Opt given = axis == 0 ? width : height;
        input.known[axis] = given;
        input.base[axis] = given;
        input.available[axis] = given ? LayoutSpace::Of(*given) : LayoutSpace{};
    }
    // Tested before `Compute`, which clears the dirty flag. An unchanged tree at an unchanged size
    // therefore does not count as a pass.
    if (root.NeedsLayout() || root._cache->performed != input) {
        ++_counters.passes;
    }
    const LayoutSize out = Compute(root, input);
    root._layout = {0, 0, out.size[0], out.size[1]};
}

// Answers from the node's cache where it can and otherwise runs `ComputeFlex`. The node's own
// rectangle is left to the caller, even when performing.
LayoutSize FlexLayout::Compute(Element& node, const LayoutInput& input) {
    auto& cache = *node._cache;
    // Old results have to go before any lookup. A cache hit skips the whole subtree, so a change
    // further down must have marked this node dirty too, or it would go unnoticed.
    if (node._layoutDirty) {
        cache.Clear();
        node._layoutDirty = false;
    }
    if (cache.performed == input) {
        return cache.performedSize;
    }
    // Stored measurements serve only measuring calls: a performing call has to write the
    // rectangles below, which a remembered size cannot do.
    if (!input.perform) {
        for (const auto& [key, size] : cache.measures) {
            if (key == input) {
                return size;
            }
        }
    }
    ++_counters.nodes;
    const LayoutSize out = ComputeFlex(node, input);
    if (input.perform) {
        cache.performed = input;
        cache.performedSize = out;
    } else {
        if (cache.measures.size() >= Element::LayoutCache::kMeasures) {
            // The list is bounded, and the entry stored first leaves first; a hit does not renew
            // an entry.
            cache.measures.erase(cache.measures.begin());
        }
        cache.measures.emplace_back(input, out);
    }
    return out;
}

// Works in order through the node's own size, item base sizes, line breaks, flexed main sizes,
// cross sizes and placement. Each stage reads what earlier ones stored in `items` and `lines`.
// Without `perform` it returns before placement and so changes no rectangle.
LayoutSize FlexLayout::ComputeFlex(Element& node, const LayoutInput& input) {
    const Style& s = node._computed;
    float pb[4];
    PaddingBorder(s, input.base[0], pb);
    const float pbSum[2] = {pb[0] + pb[2], pb[1] + pb[3]};
    Opt size[2], ownMin[2], ownMax[2], inner[2];
    for (int a = 0; a < 2; ++a) {
        ownMin[a] = MinOf(s, a).Resolve(input.base[a]);
        ownMax[a] = MaxOf(s, a).Resolve(input.base[a]);
        // A size imposed by the caller skips the node's own min and max, because the callers have
        // already settled it. Padding and border still set the floor: a width of 10 with 20 of
        // padding on both sides becomes 40, leaving an inner width of 0.
        if (input.known[a]) {
            size[a] = std::max(*input.known[a], pbSum[a]);
        } else if (const Opt specified = input.contentOnly[a] ? std::nullopt : SizeOf(s, a).Resolve(input.base[a])) {
            size[a] = std::max(Clamp(*specified, ownMin[a], ownMax[a]), pbSum[a]);
        }
        // The inner size stays empty while the box depends on its content. Percentages of the
        // children then have nothing to resolve against on that axis.
        inner[a] = size[a] ? Opt(*size[a] - pbSum[a]) : std::nullopt;
    }
    // Room for the content where the box is not fixed: only the available width constrains it,
    // heights follow the content.
    LayoutSpace room[2];
    for (int a = 0; a < 2; ++a) {
        if (inner[a]) {
            room[a] = LayoutSpace::Of(*inner[a]);
        } else if (input.available[a].IsDefinite()) {
            // With 300 available, a maximum of 200 and 20 of padding and border, the content gets
            // 180.
            const float limit = ownMax[a] ? std::min(input.available[a].value, *ownMax[a]) : input.available[a].value;
            room[a] = LayoutSpace::Of(std::max(0.0F, limit - pbSum[a]));
        } else {
            room[a] = input.available[a];
        }
    }
    // Turns a content size into the border box. An axis with a settled size ignores the content;
    // otherwise limits apply to content plus padding and border, and the last `max` keeps a small
    // maximum from cutting into those.
    auto finish = [&](float content[2]) {
        LayoutSize out;
        for (int a = 0; a < 2; ++a) {
            // A scroll box shows what fits of its content, so at its narrowest it needs none of it.
            if (s.overflow == Overflow::Scroll && input.available[a].fit == Fit::MinContent) {
                content[a] = 0;
            }
            out.size[a] = size[a] ? *size[a] : std::max(Clamp(content[a] + pbSum[a], ownMin[a], ownMax[a]), pbSum[a]);
        }
        return out;
    };

    std::vector<Item> items;
    for (const auto& child : node._children) {
        // Children outside the flow are skipped here, so they affect neither the container's size
        // nor the gaps.
        if (IsInFlow(*child)) {
            items.push_back(Item{child.get(), &child->_computed});
        }
    }
    if (items.empty()) {
        float content[2] = {0, 0};
        // Text counts only in an element without in-flow children; once there is one, the items
        // alone decide the content size.
        if (!node._text.empty() && _measurer != nullptr) {
            Opt maxWidth;
            // Only normal white space gets a width to wrap at. A limit of 0 asks for the narrowest
            // wrapping, and an empty one leaves the lines unbroken by width.
            if (s.whiteSpace == WhiteSpace::Normal) {
                maxWidth = room[0].IsDefinite()             ? Opt(room[0].value)
                           : room[0].fit == Fit::MinContent ? Opt(0.0F)
                                                            : std::nullopt;
            }
            const auto measured = _measurer->Measure(node._text, s, maxWidth);
            content[0] = measured.width;
            content[1] = measured.height;
        }
        const LayoutSize out = finish(content);
        if (input.perform) {
            for (const auto& child : node._children) {
                // Even with no items there may be hidden or absolute children, and these need the
                // finished size of the box.
                child->_computed.display == Display::None ? PlaceHidden(*child)
                                                          : PlaceAbsolute(node, *child, out.size, pb);
            }
        }
        return out;
    }

    const bool row = s.flexDirection == FlexDirection::Row || s.flexDirection == FlexDirection::RowReverse;
    // From here on, per-axis arrays are indexed by `main` and `cross`, so the same code serves
    // rows and columns.
    const int main = row ? 0 : 1;
    const int cross = 1 - main;
    const bool mainReverse =
        s.flexDirection == FlexDirection::RowReverse || s.flexDirection == FlexDirection::ColumnReverse;
    const bool singleLine = s.flexWrap == FlexWrap::NoWrap;
    // A percentage gap of a container whose inner size is still open counts as zero.
    const float gap[2] = {s.columnGap.Resolve(inner[0]).value_or(0), s.rowGap.Resolve(inner[1]).value_or(0)};
    const float mainGap = gap[main];
    const float crossGap = gap[cross];
    auto alignOf = [&](const Item& item) {
        return item.style->alignSelf == Align::Auto ? s.alignItems : item.style->alignSelf;
    };

    // Flex base and hypothetical main sizes.
    for (auto& item : items) {
        const Style& c = *item.style;
        const Length margins[4] = {c.marginLeft, c.marginTop, c.marginRight, c.marginBottom};
        for (int i = 0; i < 4; ++i) {
            item.autoMargin[i] = margins[i].IsAuto();
            // Vertical margins resolve against the inner width too, as in CSS. Auto margins are
            // only flagged here and receive their share of the free space at placement.
            item.margin[i] = margins[i].Resolve(inner[0]).value_or(0);
        }
        float childPb[4];
        PaddingBorder(c, inner[0], childPb);
        item.pb[0] = childPb[0] + childPb[2];
        item.pb[1] = childPb[1] + childPb[3];
        for (int a = 0; a < 2; ++a) {
            item.min[a] = MinOf(c, a).Resolve(inner[a]);
            item.max[a] = MaxOf(c, a).Resolve(inner[a]);
            if (const Opt specified = SizeOf(c, a).Resolve(inner[a])) {
                item.size[a] = std::max(Clamp(*specified, item.min[a], item.max[a]), item.pb[a]);
            }
        }
        LayoutInput measure;
        measure.base[0] = inner[0];
        measure.base[1] = inner[1];
        measure.known[cross] = item.size[cross];
        // A stretched item on a single line of known thickness is measured at its stretched size,
        // so text in a column wraps at its real width. In a column 200 wide, margins of 10 on both
        // sides give 180. `item.size` stays empty, so the placement step still sees the item as
        // stretchable.
        if (!item.size[cross] && singleLine && inner[cross] && alignOf(item) == Align::Stretch &&
            !item.autoMargin[cross] && !item.autoMargin[cross + 2]) {
            measure.known[cross] = std::max(
                Clamp(*inner[cross] - item.MarginSum(cross), item.min[cross], item.max[cross]), item.pb[cross]);
        }
        // A definite main size is deliberately not passed on: the base size is what the content
        // wants, and fitting it into the container is left to the shrinking below.
        measure.available[main] = room[main].fit == Fit::MinContent ? room[main] : LayoutSpace{};
        measure.available[cross] = room[cross].IsDefinite()
                                       ? LayoutSpace::Of(std::max(0.0F, room[cross].value - item.MarginSum(cross)))
                                       : room[cross];
        Opt basis = c.flexBasis.Resolve(inner[main]);
        // An explicit basis comes before the width or height, and only when neither resolves is
        // the content measured.
        basis = basis ? basis : item.size[main];
        item.base = basis ? std::max(*basis, item.pb[main]) : Compute(*item.element, measure).size[main];
        // The automatic minimum: no smaller than the content, unless the item clips it.
        if (const Opt specifiedMin = MinOf(c, main).Resolve(inner[main])) {
            item.minMain = *specifiedMin;
        } else if (MinOf(c, main).IsAuto() && c.overflow == Overflow::Visible) {
            LayoutInput narrowest = measure;
            narrowest.available[main] = {Fit::MinContent, 0};
            // Without this flag the item's own main size would answer the measurement instead of
            // its content.
            narrowest.contentOnly[main] = true;
            float content = Clamp(Compute(*item.element, narrowest).size[main], std::nullopt, item.max[main]);
            // The smaller of content and specified size is the floor. At width 100, content of 140
            // gives 100 and content of 60 gives 60.
            item.minMain = item.size[main] ? std::min(content, *item.size[main]) : content;
        }
        item.minMain = std::max(item.minMain, item.pb[main]);
        item.hypothetical = Clamp(item.base, item.minMain, item.max[main]);
    }

    // Lines.
    // Where lines break: the inner main size, else the room across, else a maximum size.
    Opt mainLimit = inner[main];
    if (!mainLimit && main == 0 && room[0].IsDefinite()) {
        mainLimit = room[0].value;
    } else if (!mainLimit && ownMax[main]) {
        mainLimit = std::max(0.0F, *ownMax[main] - pbSum[main]);
    }
    std::vector<Line> lines;
    {
        float used = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const float outer = items[i].hypothetical + items[i].MarginSum(main);
            // The first item never breaks, so an item too long for the limit still gets a line.
            // With limit 100, gap 10 and three items of 40, two use 90 and the third would need
            // 140, so it wraps. The small tolerance keeps rounding from breaking a line that fits
            // exactly.
            const bool breakHere =
                !singleLine && i > 0 &&
                (room[main].fit == Fit::MinContent || (mainLimit && used + mainGap + outer > *mainLimit + 0.001F));
            if (i == 0 || breakHere) {
                lines.push_back({i, i + 1});
                used = outer;
            } else {
                lines.back().end = i + 1;
                used += mainGap + outer;
            }
        }
    }

    // The container's inner main size, where its style leaves it open.
    float innerMain = 0;
    if (inner[main]) {
        innerMain = *inner[main];
    } else {
        float longest = 0;
        float narrowest = 0;
        for (const auto& line : lines) {
            float sum = mainGap * static_cast<float>(line.end - line.begin - 1);
            // `rigid` is the length of the line with its items shrunk as far as they can go; an
            // item with a shrink factor of 0 stays at its hypothetical size.
            float rigid = sum;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                sum += items[i].hypothetical + items[i].MarginSum(main);
                rigid += (items[i].style->flexShrink == 0 ? items[i].hypothetical : items[i].minMain) +
                         items[i].MarginSum(main);
            }
            longest = std::max(longest, sum);
            narrowest = std::max(narrowest, rigid);
        }
        innerMain = longest;
        if (main == 0 && room[0].IsDefinite()) {
            // Takes the available width but not less than the items can shrink to. With a longest
            // line of 300 and room for 200, a narrowest of 120 gives 200 and one of 250 gives 250.
            innerMain = std::max(narrowest, std::min(longest, room[0].value));
        }
        // The node's limits describe the border box, so padding and border come off before they
        // are applied to an inner size.
        const Opt lo = ownMin[main] ? Opt(*ownMin[main] - pbSum[main]) : std::nullopt;
        const Opt hi = ownMax[main] ? Opt(*ownMax[main] - pbSum[main]) : std::nullopt;
        innerMain = std::max(0.0F, Clamp(innerMain, lo, hi));
    }

    // Flexible lengths, line by line.
    for (const auto& line : lines) {
        float space = innerMain - mainGap * static_cast<float>(line.end - line.begin - 1);
        float hypotheticals = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            space -= items[i].MarginSum(main);
            hypotheticals += items[i].hypothetical;
        }
        // The direction is chosen once per line from the clamped sizes and stays fixed through all
        // rounds.
        const bool growing = hypotheticals < space;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Item& item = items[i];
            const float factor = growing ? item.style->flexGrow : item.style->flexShrink;
            item.target = item.hypothetical;
            // Items that cannot flex in this direction keep their hypothetical size from the
            // start: those with factor 0, and those whose limits have already moved them the
            // opposite way from their base.
            item.frozen = factor == 0 || (growing && item.base > item.hypothetical) ||
                          (!growing && item.base < item.hypothetical);
        }
        auto freeSpace = [&] {
            float free = space;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                free -= items[i].frozen ? items[i].target : items[i].base;
            }
            return free;
        };
        const float initialFree = freeSpace();
        // Shares the space, clamps, freezes the clamped items and repeats with the rest. With 300
        // of space and two items of base 0 and grow 1, one capped at 100, both first get 150. The
        // net violation is -50, so the capped item freezes at 100, and the next round gives the
        // other 200. Each round freezes at least one item, which ends the loop.
        while (true) {
            float factors = 0;
            float scaled = 0;
            bool open = false;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                if (!items[i].frozen) {
                    open = true;
                    factors += growing ? items[i].style->flexGrow : items[i].style->flexShrink;
                    scaled += items[i].style->flexShrink * (items[i].base - items[i].pb[main]);
                }
            }
            if (!open) {
                break;
            }
            float free = freeSpace();
            // Factors that add up to less than 1 hand out only that fraction of the space: a lone
            // item with grow 0.5 and 100 free gains 50.
            if (factors < 1 && std::abs(initialFree * factors) < std::abs(free)) {
                free = initialFree * factors;
            }
            float violation = 0;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                Item& item = items[i];
                if (item.frozen) {
                    continue;
                }
                float target = item.base;
                if (growing && factors > 0) {
                    target += free * item.style->flexGrow / factors;
                } else if (!growing && scaled > 0) {
                    // Shrinking is weighted by the size inside padding and border, so larger items
                    // give up more. Bases of 200 and 100 without padding in a space of 240 lose 40
                    // and 20. If nothing is left to shrink, the base stays.
                    target += free * item.style->flexShrink * (item.base - item.pb[main]) / scaled;
                }
                item.unclamped = target;
                item.target = Clamp(target, item.minMain, item.max[main]);
                violation += item.target - target;
            }
            for (std::size_t i = line.begin; i < line.end; ++i) {
                Item& item = items[i];
                // Freeze everything on no net violation, else the items clamped in its direction.
                if (!item.frozen) {
                    const float own = item.target - item.unclamped;
                    item.frozen = violation == 0 || (violation > 0 && own > 0) || (violation < 0 && own < 0);
                }
            }
        }
    }

    // Hypothetical cross sizes, then line cross sizes.
    for (auto& item : items) {
        if (item.size[cross]) {
            item.cross = *item.size[cross];
            continue;
        }
        LayoutInput measure;
        measure.base[0] = inner[0];
        measure.base[1] = inner[1];
        // The flexed main size is fixed for this measurement, because the cross size can depend on
        // it, as the height of wrapped text does on its width.
        measure.known[main] = item.target;
        measure.available[main] = LayoutSpace::Of(item.target);
        measure.available[cross] = room[cross].IsDefinite()
                                       ? LayoutSpace::Of(std::max(0.0F, room[cross].value - item.MarginSum(cross)))
                                       : room[cross];
        item.cross = std::max(Clamp(Compute(*item.element, measure).size[cross], item.min[cross], item.max[cross]),
                              item.pb[cross]);
    }
    for (auto& line : lines) {
        // A single line fills a container of known cross size, whatever its items need, so
        // alignment works against the container.
        if (singleLine && inner[cross]) {
            line.cross = *inner[cross];
            continue;
        }
        for (std::size_t i = line.begin; i < line.end; ++i) {
            line.cross = std::max(line.cross, items[i].cross + items[i].MarginSum(cross));
        }
        // The node's limits have to reach the line before items are aligned in it. With a minimum
        // inner height of 100 and an item of 40, the line becomes 100 and a centred item gets an
        // offset of 30.
        if (singleLine) {
            const Opt lo = ownMin[cross] ? Opt(*ownMin[cross] - pbSum[cross]) : std::nullopt;
            const Opt hi = ownMax[cross] ? Opt(*ownMax[cross] - pbSum[cross]) : std::nullopt;
            line.cross = std::max(0.0F, Clamp(line.cross, lo, hi));
        }
    }
    float linesCross = crossGap * static_cast<float>(lines.size() - 1);
    for (const auto& line : lines) {
        linesCross += line.cross;
    }
    float innerCross = linesCross;
    if (inner[cross]) {
        innerCross = *inner[cross];
    } else {
        const Opt lo = ownMin[cross] ? Opt(*ownMin[cross] - pbSum[cross]) : std::nullopt;
        const Opt hi = ownMax[cross] ? Opt(*ownMax[cross] - pbSum[cross]) : std::nullopt;
        innerCross = std::max(0.0F, Clamp(linesCross, lo, hi));
    }

    // align-content: stretch the lines, then place them.
    float lineStart = 0;
    float lineBetween = 0;
    if (!singleLine) {
        const float free = innerCross - linesCross;
        // Spare room is split equally, not in proportion: lines of 40 and 60 in 160 without a gap
        // become 70 and 90. Lines that overflow or have another alignment are only moved.
        if (s.alignContent == Align::Stretch && free > 0) {
            for (auto& line : lines) {
                line.cross += free / static_cast<float>(lines.size());
            }
        } else {
            Distribute(ContentToJustify(s.alignContent), free, lines.size(), lineStart, lineBetween);
        }
    }
    float content[2];
    content[main] = innerMain;
    content[cross] = innerCross;
    const LayoutSize out = finish(content);
    // The size is complete, so a measuring call ends before anything is written to the children.
    if (!input.perform) {
        return out;
    }

    // Placement.
    const bool crossReverse = s.flexWrap == FlexWrap::WrapReverse;
    const float mainSize = out.size[main] - pbSum[main];
    float lineOffset = lineStart;
    for (auto& line : lines) {
        float used = mainGap * static_cast<float>(line.end - line.begin - 1);
        int autoMargins = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            used += items[i].target + items[i].MarginSum(main);
            autoMargins += items[i].autoMargin[main] + items[i].autoMargin[main + 2];
        }
        const float free = mainSize - used;
        float start = 0;
        float between = 0;
        float perAutoMargin = 0;
        // Auto margins take all the positive free space, which leaves justify-content nothing to
        // do on this line. With 90 free and two auto margins, each gets 45; on overflow they are
        // zero.
        if (autoMargins > 0) {
            perAutoMargin = std::max(0.0F, free) / static_cast<float>(autoMargins);
        } else {
            Distribute(s.justifyContent, free, line.end - line.begin, start, between);
        }
        float cursor = start;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Item& item = items[i];
            // Margins in flow order: a reversed axis starts at the physical end.
            const int leadMain = mainReverse ? main + 2 : main;
            const int trailMain = mainReverse ? main : main + 2;
            const float lead = item.autoMargin[leadMain] ? perAutoMargin : item.margin[leadMain];
            const float trail = item.autoMargin[trailMain] ? perAutoMargin : item.margin[trailMain];
            const float flowMain = cursor + lead;
            // `cursor` runs in flow order and includes the gap, so reversal is a matter of
            // mirroring the result and not of walking the items backwards.
            cursor += lead + item.target + trail + mainGap + between;
            // For a reversed axis the distance counts from the far edge: a first item of 50 in a
            // box of 200 without padding or margins lands at 150.
            item.position[main] =
                mainReverse ? out.size[main] - pb[main + 2] - flowMain - item.target : pb[main] + flowMain;

            const Align align = alignOf(item);
            const bool stretch =
                align == Align::Stretch && !item.size[cross] && !item.autoMargin[cross] && !item.autoMargin[cross + 2];
            if (stretch) {
                // Stretching replaces the measured cross size, within the item's limits. It must
                // happen before the free cross space is computed, so that a fully stretched item
                // leaves none.
                item.cross = std::max(Clamp(line.cross - item.MarginSum(cross), item.min[cross], item.max[cross]),
                                      item.pb[cross]);
            }
            const int leadCross = crossReverse ? cross + 2 : cross;
            // This is negative when the item is taller than its line: centring then overflows both
            // sides, and flex-end overflows at the start.
            const float crossFree = line.cross - item.cross - item.MarginSum(cross);
            float flowCross = item.margin[leadCross];
            const int crossAutos = item.autoMargin[cross] + item.autoMargin[cross + 2];
            if (crossAutos > 0) {
                const float share = std::max(0.0F, crossFree) / static_cast<float>(crossAutos);
                flowCross = item.autoMargin[leadCross] ? share : item.margin[leadCross];
            } else if (align == Align::FlexEnd) {
                flowCross += crossFree;
            } else if (align == Align::Center) {
                flowCross += crossFree / 2;
            }
            flowCross += lineOffset;
            // Wrap-reverse mirrors the whole cross axis, both the order of the lines and the
            // alignment inside them, so flex-end leads to the physical start.
            item.position[cross] =
                crossReverse ? out.size[cross] - pb[cross + 2] - flowCross - item.cross : pb[cross] + flowCross;
        }
        lineOffset += line.cross + crossGap + lineBetween;
    }
    for (auto& item : items) {
        LayoutInput final;
        final.perform = true;
        // Percentages keep the base that the measurements used, so the performing call resolves
        // them alike.
        final.base[0] = inner[0];
        final.base[1] = inner[1];
        final.known[main] = item.target;
        final.known[cross] = item.cross;
        final.available[main] = LayoutSpace::Of(item.target);
        final.available[cross] = LayoutSpace::Of(item.cross);
        // With both sizes fixed, this call places the item's own children; its returned size is
        // not needed, since the rectangle below uses the sizes decided here.
        Compute(*item.element, final);
        // Relative insets move the item after layout, without moving its neighbours.
        const Style& c = *item.style;
        // Left wins when both sides are set. A right inset alone moves the other way: right 10
        // gives -10.
        const float dx = c.left.Resolve(inner[0]).value_or(-c.right.Resolve(inner[0]).value_or(0));
        const float dy = c.top.Resolve(inner[1]).value_or(-c.bottom.Resolve(inner[1]).value_or(0));
        item.element->_layout = {item.position[0] + dx, item.position[1] + dy, main == 0 ? item.target : item.cross,
                                 main == 0 ? item.cross : item.target};
    }
    for (const auto& child : node._children) {
        if (child->_computed.display == Display::None) {
            PlaceHidden(*child);
        } else if (child->_computed.position == Position::Absolute) {
            PlaceAbsolute(node, *child, out.size, pb);
        }
    }
    return out;
}

// Zeroes the rectangles of a hidden subtree. A clean child with an empty rectangle ends the walk,
// so a subtree that stays hidden is not visited on each pass.
void FlexLayout::PlaceHidden(Element& child) {
    if (!child._layoutDirty && child._layout == Rect{}) {
        return;
    }
    child._layout = {};
    child._layoutDirty = false;
    // The cached result must go along with the rectangles: a later hit on it after the child is
    // shown again would skip the layout and leave the descendants at zero size.
    child._cache->Clear();
    for (const auto& grandchild : child._children) {
        PlaceHidden(*grandchild);
    }
}

// Sizes and places one out-of-flow child once the container's border box `size` is final. It
// measures the child first, because the position may depend on its extent, and performs it at the
// end.
void FlexLayout::PlaceAbsolute(const Element& node, Element& child, const float size[2], const float pb[4]) {
    const Style& s = node._computed;
    const Style& c = child._computed;
    const float border[4] = {s.borderLeftWidth, s.borderTopWidth, s.borderRightWidth, s.borderBottomWidth};
    // The containing block is the padding box.
    const float box[2] = {size[0] - border[0] - border[2], size[1] - border[1] - border[3]};
    const Length insetLengths[4] = {c.left, c.top, c.right, c.bottom};
    const Length marginLengths[4] = {c.marginLeft, c.marginTop, c.marginRight, c.marginBottom};
    Opt inset[4];
    float margin[4];
    for (int i = 0; i < 4; ++i) {
        // The index modulo 2 picks the axis: left and right resolve against the width, top and
        // bottom against the height. Margins all use the width.
        inset[i] = insetLengths[i].Resolve(box[i % 2]);
        margin[i] = marginLengths[i].Resolve(box[0]).value_or(0);
    }
    LayoutInput measure;
    for (int a = 0; a < 2; ++a) {
        measure.base[a] = box[a];
        const float room = box[a] - inset[a].value_or(0) - inset[a + 2].value_or(0) - margin[a] - margin[a + 2];
        // Two opposite insets without a size stretch the child between them: in a box of 300, left
        // 20 and right 30 give 250. An explicit size is kept instead.
        if (!SizeOf(c, a).Resolve(box[a]) && inset[a] && inset[a + 2]) {
            measure.known[a] = Clamp(room, MinOf(c, a).Resolve(box[a]), MaxOf(c, a).Resolve(box[a]));
        }
        measure.available[a] = LayoutSpace::Of(std::max(0.0F, room));
    }
    const LayoutSize measured = Compute(child, measure);

    const bool row = s.flexDirection == FlexDirection::Row || s.flexDirection == FlexDirection::RowReverse;
    const int main = row ? 0 : 1;
    const bool mainReverse =
        s.flexDirection == FlexDirection::RowReverse || s.flexDirection == FlexDirection::ColumnReverse;
    float position[2];
    for (int a = 0; a < 2; ++a) {
        const float extent = measured.size[a];
        // The start inset wins over the end one. Insets count from inside the border, so the
        // container's padding does not shift the child.
        if (inset[a]) {
            position[a] = border[a] + *inset[a] + margin[a];
        } else if (inset[a + 2]) {
            position[a] = size[a] - border[a + 2] - *inset[a + 2] - margin[a + 2] - extent;
        } else {
            // The static position: where the container's alignment would put a lone item.
            const float free = size[a] - pb[a] - pb[a + 2] - extent - margin[a] - margin[a + 2];
            float offset = 0;
            float unused = 0;
            bool reverse = false;
            if (a == main) {
                // For a lone item space-between acts like the start, while space-around and
                // space-evenly centre it when there is room.
                Distribute(s.justifyContent, free, 1, offset, unused);
                reverse = mainReverse;
            } else {
                const Align align = c.alignSelf == Align::Auto ? s.alignItems : c.alignSelf;
                // Stretch adds no offset here, because an absolute child keeps its measured size.
                offset = align == Align::FlexEnd ? free : align == Align::Center ? free / 2 : 0;
                reverse = s.flexWrap == FlexWrap::WrapReverse;
            }
            position[a] = reverse ? size[a] - pb[a + 2] - margin[a + 2] - offset - extent : pb[a] + margin[a] + offset;
        }
    }
    LayoutInput final;
    final.perform = true;
    for (int a = 0; a < 2; ++a) {
        final.base[a] = box[a];
        // The measured size is imposed, so the child is laid out at exactly the extent its
        // position was worked out from.
        final.known[a] = measured.size[a];
        final.available[a] = LayoutSpace::Of(measured.size[a]);
    }
    Compute(child, final);
    child._layout = {position[0], position[1], measured.size[0], measured.size[1]};
}

}  // namespace Ulvane::Platform

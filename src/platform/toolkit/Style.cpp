/*
 * Resolves lengths and compares, merges and applies styles by expanding the property list once per
 * operation, so a property added to the list is handled by all of them. Sheet rules and inline
 * styles use `Merge` and `ApplyTo`, where unset members leave the target as it was.
 */
#include "platform/toolkit/Style.h"

namespace Ulvane::Platform {

std::optional<float> Length::Resolve(std::optional<float> reference) const {
    switch (unit) {
        case Unit::Px:
            return value;
        case Unit::Percent:
            if (reference) {
                // 25 percent of a 200 px reference gives 50 px.
                return *reference * value / 100.0F;
            }
            return std::nullopt;
        case Unit::Auto:
            break;
    }
    return std::nullopt;
}

bool Style::SameLayout(const Style& other) const {
#define ULVANE_STYLE_COMPARE(type, member, css, initial, layout) \
    if (layout && !(member == other.member)) {                   \
        return false;                                            \
    }
    // `layout` is a constant of each list entry, so a paint-only property such as opacity never
    // makes this return false.
    ULVANE_STYLE_PROPERTIES(ULVANE_STYLE_COMPARE)
#undef ULVANE_STYLE_COMPARE
    return true;
}

void StyleDeclarations::Merge(const StyleDeclarations& other) {
#define ULVANE_STYLE_MERGE(type, member, css, initial, layout) \
    if (other.member) {                                        \
        member = other.member;                                 \
    }
    ULVANE_STYLE_PROPERTIES(ULVANE_STYLE_MERGE)
#undef ULVANE_STYLE_MERGE
}

void StyleDeclarations::ApplyTo(Style& style) const {
#define ULVANE_STYLE_APPLY(type, member, css, initial, layout) \
    if (member) {                                              \
        style.member = *member;                                \
    }
    ULVANE_STYLE_PROPERTIES(ULVANE_STYLE_APPLY)
#undef ULVANE_STYLE_APPLY
}

bool StyleDeclarations::Empty() const {
    return *this == StyleDeclarations{};
}

}  // namespace Ulvane::Platform

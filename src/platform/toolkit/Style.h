#pragma once
#include "platform/render/Color.h"
#include "platform/render/FontDescription.h"
#include "platform/render/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

// The style vocabulary of the toolkit: value types (colours, fits, alignment and weight are the
// painter's own, from platform/render), the resolved `Style` of an element and
// `StyleDeclarations`, the same properties each set or not (a rule of a sheet, an inline style).
namespace Ulvane::Platform {

// A length in layout units (px), a percentage (0 to 100) of a reference length, or auto.
struct Length {
    enum class Unit { Auto, Px, Percent };
    Unit unit = Unit::Auto;
    float value = 0;

    static Length Auto() { return {}; }
    static Length Px(float value) { return {Unit::Px, value}; }
    static Length Percent(float value) { return {Unit::Percent, value}; }
    bool IsAuto() const { return unit == Unit::Auto; }
    // The length in px; a percentage needs a reference, so without one (or for auto) it is none.
    std::optional<float> Resolve(std::optional<float> reference) const;
    bool operator==(const Length&) const = default;
};

enum class Display { Flex, None };
enum class Visibility { Visible, Hidden };
enum class Position { Relative, Absolute };
enum class FlexDirection { Row, RowReverse, Column, ColumnReverse };
enum class FlexWrap { NoWrap, Wrap, WrapReverse };
enum class Justify { FlexStart, FlexEnd, Center, SpaceBetween, SpaceAround, SpaceEvenly };
// One set of values for align-items, align-self (Auto: the parent's align-items) and
// align-content (Stretch is its default, as for CSS "normal").
enum class Align { Auto, FlexStart, FlexEnd, Center, Stretch, Baseline, SpaceBetween, SpaceAround, SpaceEvenly };
// Hidden and Scroll both clip to the padding box; a scroll box's content also adds nothing to
// its min-content size, so that whatever holds it can shrink it and it scrolls the rest.
enum class Overflow { Visible, Hidden, Scroll };
enum class WhiteSpace { Normal, NoWrap };
// Rich text reads the tags of `RichText` in the element's text; plain text shows it as it is.
enum class TextMarkup { Plain, Rich };

// X(type, member, css name, default, affects layout). Sizes are border-box. Percentages of
// sizes, insets, margins and padding refer to the containing box as in CSS; translate refers
// to the element's own size; scale and radii are about the centre. A line height of 0 keeps
// the font's own; `max-lines` cuts text after that many lines with "…" (0: no limit).
#define ULVANE_STYLE_PROPERTIES(X)                                               \
    X(Display, display, "display", Display::Flex, true)                          \
    X(Visibility, visibility, "visibility", Visibility::Visible, false)          \
    X(Position, position, "position", Position::Relative, true)                  \
    X(Length, left, "left", Length::Auto(), true)                                \
    X(Length, top, "top", Length::Auto(), true)                                  \
    X(Length, right, "right", Length::Auto(), true)                              \
    X(Length, bottom, "bottom", Length::Auto(), true)                            \
    X(Length, width, "width", Length::Auto(), true)                              \
    X(Length, height, "height", Length::Auto(), true)                            \
    X(Length, minWidth, "min-width", Length::Auto(), true)                       \
    X(Length, minHeight, "min-height", Length::Auto(), true)                     \
    X(Length, maxWidth, "max-width", Length::Auto(), true)                       \
    X(Length, maxHeight, "max-height", Length::Auto(), true)                     \
    X(FlexDirection, flexDirection, "flex-direction", FlexDirection::Row, true)  \
    X(FlexWrap, flexWrap, "flex-wrap", FlexWrap::NoWrap, true)                   \
    X(float, flexGrow, "flex-grow", 0.0F, true)                                  \
    X(float, flexShrink, "flex-shrink", 1.0F, true)                              \
    X(Length, flexBasis, "flex-basis", Length::Auto(), true)                     \
    X(Justify, justifyContent, "justify-content", Justify::FlexStart, true)      \
    X(Align, alignItems, "align-items", Align::Stretch, true)                    \
    X(Align, alignSelf, "align-self", Align::Auto, true)                         \
    X(Align, alignContent, "align-content", Align::Stretch, true)                \
    X(Length, rowGap, "row-gap", Length::Px(0), true)                            \
    X(Length, columnGap, "column-gap", Length::Px(0), true)                      \
    X(Length, marginLeft, "margin-left", Length::Px(0), true)                    \
    X(Length, marginTop, "margin-top", Length::Px(0), true)                      \
    X(Length, marginRight, "margin-right", Length::Px(0), true)                  \
    X(Length, marginBottom, "margin-bottom", Length::Px(0), true)                \
    X(Length, paddingLeft, "padding-left", Length::Px(0), true)                  \
    X(Length, paddingTop, "padding-top", Length::Px(0), true)                    \
    X(Length, paddingRight, "padding-right", Length::Px(0), true)                \
    X(Length, paddingBottom, "padding-bottom", Length::Px(0), true)              \
    X(float, borderLeftWidth, "border-left-width", 0.0F, true)                   \
    X(float, borderTopWidth, "border-top-width", 0.0F, true)                     \
    X(float, borderRightWidth, "border-right-width", 0.0F, true)                 \
    X(float, borderBottomWidth, "border-bottom-width", 0.0F, true)               \
    X(Color, borderLeftColor, "border-left-color", Color{}, false)               \
    X(Color, borderTopColor, "border-top-color", Color{}, false)                 \
    X(Color, borderRightColor, "border-right-color", Color{}, false)             \
    X(Color, borderBottomColor, "border-bottom-color", Color{}, false)           \
    X(float, borderTopLeftRadius, "border-top-left-radius", 0.0F, false)         \
    X(float, borderTopRightRadius, "border-top-right-radius", 0.0F, false)       \
    X(float, borderBottomRightRadius, "border-bottom-right-radius", 0.0F, false) \
    X(float, borderBottomLeftRadius, "border-bottom-left-radius", 0.0F, false)   \
    X(Overflow, overflow, "overflow", Overflow::Visible, true)                   \
    X(float, opacity, "opacity", 1.0F, false)                                    \
    X(Length, translateX, "translate-x", Length::Px(0), false)                   \
    X(Length, translateY, "translate-y", Length::Px(0), false)                   \
    X(float, scaleX, "scale-x", 1.0F, false)                                     \
    X(float, scaleY, "scale-y", 1.0F, false)                                     \
    X(Color, backgroundColor, "background-color", Color{}, false)                \
    X(std::string, backgroundImage, "background-image", std::string(), false)    \
    X(ImageFit, backgroundFit, "background-size", ImageFit::Fill, false)         \
    X(Color, backgroundTint, "background-tint", (Color{1, 1, 1, 1}), false)      \
    X(Color, color, "color", (Color{0, 0, 0, 1}), false)                         \
    X(float, fontSize, "font-size", 14.0F, true)                                 \
    X(FontWeight, fontWeight, "font-weight", FontWeight::Normal, true)           \
    X(TextAlign, textAlign, "text-align", TextAlign::Left, false)                \
    X(WhiteSpace, whiteSpace, "white-space", WhiteSpace::Normal, true)           \
    X(float, lineHeight, "line-height", 0.0F, true)                              \
    X(int, maxLines, "max-lines", 0, true)                                       \
    X(TextMarkup, textMarkup, "text-markup", TextMarkup::Plain, true)

// The resolved style of an element: defaults, then matching sheet rules, then its inline style.
// Only visibility is inherited: a child whose rules and inline style leave it unset takes its
// parent's, so a hidden parent hides it, while its own "visible" wins.
struct Style {
#define ULVANE_STYLE_MEMBER(type, member, css, initial, layout) type member = initial;
    ULVANE_STYLE_PROPERTIES(ULVANE_STYLE_MEMBER)
#undef ULVANE_STYLE_MEMBER

    // True when the two differ only in what is painted, so a change needs no layout.
    bool SameLayout(const Style& other) const;
    bool operator==(const Style&) const = default;
};

// Properties that are set or not; later declarations win when applied in order. Build inline
// styles with designated initialisers: `SetStyle({.width = Length::Percent(100)})`.
struct StyleDeclarations {
#define ULVANE_STYLE_MEMBER(type, member, css, initial, layout) std::optional<type> member;
    ULVANE_STYLE_PROPERTIES(ULVANE_STYLE_MEMBER)
#undef ULVANE_STYLE_MEMBER

    // Copies every member that `other` sets.
    void Merge(const StyleDeclarations& other);
    void ApplyTo(Style& style) const;
    bool Empty() const;
    bool operator==(const StyleDeclarations&) const = default;
};

}  // namespace Ulvane::Platform

#pragma once
#include "platform/toolkit/Style.h"

#include <optional>

namespace Ulvane {

// The paddings of a ratio grid's cell box, each absent or a length; percentages resolve
// against the cell's width, so the box's height follows it.
struct GridItemSize {
    std::optional<Platform::Length> Top;
    std::optional<Platform::Length> Bottom;
    std::optional<Platform::Length> Left;
    std::optional<Platform::Length> Right;

    // A square cell.
    static GridItemSize Default() { return {.Top = Platform::Length::Percent(100)}; }
};

}  // namespace Ulvane

#pragma once
#include "platform/render/Color.h"
#include "ui/ImageView.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ulvane {

// Small view operations the song sheets share.
class SheetViews {
public:
    static void SetDisplayed(View& view, bool displayed);
    static void SetVisible(View& view, bool visible);
    static void SetTextColor(View& view, Platform::Color color);
    // Calls `action` on every click of the view's element, and keeps the click from the
    // elements around it (a clear button inside a search field).
    static void OnTap(View& view, std::function<void()> action);
    // A view as the full-size, hidden page of a tab container.
    static void AddTabPage(View& container, View& page);
    // The sheet's content root: `heightPercent` of the screen, or `heightPx` when given.
    static std::shared_ptr<Platform::Element> SheetRoot(float heightPercent, float heightPx = 0);
};

}  // namespace Ulvane

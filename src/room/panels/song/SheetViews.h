#pragma once
#include "platform/render/Color.h"
#include "ui/ImageView.h"
#include "ui/LiveData.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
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
    // The web picture at `url`, or none for an empty address: a recycled row, or the receiver
    // strip, must not keep the picture of whom it showed before.
    static void ShowPicture(ImageView& view, const std::string& url);
    // A view as the full-size, hidden page of a tab container.
    static void AddTabPage(View& container, View& page);
    // Opens the keyboard on `keyword`'s text (at most `limit` UTF-16 units); a confirmed text
    // is posted to it while it lives, and an empty one is refused with a toast.
    static void AskKeyword(const std::weak_ptr<LiveData<std::string>>& keyword, int limit);
    // The sheet's content root: `heightPercent` of the screen, or `heightPx` when given.
    static std::shared_ptr<Platform::Element> SheetRoot(float heightPercent, float heightPx = 0);
};

}  // namespace Ulvane

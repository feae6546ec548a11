#pragma once
#include "platform/base/Task.h"
#include "ui/BottomPopupView.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ulvane {

class GardenSceneManager;
class HttpRequest;

// What the garden's screens and sheets share: the scene, texts by element name and taps.
class GardenViews {
public:
    static constexpr std::string_view NotEnoughDiamonds = "钻石不够！";

    // The garden world's manager; null outside the garden.
    static GardenSceneManager* Scene();
    // Asks the main screen for `operation` with `data`; nothing outside the garden.
    static void Ask(int data, int operation);
    // The text of the label or button `name` below `view`, when there is one.
    static void SetText(View& view, std::string_view name, std::string text);
    // `action` on each tap of the element `name` below `view`, when there is one.
    static void OnTap(View& view, std::string_view name, std::function<void()> action);
    // Dismisses the sheet when it still exists.
    static void Dismiss(const std::weak_ptr<BottomPopupView>& sheet);
    static void ShortToast(std::string_view text);
    // A purchase sheet's balance line: the diamonds in "diamond_amount_label", "recharge_label"
    // closing the sheet for the diamond purchase, and "close_button".
    static void ShowBalance(View& view, const std::weak_ptr<BottomPopupView>& sheet);
    // Task: sends a purchase, then toasts its message and dismisses the sheet; `bought` runs on
    // success unless the garden was left meanwhile. A failed request toasts its error only.
    static Platform::Task<> Purchase(std::shared_ptr<const HttpRequest> request, std::weak_ptr<BottomPopupView> sheet,
                                     std::function<void(GardenSceneManager&)> bought);
};

}  // namespace Ulvane

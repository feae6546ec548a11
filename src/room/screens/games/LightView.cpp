/*
 * Builds the two-button lamp dialog; both buttons share one handler that reports a number and then
 * closes the popup.
 */
#include "room/screens/games/LightView.h"

#include "room/screens/games/PopupTap.h"

#include <utility>

namespace Ulvane {

std::shared_ptr<View> LightView::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_gamemode_choicelight", std::nullopt));
}

void LightView::Setup() {
    FullScreenPopupView::Setup();
    for (const auto& [name, operate] : {std::pair{"green_button", 2}, std::pair{"red_button", 3}}) {
        // `operate` is captured by value, so each handler keeps its own number after the loop
        // ends.
        BindPopupTap(*this, name, [this, operate](FullScreenPopupView& popup) {
            if (const auto action = _okAction) {
                action(operate);
            }
            popup.Dismiss();
        });
    }
}

}  // namespace Ulvane

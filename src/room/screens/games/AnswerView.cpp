/*
 * Builds the answer game's start dialog, whose button is bound through BindPopupTap: it runs the
 * caller's callback if one was given, then dismisses the popup.
 */
#include "room/screens/games/AnswerView.h"

#include "room/screens/games/PopupTap.h"

namespace Ulvane {

std::shared_ptr<View> AnswerView::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_gamemode_answer", std::nullopt));
}

void AnswerView::Setup() {
    FullScreenPopupView::Setup();
    BindPopupTap(*this, "startanswer_button", [this](FullScreenPopupView& popup) {
        if (const auto action = _okAction) {
            action();
        }
        popup.Dismiss();
    });
}

}  // namespace Ulvane

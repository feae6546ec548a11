/*
 * Connects the accept and refuse buttons of an application popup to one answer callback, for
 * RequestChatView and RequestChatAnswerView alike.
 */
#include "room/screens/seats/RequestChatView.h"

#include "ui/Button.h"

namespace Ulvane {

void BindApplyButtons(FullScreenPopupView& popup, int index, std::function<void(int, bool)> answer) {
    const auto shared = std::make_shared<std::function<void(int, bool)>>(std::move(answer));
    const std::weak_ptr<View> weak = popup.weak_from_this();
    // One pass per button: false looks for cancel_button, true for apply_button. For seat index 3,
    // a tap on apply_button calls the callback with 3 and true.
    for (const bool apply : {false, true}) {
        const auto button = popup.DialogView()->FindViewByName<Button>(apply ? "apply_button" : "cancel_button");
        if (!button) {
            continue;
        }
        button->SetOnClickListener([weak, shared, index, apply](Button&) {
            const auto view = std::static_pointer_cast<FullScreenPopupView>(weak.lock());
            // A tap that arrives once the popup is gone or no longer showing gives no answer.
            if (!view || !view->IsShowing()) {
                return;
            }
            // An empty callback is skipped, and the popup still closes.
            if (const auto callback = *shared) {
                callback(index, apply);
            }
            view->Dismiss();
        });
    }
}

std::shared_ptr<View> RequestChatView::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_request_chat", "Common"));
}

void RequestChatView::Setup() {
    FullScreenPopupView::Setup();
    BindApplyButtons(*this, _index, _operateCallBack);
    SetCancelable(true);
}

}  // namespace Ulvane

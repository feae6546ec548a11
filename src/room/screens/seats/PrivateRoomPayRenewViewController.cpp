/*
 * Shows a reminder's message and reports which of two buttons was tapped. Setup connects both
 * through one helper to Answered, which hands the number to the callback and then closes the
 * popup.
 */
#include "room/screens/seats/PrivateRoomPayRenewViewController.h"

#include "platform/base/Log.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace Ulvane {

std::shared_ptr<View> PrivateRoomPayRenewViewController::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_privateroom_pay_renew", std::nullopt));
}

void PrivateRoomPayRenewViewController::Setup() {
    FullScreenPopupView::Setup();
    if (const auto content = DialogView()->FindViewByName<Label>("content")) {
        content->SetText(_data.message);
    }
    const std::weak_ptr<View> weak = weak_from_this();
    const auto bind = [&](std::string_view name, int result) {
        if (const auto button = DialogView()->FindViewByName<Button>(name)) {
            // The helper may capture by reference because it runs only inside Setup; the listener
            // outlives Setup and so copies the weak pointer and the number.
            button->SetOnClickListener([weak, result](Button&) {
                if (const auto popup = std::static_pointer_cast<PrivateRoomPayRenewViewController>(weak.lock());
                    popup && popup->IsShowing()) {
                    popup->Answered(result);
                }
            });
        }
    };
    bind("close_button", 1);
    bind("renew_button", 0);
    SetCancelable(false);
}

void PrivateRoomPayRenewViewController::Answered(int result) {
    if (result == 0) {
        Platform::Log::Info("取消续费");
    }
    // The tap listener's locked pointer keeps this popup alive during the callback, so Dismiss
    // below still has its object.
    if (const auto callback = _callBack) {
        callback(result);
    }
    Dismiss();
}

}  // namespace Ulvane

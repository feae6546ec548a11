/*
 * Shows an invitation text in a popup and passes it to the host when the share button is tapped.
 * Setup fills in the text and connects the tap to Share, which closes the popup only once the host
 * command has returned without an exception.
 */
#include "room/screens/seats/PrivateRoomInviteViewController.h"

#include "host/Bridge.h"
#include "host/NativeAction.h"
#include "host/NativeRecords.h"
#include "platform/base/Log.h"
#include "ui/Button.h"

namespace Ulvane {

std::shared_ptr<View> PrivateRoomInviteViewController::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_privateroom_invite_view_controller", std::nullopt));
}

void PrivateRoomInviteViewController::Setup() {
    FullScreenPopupView::Setup();
    if (const auto content = DialogView()->FindViewByName<Button>("showcontent")) {
        content->SetText(_inviteContent);
    }
    // The popup holds the button through its view, so a strong pointer in the button's listener
    // would keep the popup alive.
    const std::weak_ptr<View> weak = weak_from_this();
    if (const auto share = DialogView()->FindViewByName<Button>("wxshare_button")) {
        share->SetOnClickListener([weak](Button&) {
            if (const auto popup = std::static_pointer_cast<PrivateRoomInviteViewController>(weak.lock());
                popup && popup->IsShowing()) {
                popup->Share();
            }
        });
    }
    SetCancelable(true);
}

void PrivateRoomInviteViewController::Share() {
    Platform::Log::Info("发送邀请");
    const auto* content = DialogView()->Root().FindByName("showcontent");
    // The text is read back from the element on display; the stored string serves only when the
    // layout has no such element.
    const SharePrivateRoomData data{.text = content != nullptr ? content->Text() : _inviteContent};
    try {
        Bridge::Instance().Command<SharePrivateRoomData, EmptyModel>(NativeAction::SharePrivateRoom, data);
    } catch (const std::exception& error) {
        Platform::Log::Warning("the host did not share the invitation: {}", error.what());
        // Returning before Dismiss keeps the button usable for another try.
        return;
    }
    Dismiss();
}

}  // namespace Ulvane

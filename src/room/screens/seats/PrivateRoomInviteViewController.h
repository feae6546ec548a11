#pragma once
#include "ui/FullScreenPopupView.h"

#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

// Shows a private room's invitation text and hands it to the host app for sharing (layout
// "layout_privateroom_invite_view_controller"). A refused share leaves the popup open.
// Cancelable. Made with `Create`. Main thread only.
class PrivateRoomInviteViewController : public FullScreenPopupView {
public:
    static std::shared_ptr<PrivateRoomInviteViewController> Create(std::string inviteContent,
                                                                   std::function<void()> okAction = {}) {
        return FullScreenPopupView::Create<PrivateRoomInviteViewController>(std::move(inviteContent),
                                                                            std::move(okAction));
    }
    // `okAction` is never called.
    PrivateRoomInviteViewController(std::string inviteContent, std::function<void()> okAction)
        : _inviteContent(std::move(inviteContent)), _okAction(std::move(okAction)) {}

protected:
    std::shared_ptr<View> CreateDialogView() override;
    void Setup() override;

private:
    void Share();

    std::string _inviteContent;
    std::function<void()> _okAction;
};

}  // namespace Ulvane

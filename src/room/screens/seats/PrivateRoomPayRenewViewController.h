#pragma once
#include "room/core/PrivateRoomRemind.h"
#include "ui/FullScreenPopupView.h"

#include <functional>
#include <memory>

namespace Ulvane {

// Tells a private room's members that the room is about to end and offers to renew it (layout
// "layout_privateroom_pay_renew"). The element "close_button" renews (answer 1) and
// "renew_button" declines (answer 0): the layout's names are swapped, and its captions say what
// the buttons do. Only the buttons close it, so every reminder gets its answer. Made with
// `Create`. Main thread only.
class PrivateRoomPayRenewViewController : public FullScreenPopupView {
public:
    using Answer = std::function<void(int result)>;

    static std::shared_ptr<PrivateRoomPayRenewViewController> Create(PrivateRoomRemind data, Answer callback) {
        return FullScreenPopupView::Create<PrivateRoomPayRenewViewController>(std::move(data), std::move(callback));
    }
    PrivateRoomPayRenewViewController(PrivateRoomRemind data, Answer callback)
        : _data(std::move(data)), _callBack(std::move(callback)) {}

protected:
    std::shared_ptr<View> CreateDialogView() override;
    void Setup() override;

private:
    void Answered(int result);

    PrivateRoomRemind _data;
    Answer _callBack;
};

}  // namespace Ulvane

#pragma once
#include "room/api/ChatUser.h"
#include "room/screens/seats/SeatManagers.h"
#include "ui/BottomPopupView.h"

#include <memory>
#include <optional>

namespace Ulvane {

class LeaveChatSeatViewController;

// A bottom sheet, 111 units high, with the leave-seat button for `chattingUser`'s seat. Made
// with `Create`; shown by the screen that holds it. Main thread only.
class LeaveChatSeatBottomPopupView : public BottomPopupView {
public:
    static constexpr float Height = 111;

    static std::shared_ptr<LeaveChatSeatBottomPopupView> Create(SeatManagers karaokeManagers,
                                                                std::optional<ChatUser> chattingUser);
    // Public for `std::make_shared`; use `Create`.
    LeaveChatSeatBottomPopupView();
    ~LeaveChatSeatBottomPopupView() override;

    void PopupViewDismiss() { Dismiss(); }
    const std::shared_ptr<LeaveChatSeatViewController>& Screen() const { return _leaveChatSeatViewController; }

    void Destroy() override;

private:
    std::shared_ptr<LeaveChatSeatViewController> _leaveChatSeatViewController;
};

}  // namespace Ulvane

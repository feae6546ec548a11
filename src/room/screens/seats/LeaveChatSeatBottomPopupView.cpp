/*
 * Builds a bottom sheet around the leave-seat controller and closes it when that controller is
 * done. Create styles the sheet, makes the controller with a closing callback, then adds the
 * controller's view to the sheet. The sheet owns the controller, while the callback refers back to
 * the sheet only weakly.
 */
#include "room/screens/seats/LeaveChatSeatBottomPopupView.h"

#include "room/screens/seats/LeaveChatSeatViewController.h"

namespace Ulvane {

LeaveChatSeatBottomPopupView::LeaveChatSeatBottomPopupView() : BottomPopupView(Platform::Element::Create("Box")) {}

LeaveChatSeatBottomPopupView::~LeaveChatSeatBottomPopupView() = default;

std::shared_ptr<LeaveChatSeatBottomPopupView> LeaveChatSeatBottomPopupView::Create(
    SeatManagers karaokeManagers, std::optional<ChatUser> chattingUser) {
    auto sheet = std::make_shared<LeaveChatSeatBottomPopupView>();
    auto& root = *sheet->PopupRootView();
    root.Root().SetStyle({.height = Platform::Length::Px(Height),
                          .borderTopLeftRadius = 15.0F,
                          .borderTopRightRadius = 15.0F,
                          .overflow = Platform::Overflow::Hidden});
    // A strong pointer in the callback would close a cycle of sheet, controller and callback, and
    // none of them would be freed.
    const std::weak_ptr<View> weak = sheet;
    sheet->_leaveChatSeatViewController =
        std::make_shared<LeaveChatSeatViewController>(std::move(karaokeManagers), std::move(chattingUser), [weak] {
            if (const auto shown = std::static_pointer_cast<LeaveChatSeatBottomPopupView>(weak.lock())) {
                shown->PopupViewDismiss();
            }
        });
    root.AddSubView(sheet->_leaveChatSeatViewController->GetView());
    return sheet;
}

void LeaveChatSeatBottomPopupView::Destroy() {
    // The check covers a sheet made without Create, which has no controller.
    if (_leaveChatSeatViewController) {
        _leaveChatSeatViewController->Destroy();
    }
    BottomPopupView::Destroy();
}

}  // namespace Ulvane

/*
 * Styles the popup's root as a clipped, rounded box and fills it with the view of an
 * `ActionListViewController` that the sheet owns.
 */
#include "room/screens/actions/ActionListBottomPopupView.h"

#include "room/screens/actions/ActionListViewController.h"

#include "platform/toolkit/Element.h"

namespace Ulvane {

ActionListBottomPopupView::ActionListBottomPopupView() : BottomPopupView(Platform::Element::Create("Box")) {
    PopupRootView()->Root().SetStyle({.height = Platform::Length::Px(Height),
                                      .borderTopLeftRadius = 15.0F,
                                      .borderTopRightRadius = 15.0F,
                                      .overflow = Platform::Overflow::Hidden});
}

std::shared_ptr<ActionListBottomPopupView> ActionListBottomPopupView::Create(KaraokeManagers& karaokeManagers) {
    auto sheet = std::make_shared<ActionListBottomPopupView>();
    // Done here and not in the constructor because the controller takes a weak reference to the
    // sheet, which exists only once a `shared_ptr` owns it.
    sheet->_controller = std::make_shared<ActionListViewController>(karaokeManagers, sheet);
    sheet->PopupRootView()->AddSubView(sheet->_controller->GetView());
    return sheet;
}

void ActionListBottomPopupView::Destroy() {
    BottomPopupView::Destroy();
    // Null on a sheet not made by `Create`.
    if (_controller) {
        _controller->Destroy();
    }
}

}  // namespace Ulvane

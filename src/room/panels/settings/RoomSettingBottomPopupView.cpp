/*
 * Puts the settings page into a popup sheet and applies its pending choices when the sheet is
 * destroyed. The page's view is attached on construction, and the page is released once closing is
 * done.
 */
#include "room/panels/settings/RoomSettingBottomPopupView.h"

namespace Ulvane {
namespace {

std::shared_ptr<Platform::Element> SheetRoot() {
    auto root = Platform::Element::Create();
    root->SetStyle({.width = Platform::Length::Percent(100),
                    .height = Platform::Length::Percent(RoomSettingBottomPopupView::HeightPercent)});
    root->AddClass("sheet");
    root->AddClass("settings-sheet");
    return root;
}

}  // namespace

RoomSettingBottomPopupView::RoomSettingBottomPopupView(const RoomSettingManagers& managers)
    : BottomPopupView(SheetRoot()), _roomSettingViewController(std::make_shared<RoomSettingViewController>(managers)) {
    PopupRootView()->AddSubView(_roomSettingViewController->GetView());
}

void RoomSettingBottomPopupView::Destroy() {
    // Taken out of the member first, so a repeated `Destroy` finds null and cannot apply the
    // choices twice.
    auto controller = std::exchange(_roomSettingViewController, nullptr);
    BottomPopupView::Destroy();
    if (controller) {
        controller->Destroy();
        // Comes last, when the page can take no more edits.
        controller->ApplyOnClose();
    }
}

}  // namespace Ulvane

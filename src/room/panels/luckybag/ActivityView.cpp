/*
 * Builds the result popup and fills it once, in `Setup`, from the values given at construction.
 * Those values don't change afterwards, so the wait it names is a fixed figure and not a running
 * countdown.
 */
#include "room/panels/luckybag/ActivityView.h"

#include "foundation/AssetsManager.h"
#include "room/panels/song/SheetViews.h"

#include <fmt/format.h>

namespace Ulvane {

std::shared_ptr<View> ActivityView::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_activity_dialog_view", "Common"));
}

void ActivityView::Setup() {
    FullScreenPopupView::Setup();
    auto& dialog = *DialogView();
    _iconImageView = dialog.FindViewByName<ImageView>("icon_image_view");
    _titleLabel = dialog.FindViewByName<Label>("title_label");
    _subtitleLabel = dialog.FindViewByName<Label>("subtitle_label");
    _tipLabel = dialog.FindViewByName<Label>("tip_label");
    _okButton = dialog.FindViewByName<Button>("ok_button");
    // Another type keeps the layout's own picture and texts, but its button still works.
    if (_type == 0) {
        _iconImageView->SetAssetImage("GUI_karaoke_activity_dialog_flower", nullptr,
                                      &AssetsManager::Instance().CommonPackage());
        _titleLabel->SetText("领取成功");
        _subtitleLabel->SetText(fmt::format("恭喜你获得<color=#FF5543>{}朵</color>鲜花", _flower));
        if (_seconds > 0) {
            _tipLabel->SetText(fmt::format("<color=#FF5543>{}s</color>后可瓜分更大福袋", _seconds));
        }
        // Without a wait the tip has no text of its own, so its space is given up too.
        SheetViews::SetDisplayed(*_tipLabel, _seconds > 0);
        _okButton->SetText("开心收下");
    }
    _okButton->SetOnClickListener([this](Button&) {
        // The local copy keeps the action alive through the call, even if that call ends the
        // popup. An action replaces the default, so it has to dismiss the popup itself.
        if (const auto action = _okAction) {
            action(*this);
        } else {
            Dismiss();
        }
    });
}

}  // namespace Ulvane

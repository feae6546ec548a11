/*
 * Drives the widget from the presenter's three events: a bag starts the countdown, each second
 * rewrites the label, and success swaps the label for a growing button. A tap then opens the bag,
 * and the answer comes back through the same bag event as the first fetch. `_flowerCount` tells
 * the two apart: above 0, the result popup comes first and its button starts the next countdown.
 * `_destroyed` stops late answers from touching the widget.
 */
#include "room/panels/luckybag/ActivityViewController.h"

#include "foundation/AssetsManager.h"
#include "room/panels/luckybag/ActivityView.h"
#include "room/panels/song/SheetViews.h"

namespace Ulvane {

ActivityViewController::ActivityViewController(const RoomInfoManager& roomInfoManager)
    : BaseNoneArgumentsViewController(std::make_shared<ActivityPresenter>(roomInfoManager)),
      _roomType(roomInfoManager.RoomType()) {
    SetContentView("layout_activity_view_controller", "Common");
}

void ActivityViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    _activityButton = GetView().FindViewByName<Button>("activity_button");
    _countDownLabel = GetView().FindViewByName<Label>("count_down_label");
    _activityContainer = GetView().FindViewByName<View>("activity_container");
    _presenter->_countDownEvent.Observe(this, [](ActivityViewController& screen, std::int64_t seconds) {
        screen._countDownLabel->SetText(ActivityPresenter::CountDownText(seconds));
    });
    _presenter->_countDownSucceed.Observe(this, [](ActivityViewController& screen, bool ready) {
        // `StartCounting` posts false to reset the state, which must not show the button as ready.
        if (!ready || screen._destroyed) {
            return;
        }
        SheetViews::SetDisplayed(*screen._countDownLabel, false);
        SheetViews::SetDisplayed(*screen._activityButton, true);
        // Grows the button from 1 to 1.6 times its size in 0.6 seconds. The step holds a bare
        // reference to the screen, so the animation is started on the screen's lifetime.
        screen._grow = Animator::OfFloat(1, ReadyScale, [&screen](float scale) { screen.SetButtonScale(scale); });
        screen._grow->SetDuration(ReadySeconds);
        screen._grow->Start(screen.GetLifetime());
    });
    _presenter->_luckyBag.Observe(
        this, [](ActivityViewController& screen, const std::optional<LuckyBagModel>& bag) { screen.OnLuckyBag(bag); });
    _activityButton->SetOnClickListener([this](Button&) { OnActivityButton(); });
    // Comes after the observers are set, so that either answer finds them in place.
    if (_roomType == ChatModeRoom) {
        _presenter->HideLackBag();
    } else {
        _presenter->GetLackBag();
    }
}

void ActivityViewController::OnLuckyBag(const std::optional<LuckyBagModel>& bag) {
    if (_destroyed) {
        return;  // an opening that answers after the room screen went shows nothing
    }
    if (_presenter->_flowerCount > 0) {
        // With no next bag this is 0: the popup then leaves out its tip, and its button only
        // dismisses.
        const auto seconds = bag ? bag->seconds : 0;
        // The popup may be closed after the room screen has gone; only the counting needs it.
        auto count = GetLifetime().Bind([this, seconds] { StartCounting(seconds); });
        auto popup = ActivityView::Create(0, _presenter->_flowerCount, seconds,
                                          [count = std::move(count), seconds](ActivityView& view) mutable {
                                              view.Dismiss();
                                              if (seconds > 0) {
                                                  count();
                                              }
                                          });
        _resultPopup = popup;
        popup->Show();
    }
    // Checked after the popup, so the room's last bag still shows the flowers it gave.
    if (!bag) {
        SheetViews::SetDisplayed(*_activityContainer, false);
        SheetViews::SetDisplayed(*_activityButton, false);
        return;
    }
    _activityButton->SetAssetImage(bag->type == 0 ? "GUI_karaoke_activity_bg" : "GUI_karaoke_acitivty_user_bg", nullptr,
                                   &AssetsManager::Instance().CommonPackage());
    if (_presenter->_flowerCount != 0) {
        return;  // the popup's button starts the next countdown
    }
    StartCounting(bag->seconds);
}

void ActivityViewController::StartCounting(std::int64_t seconds) {
    SheetViews::SetDisplayed(*_activityContainer, true);
    SheetViews::SetVisible(*_activityContainer, true);
    SheetViews::SetDisplayed(*_activityButton, true);
    // A grow animation still running would overwrite the scale that is reset just below.
    if (_grow) {
        _grow->Cancel();
    }
    SetButtonScale(1);
    SheetViews::SetDisplayed(*_countDownLabel, true);
    // Must come before the new countdown: a true left from the last bag would let a tap open this
    // one early.
    _presenter->_countDownSucceed.Post(false);
    _presenter->StartCountDown(seconds);
}

void ActivityViewController::OnActivityButton() {
    const auto& bag = _presenter->_luckyBag.Value();
    // Both are needed, as success stays true after an opening that brings no next bag.
    if (_presenter->_countDownSucceed.Value() && bag) {
        _presenter->OpenLackBag(*bag);
    }
}

void ActivityViewController::SetButtonScale(float scale) {
    _activityButton->Root().SetStyle({.scaleX = scale, .scaleY = scale});
}

void ActivityViewController::Destroy() {
    // The popup keeps itself alive while shown, so it has to be ended here. The flag limits this
    // part to the first call; the base's `Destroy` runs on each one.
    if (!std::exchange(_destroyed, true)) {
        if (const auto popup = _resultPopup.lock()) {
            popup->Destroy();
        }
        _presenter->Destroy();
    }
    BaseNoneArgumentsViewController::Destroy();
}

}  // namespace Ulvane

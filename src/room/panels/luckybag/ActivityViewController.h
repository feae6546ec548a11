#pragma once
#include "room/core/RoomInfoManager.h"
#include "room/panels/luckybag/ActivityPresenter.h"
#include "ui/Animator.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <memory>

namespace Ulvane {

class ActivityView;

// The lucky-bag widget of a room main screen (layout "layout_activity_view_controller" of the
// common package): the room's bag counting down to when it can be opened, then grown, then
// opened by a tap for flowers and the next bag. Hidden, and asking nothing, in a chat-mode room
// (type 5) and when there is no bag. The main screen owns it as a child; the room's managers
// outlive it. Main thread.
class ActivityViewController : public BaseNoneArgumentsViewController<ActivityPresenter> {
public:
    static constexpr int ChatModeRoom = 5;
    static constexpr float ReadyScale = 1.6F;
    static constexpr double ReadySeconds = 0.6;

    explicit ActivityViewController(const RoomInfoManager& roomInfoManager);

    ActivityPresenter& Presenter() { return *_presenter; }
    // The result popup while it shows.
    std::shared_ptr<ActivityView> ResultPopup() const { return _resultPopup.lock(); }

    void Destroy() override;

protected:
    void ViewDidLoad() override;

private:
    void OnLuckyBag(const std::optional<LuckyBagModel>& bag);
    void StartCounting(std::int64_t seconds);
    void OnActivityButton();
    void SetButtonScale(float scale);

    std::shared_ptr<Button> _activityButton;
    std::shared_ptr<Label> _countDownLabel;
    std::shared_ptr<View> _activityContainer;
    int _roomType;
    std::shared_ptr<AnimatorOf<float>> _grow;
    std::weak_ptr<ActivityView> _resultPopup;
    bool _destroyed = false;
};

}  // namespace Ulvane

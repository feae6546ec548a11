#pragma once
#include "room/core/ChatSeat.h"
#include "room/screens/seats/GuestClickState.h"
#include "room/screens/seats/SeatManagers.h"
#include "ui/Button.h"
#include "ui/FullScreenPopupView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Ulvane {

class ChatManager;
class RoomUserPresenter;

// The popup of a tapped seat (layout "layout_guest_click_image" of the common package): the
// seat user's name and picture with the actions the viewer's role allows. The bar decides what
// following and an operation mean for its cells; the seat actions go to the managers here.
//
// The user is the one seated when the popup opened: following and gifts name that user, and
// leaving, removing and the microphone act only while the seat still holds that user. Made
// with `Create`, shown with `Show`; cancelable. `managers` must outlive the popup. Main thread.
class GuestClickView : public FullScreenPopupView {
public:
    static constexpr std::string_view GuestOpenGiftNotification = "GuestOpenGiftNotification";
    static constexpr int NameLimit = 8;

    // (user id, the follow button of the state): the bar fills or hides the button.
    using FollowCallback = std::function<void(int userId, Button& button)>;
    // (seat index or -1, value): a follow (value = user id) or a microphone state.
    using OperateCallback = std::function<void(int index, int value)>;

    static std::shared_ptr<GuestClickView> Create(int index, std::shared_ptr<const ChatSeat> seatinfo,
                                                  GuestClickState clickState, SeatManagers managers,
                                                  FollowCallback callBack, OperateCallback operateCallBack) {
        return FullScreenPopupView::Create<GuestClickView>(index, std::move(seatinfo), clickState, std::move(managers),
                                                           std::move(callBack), std::move(operateCallBack));
    }
    // Creates and shows the popup with the actions a seat bar gives `clickState`: a visitor
    // follows through `presenter`, the owner's microphone choice goes to `microphone`, and the
    // host seat's follow button is hidden.
    static std::shared_ptr<GuestClickView> Open(int index, std::shared_ptr<const ChatSeat> seatinfo,
                                                GuestClickState clickState, SeatManagers managers,
                                                std::weak_ptr<RoomUserPresenter> presenter, OperateCallback microphone);

    // The owner's microphone choice for a bar that keeps its seats' states: recorded in `chat`,
    // then shown by `show(index, state)`; nothing once `owner` has ended.
    static OperateCallback KeepMicrophone(ChatManager& chat, const Lifetime& owner,
                                          std::function<void(int index, int state)> show);

    // Public for `std::make_shared`; use `Create`.
    GuestClickView(int index, std::shared_ptr<const ChatSeat> seatinfo, GuestClickState clickState,
                   SeatManagers managers, FollowCallback callBack, OperateCallback operateCallBack);
    ~GuestClickView() override;

    int Index() const { return _index; }
    GuestClickState State() const { return _clickState; }
    int UserId() const { return _userId; }

    void VisualElementShow(GuestClickState state);
    void MiconphoneCloseState(GuestClickState state);
    // The host actions, as tasks of the application: they finish after the popup has closed.
    void RemoveUser(int userId);
    void BecomeKtvHost();

protected:
    std::shared_ptr<View> CreateDialogView() override;
    void Setup() override;

private:
    // The seat still holds the user the popup opened for.
    bool SeatStillHolds() const;
    void Bind(const std::shared_ptr<Button>& button, void (GuestClickView::*action)());
    void Follow();
    void OwnerFollow();
    void ExitRoom();
    void Gift();
    void LeaveSeat();
    void SwitchMicrophone();
    void RemoveGuest();

    std::shared_ptr<Button> attentionBtn, giftBtn, micophoneBtn, closemicophoneBtn, exitmicophoneBtn, exitroomBtn,
        ownerattentionBtn;
    std::shared_ptr<Label> userNameLabel;
    std::shared_ptr<ImageView> imageImg, attentionGiftView;

    int _index;
    std::shared_ptr<const ChatSeat> _seatinfo;
    GuestClickState _clickState;
    SeatManagers _managers;
    FollowCallback _callBack;
    OperateCallback _operateCallBack;
    int _userId = 0;
};

}  // namespace Ulvane

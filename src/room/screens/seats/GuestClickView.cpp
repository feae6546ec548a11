/*
 * Shows the popup for a tapped seat and carries out the action chosen in it. Open picks the
 * callbacks for the viewer's relation to the seat, Setup fills the layout and binds the buttons,
 * and each tap then goes to a manager, a callback or a host request. The seat object is shared
 * with the caller while the user's id is copied at construction, so seat actions can check that
 * the seat still belongs to the same user. Host requests run on the application's lifetime and do
 * not depend on the popup.
 */
#include "room/screens/seats/GuestClickView.h"

#include "foundation/NetworkManager.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Log.h"
#include "room/api/RemoveRoomUserChatRequest.h"
#include "room/api/RoomOwnerReplaceRequest.h"
#include "room/core/ChatManager.h"
#include "room/core/ImManager.h"
#include "room/core/MicophoneOperate.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/screens/seats/RoomUserPresenter.h"
#include "room/screens/seats/SeatBarSupport.h"
#include "room/screens/seats/SeatCellView.h"
#include "ui/StringExtension.h"

namespace Ulvane {

namespace {
constexpr std::string_view MicophoneOperateCommand = "room/micophone/operate";

// A host request of the application's; a success refreshes the private room's members.
template <typename Request>
void SendHostRequest(Request request, std::function<void()> refresh) {
    // Owns the request and the refresh callback and captures nothing of the popup, which may be
    // gone before the answer comes. The lambda is mutable because the request is moved out of it
    // when sent.
    ApplicationLifetime().Start([request = std::move(request), refresh = std::move(refresh)]() mutable -> Task<> {
        const auto answer = co_await NetworkManager::Instance().SendAsync<EmptyModel>(std::move(request));
        // Success is tested instead of calling Value(), so a refusal becomes a toast and not an
        // exception in a task that nobody awaits.
        if (!answer.IsSuccess()) {
            SeatBarSupport::ShowToast(answer.Exception());
            co_return;
        }
        if (refresh) {
            refresh();
        }
    });
}
}  // namespace

GuestClickView::OperateCallback GuestClickView::KeepMicrophone(ChatManager& chat, const Lifetime& owner,
                                                               std::function<void(int index, int state)> show) {
    // Binding to the owner ends the callback with it, which matters because chat is held by
    // reference and must be alive whenever this runs. The seat's state is stored before show is
    // called, so a display that reads the seat sees the new value. show must hold a target, as it
    // is called unchecked.
    return owner.Bind([&chat, show = std::move(show)](int at, int value) {
        chat.SetSeatMiconphone(at, static_cast<MiconphoneState>(value));
        show(at, value);
    });
}

std::shared_ptr<GuestClickView> GuestClickView::Open(int index, std::shared_ptr<const ChatSeat> seatinfo,
                                                     GuestClickState clickState, SeatManagers managers,
                                                     std::weak_ptr<RoomUserPresenter> presenter,
                                                     OperateCallback microphone) {
    // Either callback may stay empty, as both do for the viewer's own seat; the places that call
    // them test for that.
    FollowCallback follow;
    OperateCallback operate;
    switch (clickState) {
        case GuestClickState::Administrator:
        case GuestClickState::KtvHost:
            // The host seat's popup offers no following, so the callback meant to fill the follow
            // button hides it instead.
            follow = [](int, Button& button) { SetShown(&button, false); };
            break;
        case GuestClickState::IsOwner:
            operate = std::move(microphone);
            break;
        case GuestClickState::Guest:
            break;
        case GuestClickState::Visitor:
            // The presenter is held weakly, so an open popup does not keep it alive; once it is
            // gone, filling and following do nothing.
            follow = [presenter](int userId, Button& button) {
                if (const auto shared = presenter.lock()) {
                    shared->FillFollowState(userId, std::static_pointer_cast<Button>(button.shared_from_this()));
                }
            };
            // Here the second argument is a user id, while the microphone callback of the owner's
            // popup takes a state in that place.
            operate = [presenter](int, int userId) {
                if (const auto shared = presenter.lock()) {
                    shared->FollowUser(userId);
                }
            };
            break;
    }
    auto popup =
        Create(index, std::move(seatinfo), clickState, std::move(managers), std::move(follow), std::move(operate));
    popup->Show();
    return popup;
}

GuestClickView::GuestClickView(int index, std::shared_ptr<const ChatSeat> seatinfo, GuestClickState clickState,
                               SeatManagers managers, FollowCallback callBack, OperateCallback operateCallBack)
    : _index(index),
      _seatinfo(std::move(seatinfo)),
      _clickState(clickState),
      _managers(std::move(managers)),
      _callBack(std::move(callBack)),
      _operateCallBack(std::move(operateCallBack)) {
    // Remembers who was tapped. SeatStillHolds compares this id with the seat's occupant at the
    // time of a tap.
    if (_seatinfo && _seatinfo->ChattingUser) {
        _userId = _seatinfo->ChattingUser->Id;
    }
}

GuestClickView::~GuestClickView() = default;

std::shared_ptr<View> GuestClickView::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_guest_click_image", "Common"));
}

void GuestClickView::Setup() {
    // The base setup comes first, since everything below looks its views up in the dialog.
    FullScreenPopupView::Setup();
    auto& dialog = *DialogView();
    attentionBtn = dialog.FindViewByName<Button>("attention_button");
    giftBtn = dialog.FindViewByName<Button>("gift_button");
    micophoneBtn = dialog.FindViewByName<Button>("micophon_button");
    closemicophoneBtn = dialog.FindViewByName<Button>("closemicophone_button");
    exitmicophoneBtn = dialog.FindViewByName<Button>("exitmicophone_button");
    exitroomBtn = dialog.FindViewByName<Button>("exitroom_button");
    ownerattentionBtn = dialog.FindViewByName<Button>("ownerattention_button");
    userNameLabel = dialog.FindViewByName<Label>("username_label");
    imageImg = dialog.FindViewByName<ImageView>("guest_image");
    attentionGiftView = dialog.FindViewByName<ImageView>("attentiongift");

    // The conditional yields a temporary optional, kept alive by the reference to the end of the
    // method. A missing seat and an empty one both read as no user, which gives an empty name and
    // leaves the picture alone.
    const auto& user = _seatinfo ? _seatinfo->ChattingUser : std::nullopt;
    if (userNameLabel) {
        userNameLabel->SetText(user ? StringExtension::EmojiString(user->Name, NameLimit) : std::string());
    }
    if (imageImg && user && !user->Icon.empty()) {
        imageImg->SetImage(user->Icon);
    }
    VisualElementShow(_clickState);
    if (const auto callback = _callBack) {
        const auto& button = _clickState == GuestClickState::IsOwner ? ownerattentionBtn : attentionBtn;
        if (button) {
            callback(_userId, *button);
        }
    }
    if (_clickState == GuestClickState::IsOwner) {
        MiconphoneCloseState(_clickState);
    }
    Bind(attentionBtn, &GuestClickView::Follow);
    Bind(ownerattentionBtn, &GuestClickView::OwnerFollow);
    Bind(exitroomBtn, &GuestClickView::ExitRoom);
    Bind(giftBtn, &GuestClickView::Gift);
    Bind(micophoneBtn, &GuestClickView::LeaveSeat);
    Bind(closemicophoneBtn, &GuestClickView::SwitchMicrophone);
    Bind(exitmicophoneBtn, &GuestClickView::RemoveGuest);
    SetCancelable(true);
}

void GuestClickView::Bind(const std::shared_ptr<Button>& button, void (GuestClickView::*action)()) {
    if (!button) {
        return;
    }
    // The popup holds its buttons, so a listener with a strong pointer back would form a cycle and
    // neither would be freed.
    const std::weak_ptr<View> weak = weak_from_this();
    button->SetOnClickListener([weak, action](Button&) {
        // The locked pointer keeps the popup alive for the whole action, even when the action
        // dismisses it. The IsShowing test drops taps that arrive after dismissal.
        if (const auto popup = std::static_pointer_cast<GuestClickView>(weak.lock()); popup && popup->IsShowing()) {
            ((*popup).*action)();
        }
    });
}

// Works in layers: first the guest or owner group by state, then the room type, then the owner's
// presence, with later steps overriding earlier ones. For KtvHost with the owner offline,
// "houseowner" is first hidden and then shown again, exitroomBtn gets the take-over caption, and
// the gift button and "visualelement" go away.
void GuestClickView::VisualElementShow(GuestClickState state) {
    auto& dialog = *DialogView();
    auto* guest = dialog.Root().FindByName("guest");
    auto* houseowner = dialog.Root().FindByName("houseowner");
    auto* visualelement = dialog.Root().FindByName("visualelement");
    // Accepts null, so a layout without one of the named elements is left as it is.
    const auto show = [](Platform::Element* element, bool shown) {
        if (element != nullptr) {
            element->SetStyle({.display = shown ? Platform::Display::Flex : Platform::Display::None});
        }
    };
    const auto showView = [&](const std::shared_ptr<View>& view, bool shown) {
        show(view ? &view->Root() : nullptr, shown);
    };
    const bool isOwner = state == GuestClickState::IsOwner;
    show(guest, !isOwner);
    show(houseowner, isOwner);
    if (!isOwner) {
        showView(attentionGiftView, state != GuestClickState::Guest);
        showView(micophoneBtn, state == GuestClickState::Guest);
    }
    // A room of type 3 stops here: its popup has no button for removing a guest, and the owner's
    // presence plays no part in what it shows.
    if (_managers.roomInfo.RoomType() == 3) {
        showView(exitmicophoneBtn, false);
        return;
    }
    if (_managers.roomInfo.IsOwnerOnline()) {
        if (state == GuestClickState::Administrator) {
            show(houseowner, true);
            showView(exitroomBtn, true);
            showView(giftBtn, false);
            show(visualelement, false);
        } else {
            showView(exitroomBtn, false);
        }
    } else {
        if (state == GuestClickState::KtvHost) {
            show(houseowner, true);
            showView(exitroomBtn, true);
            if (exitroomBtn) {
                exitroomBtn->SetText("接班");
            }
            showView(giftBtn, false);
            show(visualelement, false);
        } else {
            showView(exitroomBtn, false);
        }
    }
    showView(ownerattentionBtn, false);
}

void GuestClickView::MiconphoneCloseState(GuestClickState /*state*/) {
    if (closemicophoneBtn && _seatinfo) {
        closemicophoneBtn->SetText(_seatinfo->Miconphone != MiconphoneState::Close ? "闭麦" : "开麦");
    }
}

// Seat actions address an index, not a user, so without this check a tap could hit whoever sat
// down since the popup opened. If it opened for user 7 and the seat now holds user 9, or nobody,
// the result is false. An id of 0 counts as no user.
bool GuestClickView::SeatStillHolds() const {
    return _seatinfo && _seatinfo->ChattingUser && _userId != 0 && _seatinfo->ChattingUser->Id == _userId;
}

void GuestClickView::Follow() {
    // The local copy keeps the callable alive while it runs, whatever happens to the member
    // meanwhile.
    if (const auto callback = _operateCallBack) {
        callback(_index, _userId);
    }
    Dismiss();
}

void GuestClickView::OwnerFollow() {
    if (const auto callback = _operateCallBack) {
        callback(-1, _userId);
    }
    Dismiss();
}

void GuestClickView::ExitRoom() {
    // The owner's presence is read at the time of the tap and decides between the two requests.
    if (_managers.roomInfo.IsOwnerOnline()) {
        RemoveUser(_userId);
    } else {
        BecomeKtvHost();
    }
}

void GuestClickView::Gift() {
    // Stored before the notification goes out, because the notification carries only its name and
    // a listener finds the receiver of the gift here.
    _managers.songs.openGiftUserId = _userId;
    NotificationCenter::Default().Post(std::string(GuestOpenGiftNotification));
    Dismiss();
}

void GuestClickView::LeaveSeat() {
    if (!SeatStillHolds()) {
        return;
    }
    _managers.chat.Stop(_index);
    Dismiss();
}

void GuestClickView::SwitchMicrophone() {
    if (!SeatStillHolds()) {
        return;
    }
    // Read before the callback below, which may store a new state for the seat. An Open seat gives
    // operate 0, which closes it.
    const int operate = _seatinfo->Miconphone == MiconphoneState::Open ? 0 : 1;
    Platform::Log::Info("{}", operate == 0 ? "***发送开闭麦1" : "***发送开闭麦2");
    // The group command is what reaches the guest's device: RoomMicrophone there acts on it only
    // if the sender is the room owner and the index is the guest's own seat. The callback
    // afterwards serves this device.
    _managers.im.SendGroupCommand(MicophoneOperateCommand, 0, MicophoneOperate{.index = _index, .operate = operate});
    if (const auto callback = _operateCallBack) {
        callback(_index, operate);
    }
    Dismiss();
}

void GuestClickView::RemoveGuest() {
    if (!SeatStillHolds()) {
        return;
    }
    try {
        // ForceStop may refuse by throwing, so Dismiss is reached only when the guest was really
        // removed.
        _managers.chat.ForceStop(_index);
    } catch (const std::exception& error) {
        // The seat manager's refusal ends the tap; the popup stays.
        Platform::Log::Info("seat {}: {}", _index, error.what());
        return;
    }
    Dismiss();
}

void GuestClickView::RemoveUser(int /*userId*/) {
    // The request carries the room's id alone; the user's id is not part of it. The refresh
    // callback is copied, so it can still run after the popup has closed.
    SendHostRequest(RemoveRoomUserChatRequest(_managers.roomInfo.RoomId()), _managers.refreshVisibleCharacters);
}

void GuestClickView::BecomeKtvHost() {
    Platform::Log::Info("发送接班请求");
    SendHostRequest(RoomOwnerReplaceRequest(_managers.roomInfo.RoomId()), _managers.refreshVisibleCharacters);
}

}  // namespace Ulvane

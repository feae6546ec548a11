/*
 * Sends the seat bar's chat, renewal, follow, invitation and song requests and reacts to two
 * server commands. Each request runs as a coroutine that holds a loading view, awaits the answer
 * and shows a toast on failure, except ChooseSong, which logs the error and reports the outcome
 * instead. Room ids are read before a task starts, so the coroutine does not go back to the
 * managers for them. Results leave through chatStatus, a callback or a button, and a renewal popup
 * closed with a non-zero result leads on to PrivateRoomRenewRequest.
 */
#include "room/screens/seats/RoomUserPresenter.h"

#include <chrono>
#include "foundation/EventReport.h"
#include "platform/base/Log.h"
#include "room/api/ChooseSongRequest.h"
#include "room/api/EmptyCmdData.h"
#include "room/api/FindHoldRequest.h"
#include "room/api/FollowResponse.h"
#include "room/api/FollowUserRequest.h"
#include "room/api/PrivateRoomInviteRequest.h"
#include "room/api/PrivateRoomRenewRequest.h"
#include "room/core/ChatManager.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/screens/seats/PrivateRoomPayRenewViewController.h"
#include "room/screens/seats/SeatBarSupport.h"
#include "ui/Button.h"

namespace Ulvane {

// The parameter is moved into _managers, so the body must read _managers and not karaokeManagers.
// Both handlers are registered with _lifetime; the second captures this and relies on that tie.
RoomUserPresenter::RoomUserPresenter(SeatManagers karaokeManagers) : _managers(std::move(karaokeManagers)) {
    auto& router = _managers.im.CommandManager();
    auto& chat = _managers.chat;
    // The command carries no list of its own; it only prompts a new fetch of the seat list.
    router.RegisterServerCommand(
        IMServerCommand::RoomChatChange,
        std::make_shared<IMServerCommandActionOf<EmptyCmdData>>(_lifetime, [&chat](EmptyCmdData) {
            Platform::Log::Info("*房间用户信息改变");
            chat.GetUserChatList(false);
        }));
    router.RegisterServerCommand(
        IMServerCommand::PrivateRoomEndTime,
        std::make_shared<IMServerCommandActionOf<PrivateRoomRemind>>(
            _lifetime, [this](PrivateRoomRemind data) { ShowPrivateRoomRemind(std::move(data)); }));
}

RoomUserPresenter::~RoomUserPresenter() = default;

void RoomUserPresenter::RequestChatStatus() {
    const int roomId = _managers.roomInfo.RoomId();
    MainScope([this, roomId]() -> Task<> {
        const auto loading = ScopedLoadingView();
        const auto answer = co_await Send<ChatStatusResponseBody>(ChatStatusRequest(roomId));
        // On failure nothing is posted, so the observer does not run and the user can simply tap
        // the seat again.
        if (!answer.IsSuccess()) {
            ShowToast(answer.Exception());
            co_return;
        }
        chatStatus.Post(answer.Value().Data);
    });
}

void RoomUserPresenter::PrivateRoomRenewRequest() {
    const int roomId = _managers.roomInfo.RoomId();
    MainScope([this, roomId]() -> Task<> {
        const auto loading = ScopedLoadingView();
        // The request type shares its name with this method, so it needs the full qualification;
        // unqualified, the name would find the member function.
        const auto answer = co_await Send<EmptyModel>(::Ulvane::PrivateRoomRenewRequest(roomId));
        if (!answer.IsSuccess()) {
            ShowToast(answer.Exception());
        } else {
            // The back end answers no data when the diamonds do not suffice.
            ShowToast(answer.Value().NoData ? "钻石不足" : "续费成功");
        }
    });
}

// A reminder that comes while a popup is up is dropped, not queued. The flag is set before the
// popup is built and cleared by its result callback, whatever the result is.
void RoomUserPresenter::ShowPrivateRoomRemind(PrivateRoomRemind data) {
    if (showRenewViewController) {
        return;
    }
    showRenewViewController = true;
    const std::weak_ptr<BasePresenter> weak = weak_from_this();
    auto popup = PrivateRoomPayRenewViewController::Create(std::move(data), [weak](int result) {
        // The popup may outlive the presenter, so the callback holds it weakly; a null lock casts
        // to a null pointer and ends the call.
        const auto presenter = std::static_pointer_cast<RoomUserPresenter>(weak.lock());
        if (!presenter) {
            return;
        }
        presenter->showRenewViewController = false;
        // Zero closes the matter without a request; any other result starts the renewal.
        if (result != 0) {
            presenter->PrivateRoomRenewRequest();
        }
    });
    popup->Show();
}

void RoomUserPresenter::FillFollowState(int userId, std::weak_ptr<Button> button) {
    MainScope([this, userId, button]() -> Task<> {
        const auto loading = ScopedLoadingView();
        const auto answer = co_await Send<FollowResponse>(FindHoldRequest(userId));
        if (!answer.IsSuccess()) {
            ShowToast(answer.Exception());
            co_return;
        }
        const int status = answer.Value().Data.attention_status;
        Platform::Log::Info("关注状态:{}", status);
        // The button is held weakly across the await, because its popup can be gone by the time
        // the answer comes.
        if (const auto shown = button.lock()) {
            SeatBarSupport::ApplyFollowState(*shown, status);
        }
    });
}

void RoomUserPresenter::FollowUser(int userId) {
    MainScope([this, userId]() -> Task<> {
        const auto loading = ScopedLoadingView();
        const auto answer = co_await Send<FollowResponse>(FollowUserRequest(userId));
        if (!answer.IsSuccess()) {
            ShowToast(answer.Exception());
            co_return;
        }
        // A successful follow is only logged; no button or seat is updated from here.
        Platform::Log::Info("关注结果: {}", answer.Value().Data.attention_status);
    });
}

void RoomUserPresenter::RequestInvitation(std::function<void(const std::string&)> show) {
    const int roomId = _managers.roomInfo.RoomId();
    MainScope([this, roomId, show = std::move(show)]() -> Task<> {
        const auto loading = ScopedLoadingView();
        const auto answer = co_await Send<InviteResponse>(PrivateRoomInviteRequest(roomId));
        if (!answer.IsSuccess()) {
            ShowToast(answer.Exception());
            co_return;
        }
        if (show) {
            show(answer.Value().Data.message);
        }
    });
}

void RoomUserPresenter::ChooseSong(int songId) {
    const int roomId = _managers.roomInfo.RoomId();
    MainScope([this, roomId, songId]() -> Task<> {
        const auto started =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        // The start time is taken before the request, in milliseconds since the clock's epoch. For
        // room 12 and song 34 the extra text reads "roomId:12, songId:34".
        EventReportBody report{.event_name = "点歌",
                               .start_time = started,
                               .expend_info = fmt::format("roomId:{}, songId:{}", roomId, songId)};
        {
            // The inner scope ends the loading view before the report is made. Success and failure
            // both reach the report below; err_msg is filled only on failure.
            const auto loading = ScopedLoadingView();
            Platform::Log::Info("开始点歌2");
            const auto answer = co_await Send<EmptyModel>(::Ulvane::ChooseSongRequest(roomId, songId));
            if (answer.IsSuccess()) {
                Platform::Log::Info("点歌结果: {}", ToJsonString(answer.Value().Data));
                report.succeed = true;
            } else {
                Platform::Log::Info("{}", answer.Error()->Message());
                report.err_msg = answer.Error()->Message();
            }
        }
        EventReport::Report(std::move(report));
    });
}

}  // namespace Ulvane

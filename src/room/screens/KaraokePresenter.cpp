/*
 * Drives a karaoke room's screen from entry to exit. Construction seeds the observable room name
 * and game mode from the room manager and registers handlers that keep them current; joining,
 * leaving and sharing then run as coroutines on the main scope that report failures as toasts. A
 * forced leave goes through the base's delay and comes back to the same `LeaveRoom` as a requested
 * one. Sharing runs in two stages: the server's answer is stored first, then a screenshot is
 * taken, and the event fires once the image file is written.
 */
#include "room/screens/KaraokePresenter.h"

#include "host/NativeUtils.h"
#include "room/api/RoomLeaveRequst.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/RoomForceLeaveCmdData.h"

#include "foundation/AccountManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "ui/AlertView.h"

#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

// One slot for every presenter, so a taker installed once serves the rooms opened later too.
KaraokePresenter::ScreenShotTaker& ScreenShotTakerSlot() {
    static KaraokePresenter::ScreenShotTaker taker;
    return taker;
}

}  // namespace

void KaraokePresenter::SetScreenShotTaker(ScreenShotTaker taker) {
    ScreenShotTakerSlot() = std::move(taker);
}

KaraokePresenter::KaraokePresenter() : KaraokePresenter(KaraokeManagers::DefaultOptions()) {}

// The base receives the finished bundle, so the managers can already be used in the constructor's
// body.
KaraokePresenter::KaraokePresenter(KaraokeManagers::Options options)
    : RoomMainPresenter(std::make_unique<KaraokeManagers>(std::move(options)), "KaraokePresenter") {
    auto& room = GetKaraokeManagers().GetRoomInfoManager();
    // The current values are set directly, since the handlers registered below bring only later
    // changes.
    RoomName.Set(room.RoomName());
    GameModeData.Set(room.RoomGameMode());
    room.RegisterRoomNameUpdateAction(_lifetime, [this](const std::string& name) { RoomName.Post(name); });
    // The handler captures a bare `this`; the registration is tied to `_lifetime`, as are the name
    // and mode handlers, so that it ends with the presenter.
    GetKaraokeManagers().GetImManager().CommandManager().RegisterServerCommand(
        IMServerCommand::RoomForceLeave,
        std::make_shared<IMServerCommandActionOf<RoomForceLeaveCmdData>>(
            _lifetime, [this](const RoomForceLeaveCmdData& data) { OnForceLeave(data.message); }));
    // An administrator who does not own the room enters with the microphone off.
    if (room.IsAdmin() && !room.IsOwner()) {
        GetKaraokeManagers().GetSongManager().RecordEnable = false;
    }
    room.RegisterGameModeAction(_lifetime, [this](GameMode mode) { GameModeData.Post(mode); });
}

KaraokePresenter::~KaraokePresenter() = default;

void KaraokePresenter::JoinRoom() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            auto& room = GetKaraokeManagers().GetRoomInfoManager();
            const bool broadcaster = room.IsOwner() || room.IsAdmin();
            const auto account = AccountManager::Instance().GetAccount();
            // Without a signed-in account the channel is joined with user id 0.
            const int userId = account ? account->Id : 0;
            auto& rtc = GetKaraokeManagers().GetRtcManager();
            co_await rtc.JoinChannel(room.Channel(), broadcaster, userId);
            // Recording can only be switched off on the channel after the join has completed. An
            // owner who is also an administrator keeps it on, and so does everyone in a room of
            // type 3.
            if (room.RoomType() != 3 && room.IsAdmin() && !room.IsOwner()) {
                rtc.UpdateRecordEnable(false);
            }
            JoinRoomEvent.NotifyAsync();
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void KaraokePresenter::LeaveRoom() {
    // `exchange` sets the flag and returns its old value: the first call sees false and goes on, a
    // second one sees true and stops here. The flag is never reset, so a failed request does not
    // allow another try.
    if (std::exchange(_leaving, true)) {
        return;
    }
    // The inner block ends the loading view before the host closes the module. The catch lies
    // inside it too, so a failed request is shown and the close still follows.
    MainScope([this]() -> Task<> {
        {
            const auto loading = ScopedLoadingView();
            try {
                co_await Send<EmptyModel>(RoomLeaveRequst(GetKaraokeManagers().GetRoomInfoManager().RoomId()));
            } catch (...) {
                ShowToast(std::current_exception());
            }
        }
        NativeUtils::Close();
    });
}

void KaraokePresenter::OnForceLeave(const std::string& message) {
    Log::Info("房主离开 收到强制离开房间 {}", Platform::Clock::Current().Now());
    // The countdown starts before the alert is shown, so the room is left even if nobody confirms.
    ForceLeaveRoom();
    // The alert may outlive the presenter, so its button holds a weak reference and only dismisses
    // the alert once the presenter is gone.
    std::weak_ptr<BasePresenter> weak = weak_from_this();
    AlertView::Create("提示", message, "确定", [weak](AlertView& alert) {
        alert.Dismiss();
        if (const auto presenter = std::static_pointer_cast<KaraokePresenter>(weak.lock())) {
            presenter->LeaveRoom();
        }
    })->Show();
}

void KaraokePresenter::GetShareData() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            const auto answer =
                co_await Send<RoomShareResponse>(RoomShareRequest(GetKaraokeManagers().GetRoomInfoManager().RoomId()));
            ShareData = answer.Value().Data;
            Log::Info("KaraokePresenter: share {}", ToJsonString(*ShareData));
            GetScreenShot();
        } catch (...) {
            const auto error = std::current_exception();
            Log::Info("KaraokePresenter: no share: {}", MessageOf(error));
            ShowToast(error);
        }
    });
}

void KaraokePresenter::GetScreenShot() {
    // A copy, so the function being called stays alive even if another taker is installed
    // meanwhile.
    const auto taker = ScreenShotTakerSlot();
    if (!taker) {
        Log::Warning("KaraokePresenter: no screenshot can be taken here");
        return;
    }
    // The picture arrives through a callback, which a scoped loading view would not wait for; the
    // callback hides this one itself.
    ShowLoadingView();
    std::weak_ptr<BasePresenter> weak = weak_from_this();
    taker([weak](std::vector<std::uint8_t> bytes) {
        const auto presenter = std::static_pointer_cast<KaraokePresenter>(weak.lock());
        if (!presenter) {
            return;
        }
        // A failed write offers no share, but the overlay still goes.
        if (presenter->SaveScreenShot(bytes)) {
            presenter->ShareDataEvent.NotifyAsync();
        }
        presenter->HideLoadingView();
    });
}

bool KaraokePresenter::SaveScreenShot(const std::vector<std::uint8_t>& bytes) {
    Log::Info("KaraokePresenter: screenshot of {} bytes", bytes.size());
    const auto path = WriteScreenShot(bytes);
    if (path) {
        // Set only on success: after a failed write the path of an earlier shot stays.
        LocalImagePath = *path;
    }
    return path.has_value();
}

}  // namespace Ulvane

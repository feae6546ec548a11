/*
 * Builds the manager bundle of a live room, answers the two commands that send people out, and
 * carries out leaving and sharing. Both commands end in one exit alert, whose button calls
 * `LeaveRoom`. Sharing is a chain: `GetShareData` stores the server's answer, then `GetScreenShot`
 * stores the picture's path and raises `ShareDataEvent`. The alert and screenshot callbacks hold
 * the presenter weakly, while the command handlers are registered with `_lifetime`.
 */
#include "live/LivebroadcastPresenter.h"

#include "live/LiveCharacters.h"
#include "live/Livebroadcast.h"
#include "room/api/RoomLeaveRequst.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/IMUserCommand.h"
#include "room/core/IMUserCommandActionOf.h"
#include "room/core/RoomForceLeaveCmdData.h"
#include "room/music/players/MusicPlayerFactory.h"
#include "room/screens/Karaoke.h"

#include "host/NativeUtils.h"

#include "platform/base/Log.h"
#include "ui/AlertView.h"

#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

// The bundle, with the song players attached to its managers.
std::unique_ptr<KaraokeManagers> MakeBundle(KaraokeManagers::Options options) {
    // Read before `options` is moved into the bundle below, after which the factory could no
    // longer be taken from it. A factory of another type casts to null and is left unattached.
    auto factory = std::dynamic_pointer_cast<MusicPlayerFactory>(options.playerFactory);
    auto bundle = std::make_unique<KaraokeManagers>(std::move(options));
    if (factory) {
        // The factory is part of the options the managers are built from, so it can learn of the
        // managers only in this second step.
        factory->Attach({.rtcManager = bundle->GetRtcManager(),
                         .songManager = bundle->GetSongManager(),
                         .roomInfoManager = bundle->GetRoomInfoManager(),
                         .scene = bundle->Scene()});
    }
    return bundle;
}

}  // namespace

KaraokeManagers::Options LivebroadcastPresenter::DefaultOptions() {
    auto options = Karaoke::RoomOptions();
    // Without a live scene the options keep whatever scene `RoomOptions` gave them.
    if (auto* scene = Livebroadcast::Instance()) {
        options.scene = scene->Self();
    }
    // The live defaults fill gaps only: a factory or character maker that `RoomOptions` already
    // set stays.
    if (!options.playerFactory) {
        options.playerFactory = std::make_shared<MusicPlayerFactory>();
    }
    if (!options.characters) {
        options.characters = [](RoomInfoManager& room, SongManager& songs, ImManager& im) {
            return std::make_unique<LiveCharacters>(room, songs, im);
        };
    }
    return options;
}

LivebroadcastPresenter::LivebroadcastPresenter() : LivebroadcastPresenter(DefaultOptions()) {}

LivebroadcastPresenter::LivebroadcastPresenter(KaraokeManagers::Options options)
    : RoomMainPresenter(MakeBundle(std::move(options)), "LivebroadcastPresenter") {
    auto& commands = GetKaraokeManagers().GetImManager().CommandManager();
    commands.RegisterServerCommand(
        IMServerCommand::RoomForceLeave,
        std::make_shared<IMServerCommandActionOf<RoomForceLeaveCmdData>>(
            _lifetime, [this](const RoomForceLeaveCmdData& data) { ShowExitAlertView(data.message); }));
    // Only the owner may send everybody out: from anyone else the command is a forgery.
    commands.RegisterUserCommand(
        IMUserCommand::LiveRoomOwnerLeave,
        std::make_shared<IMUserCommandActionOf<RoomForceLeaveCmdData>>(
            _lifetime, [this](int sendId, const IMUserProfile& /*profile*/, const RoomForceLeaveCmdData& data) {
                // The owner is looked up when the command arrives, not when the handler is
                // registered, so the check follows a change of owner.
                if (sendId != GetKaraokeManagers().GetRoomInfoManager().OwnerId()) {
                    Log::Warning("live: an order out of the room from {}, who does not own it, is ignored", sendId);
                    return;
                }
                ShowExitAlertView(data.message);
            }));
}

LivebroadcastPresenter::~LivebroadcastPresenter() = default;

void LivebroadcastPresenter::ShowExitAlertView(const std::string& message) {
    // The pointer is kept after the alert is dismissed and so doubles as the once-only flag.
    if (_exitAlertView) {
        return;
    }
    // The presenter owns the alert; a strong pointer in the alert's callback would make the two
    // keep each other alive.
    std::weak_ptr<BasePresenter> weak = weak_from_this();
    _exitAlertView = AlertView::Create("提示", message, "确定", [weak](AlertView& alert) {
        alert.Dismiss();
        if (const auto presenter = std::static_pointer_cast<LivebroadcastPresenter>(weak.lock())) {
            presenter->LeaveRoom();
        }
    });
    _exitAlertView->Show();
}

void LivebroadcastPresenter::LeaveRoom() {
    MainScope([this]() -> Task<> {
        {
            // The inner block ends the loading view before the host is told to close.
            const auto loading = ScopedLoadingView();
            if (auto scene = GetKaraokeManagers().Scene().lock()) {
                scene->VipGuestAct.Call(0);
            }
            try {
                co_await Send<EmptyModel>(RoomLeaveRequst(GetKaraokeManagers().GetRoomInfoManager().RoomId()));
            } catch (...) {
                // The error stops here, so control still reaches `Close` below.
                ShowToast(MessageOf(std::current_exception()));
            }
        }
        NativeUtils::Close();
    });
}

void LivebroadcastPresenter::GetShareData() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            const auto answer =
                co_await Send<RoomShareResponse>(RoomShareRequest(GetKaraokeManagers().GetRoomInfoManager().RoomId()));
            // Stored before the screenshot is asked for, so the answer is in place when
            // `ShareDataEvent` fires. If the request throws, no screenshot is taken and the event
            // stays silent.
            ShareData = answer.Value().Data;
            GetScreenShot();
        } catch (...) {
            ShowToast(MessageOf(std::current_exception()));
        }
    });
}

void LivebroadcastPresenter::GetScreenShot() {
    auto* scene = Livebroadcast::Instance();
    if (scene == nullptr) {
        return;
    }
    // `GetShareData` does not wait for the picture, and its own loading view ends with its
    // coroutine, so this step shows one itself.
    ShowLoadingView();
    std::weak_ptr<BasePresenter> weak = weak_from_this();
    scene->GetScreenShot([weak](std::vector<std::uint8_t> bytes) {
        const auto presenter = std::static_pointer_cast<LivebroadcastPresenter>(weak.lock());
        if (!presenter) {
            return;
        }
        // A picture that could not be written offers no share.
        if (const auto path = presenter->WriteScreenShot(bytes)) {
            presenter->LocalImagePath = *path;
            presenter->ShareDataEvent.NotifyAsync();
        }
        // Reached also when the picture could not be written, so that the loading view does not
        // stay up.
        presenter->HideLoadingView();
    });
}

}  // namespace Ulvane

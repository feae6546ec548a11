#include "live/LivebroadcastPresenter.h"

#include "live/LiveCharacters.h"
#include "live/Livebroadcast.h"
#include "room/api/JoinRoomImMessageRequest.h"
#include "room/api/RoomLeaveRequst.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/IMUserCommand.h"
#include "room/core/IMUserCommandActionOf.h"
#include "room/core/RoomForceLeaveCmdData.h"
#include "room/music/players/MusicPlayerFactory.h"
#include "room/screens/Karaoke.h"

#include "host/NativeUtils.h"

#include "foundation/FileManager.h"
#include "platform/base/Log.h"
#include "ui/AlertView.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

}  // namespace

KaraokeManagers::Options LivebroadcastPresenter::DefaultOptions() {
    auto options = Karaoke::RoomOptions();
    if (auto* scene = Livebroadcast::Instance()) {
        options.scene = scene->Self();
    }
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

LivebroadcastPresenter::LivebroadcastPresenter(KaraokeManagers::Options options) {
    auto factory = std::dynamic_pointer_cast<MusicPlayerFactory>(options.playerFactory);
    karaokeMgr = std::make_unique<KaraokeManagers>(std::move(options));
    if (factory) {
        factory->Attach({.rtcManager = karaokeMgr->GetRtcManager(),
                         .songManager = karaokeMgr->GetSongManager(),
                         .roomInfoManager = karaokeMgr->GetRoomInfoManager(),
                         .scene = karaokeMgr->Scene()});
    }
    auto& commands = karaokeMgr->GetImManager().CommandManager();
    commands.RegisterServerCommand(
        IMServerCommand::RoomForceLeave,
        std::make_shared<IMServerCommandActionOf<RoomForceLeaveCmdData>>(
            _lifetime, [this](const RoomForceLeaveCmdData& data) { ShowExitAlertView(data.message); }));
    // Only the owner may send everybody out: from anyone else the command is a forgery.
    commands.RegisterUserCommand(
        IMUserCommand::LiveRoomOwnerLeave,
        std::make_shared<IMUserCommandActionOf<RoomForceLeaveCmdData>>(
            _lifetime, [this](int sendId, const IMUserProfile& /*profile*/, const RoomForceLeaveCmdData& data) {
                if (sendId != karaokeMgr->GetRoomInfoManager().OwnerId()) {
                    Log::Warning("live: an order out of the room from {}, who does not own it, is ignored", sendId);
                    return;
                }
                ShowExitAlertView(data.message);
            }));
}

LivebroadcastPresenter::~LivebroadcastPresenter() = default;

void LivebroadcastPresenter::InitImManager(std::function<void()> callback) {
    MainScope([this, callback = std::move(callback)]() -> Task<> {
        try {
            auto& room = karaokeMgr->GetRoomInfoManager();
            if (co_await karaokeMgr->GetImManager().InitTask(room.Channel())) {
                JoinRoomImMessage(room.RoomId(), callback);
            }
        } catch (...) {
            Log::Error("LivebroadcastPresenter: the messaging login failed: {}", MessageOf(std::current_exception()));
        }
    });
}

void LivebroadcastPresenter::JoinRoomImMessage(int roomId, std::function<void()> callback) {
    MainScope([roomId, callback = std::move(callback)]() -> Task<> {
        try {
            // The answer is not looked at: the avatar data loads whatever the back end said.
            co_await Send<EmptyModel>(JoinRoomImMessageRequest(roomId));
            if (callback) {
                callback();
            }
        } catch (...) {
            Log::Error("LivebroadcastPresenter: the login report failed: {}", MessageOf(std::current_exception()));
        }
    });
}

void LivebroadcastPresenter::InitUserCharacter() {
    if (auto* characters = karaokeMgr->GetCharacterManager()) {
        characters->UpdateCharacter();
        characters->UpdateVisibleCharacters(true);
    }
}

void LivebroadcastPresenter::ShowExitAlertView(const std::string& message) {
    if (_exitAlertView) {
        return;
    }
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
            const auto loading = ScopedLoadingView();
            if (auto scene = karaokeMgr->Scene().lock()) {
                scene->VipGuestAct.Call(0);
            }
            try {
                co_await Send<EmptyModel>(RoomLeaveRequst(karaokeMgr->GetRoomInfoManager().RoomId()));
            } catch (...) {
                ShowToast(MessageOf(std::current_exception()));
            }
        }
        NativeUtils::Close();
    });
}

void LivebroadcastPresenter::ForceLeaveRoom() {
    MainScope([this]() -> Task<> {
        co_await Delay(ForceLeaveSeconds);
        LeaveRoom();
    });
}

void LivebroadcastPresenter::GetShareData() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            const auto answer =
                co_await Send<RoomShareResponse>(RoomShareRequest(karaokeMgr->GetRoomInfoManager().RoomId()));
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
    ShowLoadingView();
    std::weak_ptr<BasePresenter> weak = weak_from_this();
    scene->GetScreenShot([weak](std::vector<std::uint8_t> bytes) {
        const auto presenter = std::static_pointer_cast<LivebroadcastPresenter>(weak.lock());
        if (!presenter) {
            return;
        }
        const auto path = FileManager::GetPath(Dir::ImageCache, ScreenShotName);
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
        // A picture that could not be written offers no share.
        if (file && !bytes.empty()) {
            presenter->LocalImagePath = path;
            presenter->ShareDataEvent.NotifyAsync();
        } else {
            Log::Error("LivebroadcastPresenter: the screenshot could not be written to {}", path);
        }
        presenter->HideLoadingView();
    });
}

}  // namespace Ulvane

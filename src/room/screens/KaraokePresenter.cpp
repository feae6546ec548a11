#include "room/screens/KaraokePresenter.h"

#include "host/NativeUtils.h"
#include "room/api/JoinRoomImMessageRequest.h"
#include "room/api/RoomLeaveRequst.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/RoomForceLeaveCmdData.h"

#include "foundation/AccountManager.h"
#include "foundation/FileManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "ui/AlertView.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

KaraokePresenter::ScreenShotTaker& ScreenShotTakerSlot() {
    static KaraokePresenter::ScreenShotTaker taker;
    return taker;
}

}  // namespace

void KaraokePresenter::SetScreenShotTaker(ScreenShotTaker taker) {
    ScreenShotTakerSlot() = std::move(taker);
}

KaraokePresenter::KaraokePresenter() : KaraokePresenter(KaraokeManagers::DefaultOptions()) {}

KaraokePresenter::KaraokePresenter(KaraokeManagers::Options options)
    : _karaokeManagers(std::make_unique<KaraokeManagers>(std::move(options))) {
    auto& room = _karaokeManagers->GetRoomInfoManager();
    RoomName.Set(room.RoomName());
    GameModeData.Set(room.RoomGameMode());
    room.RegisterRoomNameUpdateAction(_lifetime, [this](const std::string& name) { RoomName.Post(name); });
    _karaokeManagers->GetImManager().CommandManager().RegisterServerCommand(
        IMServerCommand::RoomForceLeave,
        std::make_shared<IMServerCommandActionOf<RoomForceLeaveCmdData>>(
            _lifetime, [this](const RoomForceLeaveCmdData& data) { OnForceLeave(data.message); }));
    // An administrator who does not own the room enters with the microphone off.
    if (room.IsAdmin() && !room.IsOwner()) {
        _karaokeManagers->GetSongManager().RecordEnable = false;
    }
    room.RegisterGameModeAction(_lifetime, [this](GameMode mode) { GameModeData.Post(mode); });
}

KaraokePresenter::~KaraokePresenter() = default;

void KaraokePresenter::InitImManager(std::function<void()> callback) {
    MainScope([this, callback = std::move(callback)]() -> Task<> {
        try {
            auto& room = _karaokeManagers->GetRoomInfoManager();
            if (co_await _karaokeManagers->GetImManager().InitTask(room.Channel())) {
                JoinRoomImMessage(room.RoomId(), callback);
            }
        } catch (...) {
            Log::Error("KaraokePresenter: the messaging login failed: {}", MessageOf(std::current_exception()));
        }
    });
}

void KaraokePresenter::JoinRoomImMessage(int roomId, std::function<void()> callback) {
    MainScope([roomId, callback = std::move(callback)]() -> Task<> {
        try {
            // The answer is not looked at: the avatars load whatever the back end said.
            co_await Send<EmptyModel>(JoinRoomImMessageRequest(roomId));
            if (callback) {
                callback();
            }
        } catch (...) {
            Log::Error("KaraokePresenter: the login report failed: {}", MessageOf(std::current_exception()));
        }
    });
}

void KaraokePresenter::InitUserCharacter() {
    if (auto* characters = _karaokeManagers->GetCharacterManager()) {
        characters->UpdateCharacter();
        characters->UpdateVisibleCharacters(true);
    }
}

void KaraokePresenter::JoinRoom() {
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            auto& room = _karaokeManagers->GetRoomInfoManager();
            const bool broadcaster = room.IsOwner() || room.IsAdmin();
            const auto account = AccountManager::Instance().GetAccount();
            const int userId = account ? account->Id : 0;
            auto& rtc = _karaokeManagers->GetRtcManager();
            co_await rtc.JoinChannel(room.Channel(), broadcaster, userId);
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
    if (std::exchange(_leaving, true)) {
        return;
    }
    MainScope([this]() -> Task<> {
        {
            const auto loading = ScopedLoadingView();
            try {
                co_await Send<EmptyModel>(RoomLeaveRequst(_karaokeManagers->GetRoomInfoManager().RoomId()));
            } catch (...) {
                ShowToast(std::current_exception());
            }
        }
        NativeUtils::Close();
    });
}

void KaraokePresenter::ForceLeaveRoom() {
    MainScope([this]() -> Task<> {
        co_await Delay(ForceLeaveSeconds);
        LeaveRoom();
    });
}

void KaraokePresenter::OnForceLeave(const std::string& message) {
    Log::Info("房主离开 收到强制离开房间 {}", Platform::Clock::Current().Now());
    ForceLeaveRoom();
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
                co_await Send<RoomShareResponse>(RoomShareRequest(_karaokeManagers->GetRoomInfoManager().RoomId()));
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
    const auto taker = ScreenShotTakerSlot();
    if (!taker) {
        Log::Warning("KaraokePresenter: no screenshot can be taken here");
        return;
    }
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
    const auto path = FileManager::GetPath(Dir::ImageCache, ScreenShotName);
    Log::Info("KaraokePresenter: screenshot path {}", path);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        Log::Error("KaraokePresenter: the screenshot could not be written to {}", path);
        return false;
    }
    LocalImagePath = path;
    return true;
}

}  // namespace Ulvane

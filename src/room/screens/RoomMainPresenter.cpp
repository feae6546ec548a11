/*
 * Carries the steps common to the room main screens. Entry is a chain: the messaging login for the
 * room's channel, then a report to the back end, then the caller's callback, each link starting
 * only when the one before it has finished. Failures in that chain are logged under the
 * presenter's log name rather than shown to the user. The delayed leave and the screenshot file
 * are separate helpers for derived presenters.
 */
#include "room/screens/RoomMainPresenter.h"

#include "room/api/JoinRoomImMessageRequest.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/screens/ICharacterManager.h"

#include "foundation/FileManager.h"
#include "platform/base/Log.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

}  // namespace

RoomMainPresenter::RoomMainPresenter(std::unique_ptr<KaraokeManagers> karaokeManagers, std::string logName)
    : _karaokeManagers(std::move(karaokeManagers)), _logName(std::move(logName)) {}

RoomMainPresenter::~RoomMainPresenter() = default;

void RoomMainPresenter::InitImManager(std::function<void()> callback) {
    MainScope([this, callback = std::move(callback)]() -> Task<> {
        try {
            auto& room = _karaokeManagers->GetRoomInfoManager();
            // The messaging manager is given the room id before the login starts.
            _karaokeManagers->GetImManager().SetRoomId(room.RoomId());
            if (co_await _karaokeManagers->GetImManager().InitTask(room.Channel())) {
                // A login that answers false ends the chain quietly; only an exception is logged.
                JoinRoomImMessage(room.RoomId(), callback);
            }
        } catch (...) {
            Log::Error("{}: the messaging login failed: {}", _logName, MessageOf(std::current_exception()));
        }
    });
}

void RoomMainPresenter::JoinRoomImMessage(int roomId, std::function<void()> callback) {
    MainScope([this, roomId, callback = std::move(callback)]() -> Task<> {
        try {
            // The answer is not looked at: the avatars load whatever the back end said.
            co_await Send<EmptyModel>(JoinRoomImMessageRequest(roomId));
            // Inside the try, so an exception from the callback is logged as a failed report as
            // well. A request that throws skips the callback.
            if (callback) {
                callback();
            }
        } catch (...) {
            Log::Error("{}: the login report failed: {}", _logName, MessageOf(std::current_exception()));
        }
    });
}

void RoomMainPresenter::InitUserCharacter() {
    if (auto* characters = _karaokeManagers->GetCharacterManager()) {
        characters->UpdateCharacter();
        characters->UpdateVisibleCharacters(true);
    }
}

void RoomMainPresenter::ForceLeaveRoom() {
    MainScope([this]() -> Task<> {
        // After five seconds the call goes through the virtual `LeaveRoom`, so the derived
        // presenter decides what leaving means and must cope with having left already.
        co_await Delay(ForceLeaveSeconds);
        LeaveRoom();
    });
}

std::optional<std::string> RoomMainPresenter::WriteScreenShot(const std::vector<std::uint8_t>& bytes) const {
    const auto path = FileManager::GetPath(Dir::ImageCache, ScreenShotName);
    // No bytes is a shot that failed: there is no picture to share.
    if (bytes.empty()) {
        Log::Error("{}: the screenshot was empty and could not be written to {}", _logName, path);
        return std::nullopt;
    }
    std::error_code error;
    // The `error_code` overload does not throw. Its result is not checked, because a missing
    // directory makes the open below fail and the stream reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // The file name is fixed, so each shot replaces the one before.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Tested after `close`, since buffered bytes may reach the disk only then; a failed open or
    // write also leaves the stream in a failed state.
    if (!file) {
        Log::Error("{}: the screenshot could not be written to {}", _logName, path);
        return std::nullopt;
    }
    return path;
}

}  // namespace Ulvane

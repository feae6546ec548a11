/*
 * Plays the entrances of joining users one after another, as a video or as a 3D car. A join
 * message is filtered, queued a frame later and started by Step when nothing else is running; its
 * completion removes it and calls Step again on the next frame. A job's State is 1 while it runs
 * and 2 once it has completed. A timer ends jobs that stop making progress, and the ids of users
 * whose entrance was triggered are kept in the preferences.
 */
#include "stage3d/entrance/AnimManager.h"

#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/VideoPlayer.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RoomScene.h"
#include "stage3d/IStageScene.h"
#include "stage3d/entrance/Car3D.h"
#include "stage3d/stage/RoomObject3D.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace Ulvane {

using namespace Platform;

namespace {

constexpr int LiveRoom = 4;
constexpr int TestPrivilege = 4;
constexpr int MaxCarPrivilege = 8;  // one car each; the entrance object holds eight

bool HasVideo(const UserJoinCmdData& data) {
    return data.join_animation_url && !data.join_animation_url->empty();
}

// A null scene gives null, as does a scene that is not a RoomScene, so callers need one check.
RoomScene* RoomSceneOf(IStageScene* scene) {
    return dynamic_cast<RoomScene*>(scene);
}

}  // namespace

AnimManager::AnimManager(RoomInfoManager& roomInfoManager, CharacterManager& characterManager, ImManager& imManager,
                         Preferences* preferences)
    : _roomInfoMgr(roomInfoManager),
      _characterManager(characterManager),
      _imManager(imManager),
      _preferences(preferences) {
    // Reset before joins are registered, so this manager's first entry cannot be wiped by it.
    ClearTriggerCarAction();
    _imManager.CommandManager().RegisterServerCommand(
        IMServerCommand::UserJoin, std::make_shared<IMServerCommandActionOf<UserJoinCmdData>>(
                                       _lifetime, [this](UserJoinCmdData data) { AddUserJoinData(std::move(data)); }));
}

AnimManager::~AnimManager() = default;

bool AnimManager::IsLive() const {
    return _roomInfoMgr.RoomType() == LiveRoom;
}

Preferences& AnimManager::Prefs() const {
    return _preferences != nullptr ? *_preferences : Engine::Current().GetPreferences();
}

// Decides whether a join gets an entrance at all. Without a video the privilege must be 1 to 8: 0
// is dropped quietly and 9 with a warning. With a video the privilege is not looked at. The test
// flag overrides the message's values before these checks.
void AnimManager::AddUserJoinData(UserJoinCmdData data) {
    if (isTestEnterRoom) {
        data.car_privilege = TestPrivilege;
        data.is_show = true;
        data.join_animation_url = "";
    }
    if (!HasVideo(data) && data.car_privilege <= 0) {
        return;
    }
    if (!HasVideo(data) && data.car_privilege > MaxCarPrivilege) {
        Log::Warning("User {} joined with the unknown car privilege {}; no entrance", data.id, data.car_privilege);
        return;
    }
    if (IsLive()) {
        auto* live = IStageScene::Live();
        if (live == nullptr || live->RcObject() == nullptr) {
            return;
        }
        if (_roomInfoMgr.IsOwner() && !isTestEnterRoom) {
            return;  // the broadcasting owner sees no entrances
        }
        if (auto* scene = RoomSceneOf(live)) {
            // Sends 0 as soon as a live join is accepted; EnterAnimEnd sends 1 when the queue has
            // run empty.
            scene->EnterCompleteAct.Call(0);
        }
    }
    _lifetime.Start([this, data = std::move(data)]() -> Task<> {
        co_await NextFrame();
        _carQueue.push_back(std::make_shared<SendCarData>(data));
        // Called after every push; if the head is already running it returns, and the new job
        // waits its turn.
        Step();
    });
}

void AnimManager::DoNextGiftAction() {
    _lifetime.Start([this]() -> Task<> {
        co_await NextFrame();
        Step();
    });
}

// Starts the head of the queue unless it is already running. A job that throws is logged and
// dropped, and the loop goes on: with A failing and B behind it, B starts in the same call.
void AnimManager::Step() {
    for (;;) {
        if (_carQueue.empty()) {
            EnterAnimEnd();
            return;
        }
        // A copy of the pointer, as the job may complete inside Start and be erased from the queue
        // while still in use here.
        const auto head = _carQueue.front();
        if (head->State == 1) {
            return;
        }
        // Set before Start, because a job that completes at once moves on to 2 in there and must
        // not be put back to 1.
        head->State = 1;
        try {
            Start(head);
            return;
        } catch (const std::exception& error) {
            Log::Warning("The entrance of user {} could not start: {}", head->UserJoinInfo.id, error.what());
            std::erase(_carQueue, head);
        }
    }
}

void AnimManager::Start(const Job& head) {
    auto completed = _lifetime.Bind([this, head] { OnAnimationCompleted(head); });
    if (HasVideo(head->UserJoinInfo)) {
        PlayVideoAnimation(head, completed);
    } else {
        PlayUnityAnimation(head, completed);
    }
    // A job that completed at once, such as one with is_show false, already has State 2 and needs
    // no watching.
    if (head->State == 1) {
        WatchStall(head, Progress(head));
    }
}

void AnimManager::OnAnimationCompleted(const Job& sendCarData) {
    // The completion can come twice, from the stall timer and from a late end of the animation;
    // only the first one counts.
    if (sendCarData->State == 2) {
        return;
    }
    sendCarData->State = 2;
    std::erase(_carQueue, sendCarData);
    if (const auto completed = JobCompleted) {
        completed(sendCarData);
    }
    // The next job waits a frame, so it does not start from within the callback of the one that
    // just ended.
    DoNextGiftAction();
}

void AnimManager::EnterAnimEnd() {
    // The karaoke scene is preferred; the live scene is used only when that one is missing or is
    // not a RoomScene.
    auto* scene = RoomSceneOf(IStageScene::Karaoke());
    if (scene == nullptr) {
        scene = RoomSceneOf(IStageScene::Live());
    }
    if (scene != nullptr) {
        scene->EnterCompleteAct.Call(1);
    }
}

void AnimManager::PlayVideoAnimation(const Job& sendCarData, std::function<void()> completed) {
    const auto& join = sendCarData->UserJoinInfo;
    if (!join.is_show) {
        // Caught in Step, which drops the job. An is_show of false is different: the job completes
        // normally without playing.
        throw std::runtime_error("the join says nothing of is_show");
    }
    if (!*join.is_show) {
        completed();
        return;
    }
    // Recorded before the scene is checked, so the user counts as triggered even in a live room,
    // where no video is played.
    SaveTriggerCarAction(join.id);
    auto* scene = IStageScene::Karaoke();
    if (IsLive() || scene == nullptr) {
        completed();
        return;
    }
    // Start comes here only when HasVideo holds, so the address is present.
    scene->PlayRcVideo(*join.join_animation_url, join.name, join.is_rc_show.value_or(false), std::move(completed));
}

void AnimManager::PlayUnityAnimation(const Job& sendCarData, std::function<void()> completed) {
    const auto& join = sendCarData->UserJoinInfo;
    // Test entrances skip the is_show check and are not recorded.
    if (!isTestEnterRoom) {
        if (!join.is_show) {
            throw std::runtime_error("the join says nothing of is_show");
        }
        if (!*join.is_show) {
            completed();
            return;
        }
        SaveTriggerCarAction(join.id);
    }
    // Holds the completion back by CarEndDelaySeconds after the car's end. The job keeps State 1
    // in that time, so the next entrance does not start yet.
    auto done = _lifetime.Bind([this, completed = std::move(completed)] {
        _lifetime.Start([completed]() -> Task<> {
            co_await Delay(CarEndDelaySeconds);
            completed();
        });
    });
    if (IsLive()) {
        _scenes.TriggerLiveCarAction(sendCarData, std::move(done));
    } else {
        _scenes.TriggerCarAction(sendCarData, std::move(done));
    }
}

// Gives the video's play time or the car's flight progress, and -1 when there is no player running
// or no car to ask. The numbers serve only to be compared with an earlier reading of the same job.
double AnimManager::Progress(const Job& job) const {
    if (HasVideo(job->UserJoinInfo)) {
        auto* scene = IStageScene::Karaoke();
        auto* scenery = scene != nullptr ? scene->GetRoomObject3D() : nullptr;
        auto* player = scenery != nullptr ? scenery->RcVideoPlayer() : nullptr;
        return player != nullptr && player->IsPlaying() ? player->Time() : -1;
    }
    auto* scene = IsLive() ? IStageScene::Live() : IStageScene::Karaoke();
    auto* car = scene != nullptr ? scene->GetCar3D() : nullptr;
    return car != nullptr ? car->FlightProgress() : -1;
}

// Compares two readings StallSeconds apart. If the last was 0.4 and now it is 0.6, the watch
// starts again with 0.6; if it is still 0.6, or -1, the job is ended. Any change counts, also a
// backward one.
void AnimManager::WatchStall(const Job& job, double lastProgress) {
    // Held weakly, so a waiting timer does not keep a finished job alive.
    _lifetime.Keep(Timer::After(StallSeconds, [this, weak = std::weak_ptr(job), lastProgress] {
        const auto current = weak.lock();
        if (!current || current->State != 1) {
            return;
        }
        if (const double progress = Progress(current); progress >= 0 && progress != lastProgress) {
            WatchStall(current, progress);
            return;
        }
        Log::Warning("The entrance of user {} stalled; ending it", current->UserJoinInfo.id);
        auto* scene = IsLive() ? IStageScene::Live() : IStageScene::Karaoke();
        auto* car = scene != nullptr && !HasVideo(current->UserJoinInfo) ? scene->GetCar3D() : nullptr;
        if (car != nullptr && car->Object().ActiveSelf()) {
            car->EnterAnimEnd();  // as the avatar's own end would: the car goes, then the completion
        } else {
            OnAnimationCompleted(current);
        }
    }));
}

// Appends the id with an underscore: "12" followed by user 7 becomes "12_7". A user who joins
// twice is listed twice.
void AnimManager::SaveTriggerCarAction(int userId) {
    auto& preferences = Prefs();
    const auto old = preferences.GetString(PreferenceKey);
    preferences.SetString(PreferenceKey, old.empty() ? std::to_string(userId) : old + "_" + std::to_string(userId));
    preferences.Save();
}

// Compares whole entries, so 2 is not found in "12_7". For 7, the entry "12" fails, three
// characters are cut away, and the remaining "7" matches; with no underscore left, the rest is the
// last entry.
bool AnimManager::IsTriggerCarAction(int userId) const {
    const auto value = Prefs().GetString(PreferenceKey);
    if (value.empty()) {
        return false;
    }
    const auto wanted = std::to_string(userId);
    std::string_view rest = value;
    for (;;) {
        const auto cut = rest.find('_');
        if (rest.substr(0, cut) == wanted) {
            return true;
        }
        if (cut == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(cut + 1);
    }
}

void AnimManager::ClearTriggerCarAction() {
    auto& preferences = Prefs();
    preferences.SetString(PreferenceKey, "");
    preferences.Save();
}

}  // namespace Ulvane

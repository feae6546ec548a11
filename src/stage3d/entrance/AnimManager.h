#pragma once
#include "platform/base/Lifetime.h"
#include "room/core/UserJoinCmdData.h"
#include "stage3d/entrance/EntranceScenes.h"
#include "stage3d/entrance/SendCarData.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ulvane::Platform {
class Preferences;
}

namespace Ulvane {

class CharacterManager;
class ImManager;
class RoomInfoManager;
class RoomScene;

// The room's entrance queue: every "/user/join" with an entrance effect (an entrance video, or
// a car for a car privilege) becomes one job, played strictly one at a time; when the queue
// runs empty the room screen is told 1. An entrance that stalls (a video or car that stops
// advancing without its end) is ended after `StallSeconds` like a normal end. The users whose
// entrance started during this visit are kept under the preference "rc". One per managers
// bundle; its handler stays registered for its life. Main thread only.
class AnimManager {
public:
    using Job = std::shared_ptr<SendCarData>;

    static constexpr const char* PreferenceKey = "rc";
    static constexpr double CarEndDelaySeconds = 1;
    static constexpr double StallSeconds = 10;

    // Empties "rc" and registers the "/user/join" handler. `preferences` none takes the engine's.
    AnimManager(RoomInfoManager& roomInfoManager, CharacterManager& characterManager, ImManager& imManager,
                Platform::Preferences* preferences = nullptr);
    AnimManager(const AnimManager&) = delete;
    AnimManager& operator=(const AnimManager&) = delete;
    ~AnimManager();

    bool isTestEnterRoom = false;  // NOLINT(readability-identifier-naming): a test switch, never turned on

    void AddUserJoinData(UserJoinCmdData data);
    // Posts one step: plays the head when nothing plays; tells the screen when the queue is empty.
    void DoNextGiftAction();
    // An entrance ended: it leaves the queue once, and the next step is posted.
    void OnAnimationCompleted(const Job& sendCarData);
    void EnterAnimEnd();

    void SaveTriggerCarAction(int userId);
    bool IsTriggerCarAction(int userId) const;
    void ClearTriggerCarAction();

    const std::vector<Job>& Queue() const { return _carQueue; }
    // Told once for every entrance that completes.
    std::function<void(const Job&)> JobCompleted;

private:
    bool IsLive() const;
    void Step();
    void Start(const Job& head);
    void PlayVideoAnimation(const Job& sendCarData, std::function<void()> completed);
    void PlayUnityAnimation(const Job& sendCarData, std::function<void()> completed);
    // Ends `job` like its normal end once its entrance stops advancing.
    void WatchStall(const Job& job, double lastProgress);
    double Progress(const Job& job) const;
    Platform::Preferences& Prefs() const;

    RoomInfoManager& _roomInfoMgr;
    CharacterManager& _characterManager;
    ImManager& _imManager;
    Platform::Preferences* _preferences;
    std::vector<Job> _carQueue;
    EntranceScenes _scenes;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane

#pragma once
#include "foundation/Character3DData.h"
#include "platform/base/Lifetime.h"
#include "room/core/ClothesChangeCmdData.h"
#include "room/core/GiftSendCmdData.h"
#include "stage3d/SendGiftData.h"
#include "stage3d/gift/GiftHistoryItem.h"
#include "stage3d/gift/GiftScenes.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ulvane {

class CharacterManager;
class IStageScene;
class ImManager;
class LivebroadcastBubbleView;
class RoomInfoManager;
class RoomScene;
class SongManager;

// The room's gift queue: turns "/gift/send", "/outfit/send" and "/outfit/change" into effects
// and plays them strictly one at a time, movies, 3D scenes and outfit shows ahead of waiting
// image bubbles. A repeated gift whose bubble still shows only raises its combo count. It
// reaches the bubbles and the stage through the karaoke scene, or the live scene in a live
// room (type 4), and the room screen's display callbacks through `scene` (held weakly).
// One per managers bundle; its handlers stay registered for its life. Main thread only.
class GiftManager {
public:
    using Job = std::shared_ptr<SendGiftData>;

    static constexpr double ForegroundQuietSeconds = 1;  // gifts this soon after a clear never play
    static constexpr double OutfitChangeDelaySeconds = 1;
    static constexpr double SingerPropDelaySeconds = 1;
    static constexpr double ClothesShowSeconds = 6;

    // Registers the three server commands; clears the own-outfit flag, so that a flag left
    // over from an earlier room never pauses this queue.
    GiftManager(RoomInfoManager& roomMgr, CharacterManager& characterManager, SongManager& songManager,
                ImManager& imManager, std::weak_ptr<RoomScene> scene = {});
    GiftManager(const GiftManager&) = delete;
    GiftManager& operator=(const GiftManager&) = delete;
    ~GiftManager();

    // Gifts received by the signed-in user, oldest first; read by the gift panel.
    std::vector<GiftHistoryItem> GiftHistory;

    void OnReceiveGiftCmdData(GiftSendCmdData data);
    void AddLivebroadcastGift(GiftSendCmdData data);
    void InsertGift(const Job& sendgift);
    // Posts one scheduler step; steps never run inline.
    void DoNextLivebroadcastGiftAction();
    // A job ended: it leaves both lists once, and the next step is posted.
    void OnAnimationCompleted(const Job& sendGiftData);
    // Forgets every waiting and running job; a running effect goes on to its end.
    void ClearGiftList();

    void OnSuitChangeCmdData(ClothesChangeCmdData data);
    void ChangeUserClothes(int UserId, const Character3DData& character);
    // Puts on an owned outfit. When the request fails, the own-outfit flag is cleared and
    // the queue goes on.
    void SendChangeClothes(int giftId);

    const std::vector<Job>& Queue() const { return _giftQueue; }
    const std::vector<Job>& Playing() const { return _playingGiftQueue; }
    // Told once for every job that completes (not for jobs dropped by a clear or a failed start).
    std::function<void(const Job&)> JobCompleted;

private:
    bool IsLive() const;
    IStageScene* Stage() const;
    std::shared_ptr<RoomScene> Scene() const;
    std::optional<int> OwnId() const;
    // One scheduler step, as posted.
    void Step();
    void Start(const Job& head);
    void Remove(const Job& job);
    void TellEnterComplete(int value) const;
    void TellShowScene(int value) const;

    void PlaySvgaAnimation(const Job& sendGiftData, const Gift3DData& giftInfo, std::function<void()> completed);
    void PlayUnityAnimation(const Job& sendGiftData, std::function<void()> completed);
    void PlayImageAnimation(const Job& sendGiftData, const Gift3DData& giftInfo, std::function<void()> completed);
    // Shows the outfit for `ClothesShowSeconds`, then closes the show; `completed` runs once,
    // also when the show cannot be staged.
    void PlayClothesAnimation(Character3DData data, std::function<void()> completed);
    void PutPropInSingersHand(const Job& sendGiftData);
    void EndOwnChange();

    RoomInfoManager& _roomInfoManager;
    CharacterManager& _characterManager;
    SongManager& _songManager;
    ImManager& _imManager;
    std::weak_ptr<RoomScene> _scene;
    std::vector<Job> _giftQueue;
    std::vector<Job> _playingGiftQueue;
    double _enterForegroundTime = 0;
    GiftScenes _scenes;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane

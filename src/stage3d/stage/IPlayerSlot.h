#pragma once
#include "foundation/Character3DData.h"
#include "room/api/Prop3DData.h"

#include <functional>
#include <optional>

namespace Ulvane::Platform {
class SceneObject;
}

namespace Ulvane {

// What the stage asks of an avatar slot placed in the scene (the avatar's `PlayerController`
// implements it). The stage finds it among the behaviours of the slot's object with
// `FindPlayerSlot`, each time, so a destroyed slot reads as absent. Main thread only.
class IPlayerSlot {
public:
    // The outfit part that `ChangeClothes` replaces.
    static constexpr int Suit = 5;

    virtual ~IPlayerSlot() = default;

    // The outfit last asked for.
    virtual const std::optional<Character3DData>& Model() const = 0;
    // Shows `data` (none clears the slot) for user `userId` (none: 0); `callback`, when given,
    // receives the slot's object once the avatar shows, or nothing.
    virtual void LoadModel(std::optional<Character3DData> data, std::function<void(Platform::SceneObject*)> callback,
                           std::optional<int> userId, int carprivilege) = 0;
    void SetModel(std::optional<Character3DData> data) { LoadModel(std::move(data), nullptr, std::nullopt, 0); }
    virtual void DestroyModel() = 0;
    virtual int UserId() const = 0;
    virtual void ChangeClothes(int modelType, const Character3DData& data) = 0;

    // Cues passed to the avatar; dropped on an empty slot.
    virtual void Greeting() = 0;
    virtual void Sing() = 0;
    virtual void SingIdle() = 0;
    virtual void Farewell() = 0;
    virtual void ShowMicrophone() = 0;
    virtual void SetAction(int groupId, int actionId) = 0;
    virtual void SetGiftModel(const Prop3DData& prop, float giftModelBlend) = 0;
    virtual void ClearGiftModel() = 0;
    // Gift scenes: the receiver takes `prop`; the sender hands it over and `completed` runs
    // once when its animation ends, or at once on an empty slot.
    virtual void ReceiveGift(const Prop3DData& prop, int state) = 0;
    virtual void SendGift(const Prop3DData& prop, int state, std::function<void()> completed) = 0;
};

// The slot among the behaviours of `object`; nullptr when it has none.
IPlayerSlot* FindPlayerSlot(Platform::SceneObject* object);

}  // namespace Ulvane

#pragma once
#include "foundation/Character3DData.h"
#include "platform/base/Lifetime.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "room/api/Prop3DData.h"
#include "stage3d/avatar/ModelType.h"
#include "stage3d/stage/IPlayerSlot.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

namespace Platform {
class SceneObject;
class TemplateFields;
}  // namespace Platform

class Character3D;

// An avatar slot: wherever an avatar may stand (the own avatar, stage positions, private-room
// seats, gift scenes, the entrance car, the editor). Loads a dressed avatar from an outfit as
// its child, picks its animator controller, hides or removes it, and passes calls on to it.
// Owns the avatar object. Main thread only.
//
// Template fields: "playerType" (slot type, default 0), "privateRoomState" (idle variant).
// Slot types: 1 the room's own avatar, 2 stage singer (the only one that shows a microphone),
// 4 turned to (0, 180, 180), 7 private-room seat; 1 and 7 hide rather than remove. From 2 on
// the type picks controller entry type − 2 (car privileges 2 to 4 pick male entries 6 to 8).
//
// Loads: the latest request wins. A load still under way when a newer outfit or a clear comes
// is overtaken: its avatar is dropped and its callback gets nothing; the slot holds one avatar
// at most. A load that fails is logged and its callback gets nothing.
class PlayerController : public Platform::Behaviour, public IPlayerSlot {
public:
    // Gets the slot's own object once an avatar was loaded for the request, else nullptr.
    using Callback = std::function<void(Platform::SceneObject*)>;

    void ReadFields(const Platform::TemplateFields& fields);

    int PlayerType() const { return _playerType; }
    void SetPlayerType(int type) { _playerType = type; }
    void SetPrivateRoomState(int state) { _privateRoomState = state; }

    // The outfit last asked for, also while an earlier one is still loading.
    const std::optional<Character3DData>& Model() const override { return _model; }
    void SetModel(std::optional<Character3DData> value) { LoadModel(std::move(value), nullptr, std::nullopt, 0); }
    // The loaded avatar (shown or hidden); null when none.
    Character3D* GetCharacter3D() const;
    // The user shown; 0 when none.
    int UserId() const override { return _userId; }
    void SetUserId(int userId) { _userId = userId; }
    bool IsLoadModel() const { return _loading; }

    // Shows `data` (none clears the slot); `carprivilege` is 0 outside the entrance car.
    void LoadModel(std::optional<Character3DData> data, Callback callback, std::optional<int> userId,
                   int carprivilege) override;
    void DestroyModel() override;
    void ClearModel() { SetModel(std::nullopt); }
    void ChangeClothes(ModelType modelType, const Character3DData& data);
    void ChangeClothes(int modelType, const Character3DData& data) override {
        ChangeClothes(static_cast<ModelType>(modelType), data);
    }
    // Puts `obj` and everything below it on the "Rc" layer.
    static void ChangeLayer(Platform::SceneObject& obj);
    void UpdatePrivateRoomIdleState();

    void Sing() override;
    void Greeting() override;
    void Farewell() override;
    void SingIdle() override;
    void SetAction(int groupId, int actionId) override;
    void ReceiveGift(const Prop3DData& prop, int state) override;
    void ShowMicrophone() override;
    // Without an avatar `completed` runs at once.
    void SendGift(const Prop3DData& prop, int state, std::function<void()> completed) override;
    void SetGiftModel(const Prop3DData& prop, float giftModelBlend) override;
    void ClearGiftModel() override;

private:
    void LoadPlayer(Character3DData characterdata, Callback callback, int carprivilege);
    // Places a new avatar in the slot, with its controller, flag and ring.
    void Attach(Character3D& character, const Character3DData& characterdata, int carprivilege);
    void Finish(Platform::SceneObject* result);
    // Ends the load under way, if any; its callback gets nothing.
    void CancelLoad();
    // A hidden avatar of types 1 and 7, shown again.
    void ShowAgain(const Callback& callback);

    std::optional<Character3DData> _model;
    Platform::Ref<Character3D> _currentCharacter;  // the avatar object is our child
    int _playerType = 0;
    int _privateRoomState = 0;
    int _userId = 0;
    bool _loading = false;
    // Each load owns one; starting another or clearing the slot ends the one under way.
    std::unique_ptr<Platform::Lifetime> _load;
    Callback _pendingCallback;
};

}  // namespace Ulvane

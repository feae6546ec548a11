/*
 * Runs one avatar slot: an outfit request either shows the kept avatar again or starts a task that
 * instantiates a template, hangs it below the slot and dresses it. LoadModel decides, LoadPlayer
 * runs the task, Attach places the result, and Finish or CancelLoad settles the pending callback.
 * `_loading`, `_load` and `_pendingCallback` belong to the one load that may be under way. The
 * action methods pass through to the avatar and do nothing without one, except that SendGift still
 * completes.
 */
#include "stage3d/avatar/PlayerController.h"

#include "foundation/AccountManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateFields.h"
#include "stage3d/avatar/AvatarAssets.h"
#include "stage3d/avatar/AvatarLayers.h"
#include "stage3d/avatar/Character3D.h"

#include <utility>

namespace Ulvane {

using Platform::Log;
using Platform::SceneObject;

namespace {

constexpr int OwnAvatar = 1;
constexpr int StageSinger = 2;
constexpr int TurnedOver = 4;
constexpr int PrivateRoomSeat = 7;

// Types that keep their avatar hidden when cleared and show it again unchanged.
bool Keeps(int type) {
    return type == OwnAvatar || type == PrivateRoomSeat;
}

}  // namespace

void PlayerController::ReadFields(const Platform::TemplateFields& fields) {
    // The current value is the fallback, so a field the template lacks leaves the member as it
    // was.
    _playerType = fields.Int("playerType", _playerType);
    _privateRoomState = fields.Int("privateRoomState", _privateRoomState);
}

Character3D* PlayerController::GetCharacter3D() const {
    auto* character = _currentCharacter.Get();
    // An avatar already marked for destruction counts as none, so no call reaches it while its
    // removal is pending.
    return character != nullptr && !character->IsDestroying() && !character->Object().IsDestroying() ? character
                                                                                                     : nullptr;
}

void PlayerController::LoadModel(std::optional<Character3DData> data, Callback callback, std::optional<int> userId,
                                 int carprivilege) {
    // A request without a user resets the id to 0, clears included. SetModel comes through here
    // too, so SetUserId has to follow it, not precede it.
    _userId = userId.value_or(0);
    if (!data) {
        // A clear overtakes a load under way, so that no avatar appears after it.
        CancelLoad();
        if (auto* character = GetCharacter3D()) {
            if (Keeps(_playerType)) {
                character->Object().SetActive(false);
                UpdatePrivateRoomIdleState();
            } else {
                DestroyModel();
            }
        }
        _model.reset();
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    if (Keeps(_playerType)) {
        if (GetCharacter3D() != nullptr) {
            // The kept avatar answers the request by itself, so a load still under way is ended
            // before the new outfit is recorded.
            CancelLoad();
            _model = data;
            if (_playerType == OwnAvatar) {
                AccountManager::Instance().SetMySelf3DData(data);
            }
            ShowAgain(callback);
            return;
        }
        if (_playerType == OwnAvatar) {
            auto& account = AccountManager::Instance();
            // Compared before the account is overwritten; afterwards the two would be equal
            // whatever was asked for.
            const bool same = account.MySelf3DData() == data;
            account.SetMySelf3DData(data);
            _model = data;
            if (!same) {
                LoadPlayer(*data, std::move(callback), 0);
            }
            return;
        }
        _model = data;
        LoadPlayer(*data, std::move(callback), 0);
        return;
    }
    // Other slot types start afresh for each outfit. The old avatar goes first, so that the task
    // finds the slot empty and picks template and controller anew for the outfit's sex.
    DestroyModel();
    _model = data;
    LoadPlayer(*data, std::move(callback), carprivilege);
}

void PlayerController::ShowAgain(const Callback& callback) {
    if (auto* character = GetCharacter3D()) {
        character->Object().SetActive(true);
    }
    UpdatePrivateRoomIdleState();
    if (callback) {
        callback(nullptr);
    }
}

void PlayerController::CancelLoad() {
    if (!_loading) {
        return;
    }
    // Resetting `_load` ends the task at its co_await, so it can no longer reach Attach or Finish.
    // The callback is moved out before it is called and therefore runs once.
    _loading = false;
    _load.reset();
    if (const auto callback = std::exchange(_pendingCallback, nullptr)) {
        callback(nullptr);
    }
}

void PlayerController::LoadPlayer(Character3DData characterdata, Callback callback, int carprivilege) {
    // The latest request wins: the one under way ends here and its callback gets nothing.
    CancelLoad();
    _loading = true;
    _pendingCallback = std::move(callback);
    _load = std::make_unique<Platform::Lifetime>();
    // The outfit moves into the task because the task outlives this call. `_load` is a member, so
    // the task ends with the slot at the latest.
    _load->Start([this, characterdata = std::move(characterdata), carprivilege]() -> Platform::Task<> {
        auto* character = GetCharacter3D();
        if (character == nullptr) {
            // Any value other than "male" counts as female. Attach repeats this test for the
            // controller list and the skeleton root, so the three must stay in step.
            const auto address = characterdata.sex == "male" ? "Prefabs_male" : "Prefabs_female";
            Platform::Ref<SceneObject> loaded;
            try {
                loaded = co_await AvatarAssets::Current().Instantiate(AvatarAssets::Source::Default, address);
            } catch (const std::exception& error) {
                Log::Error("avatar \"{}\" did not load: {}", address, error.what());
            }
            auto* avatar = loaded.Get();
            character = avatar != nullptr ? avatar->GetBehaviour<Character3D>() : nullptr;
            if (character == nullptr) {
                if (avatar != nullptr) {
                    Log::Error("avatar \"{}\" has no Character3D", address);
                    // The instance has no owner yet and would stay in the scene if it were not
                    // removed here.
                    avatar->Destroy();
                }
                Finish(nullptr);
                co_return;
            }
            Attach(*character, characterdata, carprivilege);
        }
        character->SetModel(characterdata);
        Finish(&Object());
    });
}

void PlayerController::Attach(Character3D& character, const Character3DData& characterdata, int carprivilege) {
    auto& avatar = character.Object();
    avatar.SetParent(&Object(), false);
    avatar.GetTransform().SetLocalPosition(glm::vec3(0));
    avatar.GetTransform().SetLocalEulerAngles(_playerType == TurnedOver ? glm::vec3(0, 180, 180) : glm::vec3(0));
    // Set before the idle variant is applied below, which reaches the avatar through
    // GetCharacter3D().
    _currentCharacter = Platform::Ref<Character3D>(character);
    // Types 0 and 1 keep the controller their template brings. A private-room seat (7) takes entry
    // 7 − 2 = 5 from the list for the outfit's sex. Car privilege 3 takes entry 3 + 4 = 7 from the
    // male list, even for a female outfit and whatever the slot type.
    if (_playerType >= StageSinger) {
        const auto& list = carprivilege >= 2 && carprivilege <= 4 ? character.MaleControllers()
                           : characterdata.sex == "male"          ? character.MaleControllers()
                                                                  : character.FemaleControllers();
        const int index = carprivilege >= 2 && carprivilege <= 4 ? carprivilege + 4 : _playerType - 2;
        auto* animator = character.Animator();
        // The index is checked for being negative before the cast, which would turn −1 into a huge
        // value. If the entry, the animator or the controller is missing, the present controller
        // stays.
        if (index >= 0 && static_cast<std::size_t>(index) < list.size() && animator != nullptr) {
            if (auto controller = AvatarAssets::Current().LoadController(list[static_cast<std::size_t>(index)])) {
                animator->SetController(std::move(controller));
            }
        } else {
            Log::Warning("avatar has no controller {} for slot type {}", index, _playerType);
        }
    }
    if (_playerType != OwnAvatar) {
        // The bone path repeats the root name at each level: a male avatar gives "Bip001/Bip001
        // Pelvis/…/Bip001 Head/myflag". A child that is not found is skipped, so a template may
        // lack the flag or the ring.
        const std::string root = characterdata.sex == "male" ? "Bip001" : "Bip002";
        const auto flag = root + "/" + root + " Pelvis/" + root + " Spine/" + root + " Spine1/" + root + " Neck/" +
                          root + " Head/myflag";
        for (const auto& path : {flag, std::string("ring")}) {
            if (auto* found = avatar.FindChild(path)) {
                found->SetActive(false);
            }
        }
        UpdatePrivateRoomIdleState();
    }
}

void PlayerController::Finish(SceneObject* result) {
    // Cleared before the callback runs, so that the callback already sees IsLoadModel() as false.
    _loading = false;
    if (const auto callback = std::exchange(_pendingCallback, nullptr)) {
        callback(result);
    }
}

// Removes the avatar alone: `_model`, the user id and a load under way are left to LoadModel. The
// reference is emptied at once, so GetCharacter3D() gives null without waiting for the object to
// go.
void PlayerController::DestroyModel() {
    if (auto* character = _currentCharacter.Get()) {
        character->Object().Destroy();
    }
    _currentCharacter.Reset();
}

void PlayerController::ChangeClothes(ModelType modelType, const Character3DData& data) {
    // Changes only the avatar; Model() goes on returning the outfit last passed to LoadModel.
    if (auto* character = GetCharacter3D()) {
        character->UpdateModel(modelType, data);
    }
}

void PlayerController::ChangeLayer(SceneObject& obj) {
    Character3D::ChangeLayer(obj, AvatarLayers::Rc);
}

// SetPrivateRoomState only stores the variant; it reaches the avatar when this runs, as it does
// after a load, on showing again and on hiding.
void PlayerController::UpdatePrivateRoomIdleState() {
    if (_playerType != PrivateRoomSeat) {
        return;
    }
    if (auto* character = GetCharacter3D()) {
        character->PrivateRoomIdleType(_privateRoomState);
    }
}

void PlayerController::Sing() {
    if (auto* character = GetCharacter3D()) {
        character->Sing();
    }
}

void PlayerController::Greeting() {
    if (auto* character = GetCharacter3D()) {
        character->Greeting();
    }
}

void PlayerController::Farewell() {
    if (auto* character = GetCharacter3D()) {
        character->Farewell();
    }
}

void PlayerController::SingIdle() {
    if (auto* character = GetCharacter3D()) {
        character->SingIdle();
    }
}

void PlayerController::SetAction(int groupId, int actionId) {
    if (auto* character = GetCharacter3D()) {
        character->SetAction(groupId, actionId);
    }
}

void PlayerController::ReceiveGift(const Prop3DData& prop, int state) {
    if (auto* character = GetCharacter3D()) {
        character->ReceiveGift(prop, state);
    }
}

void PlayerController::ShowMicrophone() {
    if (_playerType != StageSinger) {
        return;
    }
    if (auto* character = GetCharacter3D()) {
        character->ShowMicrophone();
    }
}

void PlayerController::SendGift(const Prop3DData& prop, int state, std::function<void()> completed) {
    if (auto* character = GetCharacter3D()) {
        character->SendGift(prop, state, std::move(completed));
    } else if (completed) {
        completed();
    }
}

void PlayerController::SetGiftModel(const Prop3DData& prop, float giftModelBlend) {
    if (auto* character = GetCharacter3D()) {
        character->SetGiftModelBlend(giftModelBlend);
        character->SetGiftModel(prop);
    }
}

void PlayerController::ClearGiftModel() {
    if (auto* character = GetCharacter3D()) {
        // Only an active avatar gets its blend reset, while the prop is emptied on a hidden one
        // too, so that it holds no gift when shown again.
        if (character->Object().ActiveSelf()) {
            character->SetGiftModelBlend(0);
        }
        character->SetGiftModel(Prop3DData{});
    }
}

}  // namespace Ulvane

/*
 * Stages a gift as an asynchronous chain: request the gift room, fill its two avatar slots, let
 * the sender act, then close the room and report completion. One shared record per gift room
 * carries the state from step to step. `_running` owns that record, while the callbacks hold it
 * weakly and give up once it is gone or marked done. The sender's side decides when a gift room
 * ends, and the receiver's side never does. The outfit show is simpler: it keeps no record here,
 * and its opening and closing are separate calls.
 */
#include "stage3d/gift/GiftScenes.h"

#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "stage3d/IStageScene.h"
#include "stage3d/SendGiftData.h"
#include "stage3d/stage/IPlayerSlot.h"
#include "stage3d/stage/Room3D.h"

#include <algorithm>
#include <vector>

namespace Ulvane {

using namespace Platform;

namespace {

constexpr int OpenGiftRoom = 5;
constexpr int CloseGiftRoom = 0;
constexpr int ShowOpenState = 61;
constexpr int ShowClosedState = 60;

}  // namespace

// State of one gift room from request to end. The slots are reached through `Ref`s that are asked
// again at each step, since the objects may be gone by the time a load ends. `done` turns true
// once and never back, and later callbacks test it before touching the stage.
struct GiftScenes::Running {
    int giftId = 0;
    Ref<SceneObject> receiver;
    Ref<SceneObject> sender;
    Completion completed;
    Timer guard;
    bool done = false;
};

// The scenes under way, owned here so that a gift room that never opens still ends.
namespace {
// Keeps the order of the rest and does nothing when `item` is absent. `item` must not refer to an
// element of `list` itself, because `remove` shifts elements while still comparing against it.
template <typename T>
void Erase(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

// May be null at any step, so callers check the result and don't keep it across a callback.
IStageScene* GiftScenes::Scene() const {
    return _live ? IStageScene::Live() : IStageScene::Karaoke();
}

// `completed` may run before this returns, when there is nothing to stage. Otherwise the record
// waits in `_running` for the room to open.
void GiftScenes::TriggerGiftAction(std::shared_ptr<SendGiftData> data, Completion completed) {
    const auto config = data->GiftInfo ? data->GiftInfo->UnityAnimationConfig : std::nullopt;
    auto* scene = Scene();
    if (!config || scene == nullptr) {
        if (completed) {
            completed();
        }
        return;
    }
    const int giftId = data->GiftInfo->id;
    if (_live && scene->GetRoomObject3D() == nullptr) {
        // The live gift room stands on the canvas's scenery. Before the canvas has loaded, or
        // after it failed, there is none: the gift is over at once and the picture stays shown.
        Log::Warning("No live scenery for the gift scene of {}; skipping it", giftId);
        if (completed) {
            completed();
        }
        return;
    }
    const int recvstate = data->GetGiftReceiveState(config->state);
    const int sendstate = data->GetGiftSendState(config->state);
    auto running = std::make_shared<Running>();
    running->giftId = giftId;
    running->completed = std::move(completed);
    // The limit counts from the request, not from the opening: a room that opens after 25 seconds
    // leaves 5 for loading and acting.
    running->guard = Timer::After(SceneLimitSeconds, [this, weak = std::weak_ptr(running)] {
        if (auto current = weak.lock()) {
            Log::Warning("The gift scene of {} did not end in time; closing it", current->giftId);
            Finish(current);
        }
    });
    // Must come before `PlayCAnim`: its callback has only a weak reference, so the list is what
    // keeps the record alive until the room opens.
    _running.push_back(running);
    if (_live) {
        scene->ShowLocalVideoView(false);
    }
    scene->PlayCAnim(giftId, OpenGiftRoom,
                     [this, weak = std::weak_ptr(running), data, recvstate, sendstate, prop = config->prop,
                      giftId](SceneObject& giftroom) {
                         if (auto current = weak.lock(); current && !current->done) {
                             Fill(current, data, giftroom, giftId, recvstate, sendstate, prop);
                         }
                     });
}

// Takes a room that is already open, so it sends no opening request and sets no
// `SceneLimitSeconds` timer; the end comes from the sender's steps in `Fill`.
void GiftScenes::PlayCameraAnimCallback(std::shared_ptr<SendGiftData> data, SceneObject& giftroom, int giftId,
                                        int recvstate, int sendstate, std::optional<Prop3DData> prop,
                                        Completion completed) {
    auto running = std::make_shared<Running>();
    running->giftId = giftId;
    running->completed = std::move(completed);
    _running.push_back(running);
    Fill(running, std::move(data), giftroom, giftId, recvstate, sendstate, std::move(prop));
}

void GiftScenes::Fill(const std::shared_ptr<Running>& running, std::shared_ptr<SendGiftData> data,
                      SceneObject& giftroom, int giftId, int recvstate, int sendstate, std::optional<Prop3DData> prop) {
    auto* receiverObject = giftroom.FindChild("Gift_Receive");
    auto* senderObject = giftroom.FindChild("Gift_Send");
    if (receiverObject != nullptr) {
        running->receiver = receiverObject->GetRef();
    }
    if (senderObject != nullptr) {
        running->sender = senderObject->GetRef();
    }
    const auto& info = data->GiftSendInfo;
    // A copy, so the forced suit for gift 37 stays out of the gift's own data.
    auto receiverOutfit = info.receiver.character;
    if (giftId == SuitGift && receiverOutfit) {
        receiverOutfit->suit = Gift37Suit;
    }
    const auto shown = prop.value_or(Prop3DData{});
    if (auto* slot = FindPlayerSlot(receiverObject)) {
        // A receiver that is missing or fails to load does not end the scene; the sender still
        // acts alone.
        slot->LoadModel(
            receiverOutfit,
            [weak = std::weak_ptr(running), shown, recvstate](SceneObject* object) {
                auto current = weak.lock();
                auto* loaded =
                    object != nullptr ? FindPlayerSlot(current ? current->receiver.Get() : nullptr) : nullptr;
                if (current && !current->done && loaded != nullptr) {
                    loaded->ReceiveGift(shown, recvstate);
                }
            },
            0, 0);
    }
    auto* senderSlot = FindPlayerSlot(senderObject);
    // `Finish` also empties the receiver's slot requested just above, and a receiver load that
    // arrives later finds `done` set.
    if (senderSlot == nullptr || !info.sender.character) {
        Log::Warning("The gift scene of {} has no sender to show; closing it", giftId);
        Finish(running);
        return;
    }
    const auto config = data->GiftInfo ? data->GiftInfo->UnityAnimationConfig : std::nullopt;
    senderSlot->LoadModel(
        info.sender.character,
        [this, weak = std::weak_ptr(running), shown, sendstate, sex = data->SenderSex(), giftId,
         config](SceneObject* object) {
            auto current = weak.lock();
            if (!current || current->done) {
                return;
            }
            auto* slot = FindPlayerSlot(current->sender.Get());
            if (object == nullptr || slot == nullptr) {
                Log::Warning("The sender of gift {} could not be shown; closing its scene", giftId);
                Finish(current);
                return;
            }
            // Placed before `SendGift`, so the sender already stands in position when the action
            // starts.
            UpdateSenderPosition(sex, *object, giftId, config);
            // The normal end of a gift room: the slot reports that the sender's action is over.
            slot->SendGift(shown, sendstate, [this, weak] {
                if (auto ended = weak.lock()) {
                    Finish(ended);
                }
            });
        },
        0, 0);
}

void GiftScenes::Finish(const std::shared_ptr<Running>& running) {
    if (running->done) {
        return;
    }
    // Set before any call to the stage, so that a callback arriving during the closing steps
    // returns at once instead of closing twice.
    running->done = true;
    running->guard = Timer();
    if (auto* scene = Scene()) {
        if (_live) {
            scene->PlayCAnim(CloseGiftRoom, CloseGiftRoom, nullptr);
            scene->ShowLocalVideoView(true);
        } else {
            scene->PlayCAnim(running->giftId, CloseGiftRoom, nullptr);
        }
    }
    // Either reference is null when the room never opened or lacked that child.
    for (auto* object : {running->receiver.Get(), running->sender.Get()}) {
        if (auto* slot = FindPlayerSlot(object)) {
            slot->SetModel(std::nullopt);
        }
    }
    auto completed = std::move(running->completed);
    // The list may hold the last reference.
    const auto keep = running;  // NOLINT(performance-unnecessary-copy-initialization)
    // Removed before the completion runs, so a completion that starts the next scene finds this
    // one already off the list.
    Erase(_running, keep);
    if (completed) {
        completed();
    }
}

// Gift 32 ignores the configured position; the others use it, or keep their current position when
// none is given. An unknown sex counts as not "male", so for gift 32 it gives height 3.7. Gifts 36
// and 39 face the opposite way, at 90 instead of -90 degrees.
void GiftScenes::UpdateSenderPosition(const std::optional<std::string>& sex, SceneObject& obj, int giftid,
                                      const std::optional<Gift3DDataAnimationUnity>& config) {
    auto& transform = obj.GetTransform();
    const auto configured = [&] {
        if (config && config->position) {
            transform.SetLocalPosition({config->position->x, config->position->y, config->position->z});
        }
    };
    if (giftid == 32) {
        // This gift's sender stands on the bed; the height suits each figure's build.
        transform.SetLocalPosition({-15.8f, sex == "male" ? 3.3f : 3.7f, 0});
        transform.SetLocalEulerAngles({0, -90, 0});
    } else if (giftid == 36 || giftid == 39) {
        configured();
        transform.SetLocalEulerAngles({0, 90, 0});
    } else {
        configured();
        transform.SetLocalEulerAngles({0, -90, 0});
    }
}

void GiftScenes::TriggerClothesAction(Character3DData clothesdata, std::function<void(bool)> loaded) {
    auto* scene = Scene();
    auto* stage = scene != nullptr ? scene->GetRoom3D() : nullptr;
    auto* slot = stage != nullptr ? stage->ShowClothesController() : nullptr;
    if (slot == nullptr) {
        if (loaded) {
            loaded(false);
        }
        return;
    }
    // Copied out first, because `clothesdata` is moved into the load below.
    const auto sex = clothesdata.sex;
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(loaded));
    slot->LoadModel(
        std::move(clothesdata),
        [shared](SceneObject* object) {
            if (*shared) {
                // Emptied before the call, so a repeated load callback cannot report twice.
                const auto call = std::exchange(*shared, nullptr);
                call(object != nullptr);
            }
        },
        0, 0);
    // Looked up again, since `loaded` may already have run inside `LoadModel` and changed the
    // scene.
    if (auto* current = Scene()) {
        current->PlayClothesAnim(ShowOpenState, sex);
    }
}

// Without a stage or slot only the emptying is skipped; the closing animation is still requested.
void GiftScenes::CloseClothesShow() {
    auto* scene = Scene();
    if (scene == nullptr) {
        return;
    }
    if (auto* stage = scene->GetRoom3D()) {
        if (auto* slot = stage->ShowClothesController()) {
            slot->SetModel(std::nullopt);
        }
    }
    scene->PlayClothesAnim(ShowClosedState, "male");
}

}  // namespace Ulvane

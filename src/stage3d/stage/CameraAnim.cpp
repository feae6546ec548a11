/*
 * Runs the stage camera's intro and opens or closes the gift and outfit scenes. On start either an
 * animator or the key list carries the intro, and both end in CameraAnimCallBack, which hands over
 * to the karaoke scene. Gift scenes go from PlayCAnim through GiftScene to LoadGiftRoom, which
 * suspends while prefabs load. The room is held in a reference and reused between gifts, while
 * furniture is made for one gift and destroyed on closing.
 */
#include "stage3d/stage/CameraAnim.h"

#include "foundation/AssetsManager.h"
#include "foundation/BuildConfigManager.h"
#include "platform/base/Log.h"
#include "platform/base/Task.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateFields.h"
#include "platform/engine/Wait.h"
#include "stage3d/IStageScene.h"
#include "stage3d/stage/GiftCameraAnim.h"

#include <nlohmann/json.hpp>

#include <glm/common.hpp>

#include <algorithm>

namespace Ulvane {

using namespace Platform;

namespace {

constexpr int OpenGiftScene = 5;
constexpr int OpenClothesShow = 61;

struct Furniture {
    int gift;
    const char* address;
    glm::vec3 position;
};
constexpr Furniture Furnitures[] = {
    {36, "Prefabs_yizi_02", {-18.15f, 3.5f, -0.38f}},
    {37, "Prefabs_zhuozi_01", {-15.66f, 3.5f, -2.52f}},
};

// Anything but an array of three gives the zero vector, so a key without a position flies to the
// local origin. The elements must be numbers: a text element makes get throw.
glm::vec3 ReadVector(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 3) {
        return glm::vec3(0);
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Smoothstep on 0 to 1: slow at both ends, fastest in the middle. A quarter of the time gives
// 0.0625 * 2.5 = 0.156 of the way, half gives 0.5.
double Ease(double t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

void CameraAnim::ReadFields(const TemplateFields& fields) {
    _stageCameraObject = Ref<SceneObject>(fields.Object("stageCamera"));
    _clothesRoom = Ref<SceneObject>(fields.Object("clothesRoom"));
    const auto text = fields.Json("flight");
    if (text.empty()) {
        return;
    }
    // With exceptions turned off, malformed text yields a discarded value that fails the array
    // test, so the flight stays empty instead of the load failing.
    const auto keys = nlohmann::json::parse(text, nullptr, false);
    if (!keys.is_array()) {
        return;
    }
    for (const auto& key : keys) {
        if (!key.is_object()) {
            continue;
        }
        flight.push_back({.time = key.value("time", 0.0),
                          .position = ReadVector(key.value("position", nlohmann::json())),
                          .rotation = ReadVector(key.value("rotation", nlohmann::json()))});
    }
    // PlayFlight searches for the first later key and takes the last one as the end, so the keys
    // must ascend in time whatever order the template lists them in.
    std::sort(flight.begin(), flight.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

void CameraAnim::OnCreate() {
    if (!_stageCameraObject) {
        _stageCameraObject = Object().GetRef();
    }
    // An animator's clip event of that name ends the flight as well as our own keys.
    AddMessageHandler("CameraAnimCallBack", [this](const std::string&) { CameraAnimCallBack(); });
}

Animator* CameraAnim::StageAnimator() const {
    auto* object = _stageCameraObject.Get();
    return object != nullptr ? object->GetBehaviour<Animator>() : nullptr;
}

void CameraAnim::OnStart() {
    // An animator with a controller carries the intro alone: the key flight is not started, and
    // the end arrives as the clip's "CameraAnimCallBack" message.
    if (auto* animator = StageAnimator(); animator != nullptr && animator->Controller() != nullptr) {
        animator->SetBool("Enter", true);
        return;
    }
    PlayFlight();
}

void CameraAnim::PlayFlight() {
    // Without keys the intro counts as finished at once, so the main screen still opens.
    if (flight.empty()) {
        CameraAnimCallBack();
        return;
    }
    StartRoutine([this]() -> Task<> {
        auto& transform = Object().GetTransform();
        const double start = Object().GetEngine().Time();
        const double end = flight.back().time;
        while (true) {
            const double now = Object().GetEngine().Time() - start;
            std::size_t next = 0;
            // Finds the first key later than now. With keys at 0, 2 and 4 s and now = 3, next is
            // 2, the camera moves from key 1 to key 2, and t is Ease(0.5) = 0.5. Before the first
            // key's time it rests on that key.
            while (next < flight.size() && flight[next].time <= now) {
                ++next;
            }
            if (next == 0) {
                transform.SetLocalPosition(flight.front().position);
                transform.SetLocalEulerAngles(flight.front().rotation);
            } else if (next >= flight.size()) {
                transform.SetLocalPosition(flight.back().position);
                transform.SetLocalEulerAngles(flight.back().rotation);
            } else {
                const auto& from = flight[next - 1];
                const auto& to = flight[next];
                const double span = to.time - from.time;
                const auto t = static_cast<float>(Ease(span > 0 ? (now - from.time) / span : 1));
                transform.SetLocalPosition(glm::mix(from.position, to.position, t));
                // Angles are mixed number by number, not along the shortest turn: from 350 to 10
                // the camera passes through 180. A key of 370 instead of 10 takes the short way.
                transform.SetLocalEulerAngles(glm::mix(from.rotation, to.rotation, t));
            }
            // Tested after the move, with the same now, so the last key's exact pose has been
            // applied before the flight ends.
            if (now >= end) {
                break;
            }
            co_await Wait::Frame();
        }
        CameraAnimCallBack();
    });
}

void CameraAnim::CameraAnimCallBack() {
    // Outside the karaoke room nothing changes, not even the animator's "Enter" flag.
    auto* scene = IStageScene::Karaoke();
    if (scene == nullptr) {
        return;
    }
    if (auto* animator = StageAnimator(); animator != nullptr && animator->GetBool("Enter")) {
        animator->SetBool("Enter", false);
    }
    const auto& setting = BuildConfigManager::Instance().GetRoomSetting();
    // Missing settings or an unset room type take the ordinary branch, as the type then counts as
    // 0.
    if (setting && setting->room_type.value_or(0) == 5) {
        scene->IntroEnded(true, setting->chat_background_index);
    } else {
        scene->IntroEnded(false, 0);
    }
}

Animator* CameraAnim::FullScreenCamera() const {
    auto* object = _fullScreenCamera.Get();
    return object != nullptr ? object->GetBehaviour<Animator>() : nullptr;
}

void CameraAnim::PlayCAnim(int giftid, int state, std::function<void(SceneObject&)> callback) {
    // The wrapper is passed on even when the caller gave no callback, so the room's camera is
    // still looked up. That lookup follows the callback, so FullScreenCamera does not yet reflect
    // this opening while the callback runs.
    GiftScene(giftid, state, [this, callback = std::move(callback)](SceneObject& room) {
        if (callback) {
            callback(room);
        }
        if (auto* giftRoom = _giftRoom.Get()) {
            _fullScreenCamera = Ref<SceneObject>(giftRoom->FindChild("fullScreenCamera"));
        }
    });
}

void CameraAnim::GiftScene(int giftid, int type, std::function<void(SceneObject&)> callback) {
    if (type == OpenGiftScene) {
        // Each later opening or closing raises the number, so a load that fails after being
        // superseded is not logged.
        const auto generation = ++_giftGeneration;
        GetLifetime().Start([this, giftid, callback = std::move(callback), generation]() -> Task<> {
            try {
                co_await LoadGiftRoom(giftid, callback);
            } catch (const std::exception& error) {
                if (generation == _giftGeneration) {
                    Log::Error("gift scene {}: {}", giftid, error.what());
                }
            }
        });
        return;
    }
    ++_giftGeneration;
    // The room is only deactivated, which lets the next opening skip the instantiation. The
    // furniture is destroyed, since the next gift may need another piece or none.
    if (auto* room = _giftRoom.Get()) {
        room->SetActive(false);
    }
    if (auto* furniture = _furnitureObj.Get()) {
        furniture->Destroy();
    }
    _furnitureObj.Reset();
}

Task<> CameraAnim::LoadGiftRoom(int giftid, std::function<void(SceneObject&)> callback) {
    auto& package = AssetsManager::Instance().DefaultPackage();
    if (!_giftRoom) {
        auto room = co_await package.InstantiateSceneObjectTask("Prefabs_giftRoom");
        _giftRoom = room;
        if (auto* object = room.Get()) {
            object->GetTransform().SetLocalPosition({0, 20, 20});
        }
    } else {
        _giftRoom->SetActive(true);
    }
    // Fetched again from the reference because the room can disappear during an await; a raw
    // pointer kept across one could dangle.
    auto* room = _giftRoom.Get();
    if (room == nullptr) {
        co_return;
    }
    for (const auto& furniture : Furnitures) {
        // Gift 37 skips the first row and loads the second; a gift absent from the table goes on
        // without furniture or a further wait.
        if (furniture.gift != giftid) {
            continue;
        }
        auto made = co_await package.InstantiateSceneObjectTask(furniture.address);
        _furnitureObj = made;
        if (auto* object = made.Get(); object != nullptr && _giftRoom) {
            object->SetParent(_giftRoom.Get(), false);
            object->GetTransform().SetLocalPosition(furniture.position);
            object->GetTransform().SetLocalEulerAngles({-90, 0, 0});
        }
    }
    // The effects are set before the callback, so the caller receives a room already dressed for
    // this gift. The gift camera's controller is chosen after it.
    ControlEffect(giftid);
    if (callback && _giftRoom) {
        callback(*_giftRoom.Get());
    }
    if (auto* giftRoom = _giftRoom.Get()) {
        if (auto* camera = giftRoom->GetBehaviour<GiftCameraAnim>()) {
            camera->UpdateAnimatorController(giftid);
        }
    }
}

void CameraAnim::ControlEffect(int gift) {
    auto* room = _giftRoom.Get();
    if (room == nullptr) {
        return;
    }
    // Gift 31 swaps one effect for the other. Both are set on every opening because the reused
    // room still carries the previous gift's choice.
    if (auto* effect = room->FindChild("Default/Effect_Default")) {
        effect->SetActive(gift != 31);
    }
    if (auto* effect = room->FindChild("Default/Effect_Xxxy")) {
        effect->SetActive(gift == 31);
    }
}

void CameraAnim::ClothesShowScene(int state, const std::string& sex) {
    auto* room = _clothesRoom.Get();
    if (room == nullptr) {
        return;
    }
    room->SetActive(state == OpenClothesShow);
    if (state != OpenClothesShow) {
        return;
    }
    // Any value other than "male", an empty one included, shows the first particle set, so one of
    // the two sets is on and the other off.
    if (auto* particles = room->FindChild("CJ_heise_01/ParticleSystem")) {
        particles->SetActive(sex != "male");
    }
    if (auto* particles = room->FindChild("CJ_heise_01/ParticleSystem_male")) {
        particles->SetActive(sex == "male");
    }
}

void CameraAnim::ShowFurnitureItem(const std::string& childname, bool isshow) {
    // Gifts without furniture leave this reference empty, and the call then does nothing.
    auto* furniture = _furnitureObj.Get();
    if (furniture == nullptr) {
        return;
    }
    if (auto* child = furniture->FindChild(childname)) {
        child->SetActive(isshow);
    }
}

}  // namespace Ulvane

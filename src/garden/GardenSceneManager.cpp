/*
 * Runs the garden scene: it places models and tips on nine field blocks, turns taps into requests
 * and applies the answers. Garden data arrives through FlowerFieldsAction, is kept in _gardenData
 * and drives the blocks at once, with tips and the dog following after a delay. A tap goes from
 * TapScreen through OnUpdate and TapWorld to OnTag, which picks the request or the event to tell.
 * Loads and requests finish later, so each notes a generation counter first and compares it
 * afterwards; SwitchGarden, ClearTipsCanvas and ClearPet advance these counters to disown work
 * still running.
 */
#include "garden/GardenSceneManager.h"

#include "foundation/AssetsManager.h"
#include "foundation/NetworkManager.h"
#include "foundation/Package.h"
#include "garden/BlockData.h"
#include "garden/GardenBlock.h"
#include "garden/GardenTemplates.h"
#include "garden/GardenTextCanvas.h"
#include "garden/Toast_flower.h"
#include "garden/api/DataResultResponse.h"
#include "garden/api/GardenFieldUnlockRequest.h"
#include "garden/api/GardenGrowFlowerRequest.h"
#include "garden/api/GardenHarvestRequest.h"
#include "garden/api/GardenStealRequest.h"
#include "garden/api/GrowFlowerDataResponse.h"
#include "garden/api/StealResultResponse.h"
#include "platform/assets/AssetPackage.h"
#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "platform/base/Task.h"
#include "platform/engine/AudioSourceComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RayCaster.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Wait.h"
#include "platform/engine/WorldText.h"
#include "ui/Toast.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Ulvane {

GardenSceneManager* GardenSceneManager::Instane = nullptr;

namespace {

constexpr std::string_view LoadingCanvasName = "loadingCanvas";
constexpr std::string_view BgMusicName = "Audio_garden_bg";

// The factory lives in a function-local static, so it is built on first use and can be set before
// any manager exists.
GardenSceneManager::MainScreenFactory& MainScreens() {
    static GardenSceneManager::MainScreenFactory factory;
    return factory;
}

bool IsFieldId(int id) {
    return id >= 1 && id <= 9;
}

}  // namespace

// Clears the global pointer only if it still points here, so destroying an older manager doesn't
// unhook a newer one that has started since.
GardenSceneManager::~GardenSceneManager() {
    if (Instane == this) {
        Instane = nullptr;
    }
}

// Hands the template library to each block as it is stored. Slots may be null, and Block passes
// that null on to its callers.
void GardenSceneManager::SetBlocks(const std::array<GardenBlock*, 9>& blocks) {
    _blockList = blocks;
    for (auto* block : _blockList) {
        if (block != nullptr) {
            block->SetTemplates(_templates);
        }
    }
}

void GardenSceneManager::OnStart() {
    Instane = this;
    // Blocks given through SetBlocks beforehand are kept; the first slot alone decides this.
    // Otherwise children named "block_1" to "block_9" are looked up, and a missing one leaves its
    // slot null.
    if (_blockList[0] == nullptr) {
        std::array<GardenBlock*, 9> found{};
        for (int id = 1; id <= 9; ++id) {
            if (auto* child = Object().FindChild(fmt::format("block_{}", id))) {
                found[static_cast<std::size_t>(id - 1)] = child->GetBehaviour<GardenBlock>();
            }
        }
        SetBlocks(found);
    }
    // The handlers are added before the main screen opens, so garden data told while it opens
    // already reaches this manager.
    CameraAction.Add([this] { CameraMoveEnd(); });
    FlowerFieldsAction.Add([this](const GardenDataResponse& data) { GardenFlowerFields(data); });
    InitGardenData();
    CreateBgAudioSource(std::string(BgMusicName));
}

void GardenSceneManager::InitGardenData() {
    Platform::Log::Info("自己的UserId:{} 花园的UserId:{}", _gardenInfo.user_id, _gardenInfo.owner_user_id);
    // A screen maker set on this manager takes precedence over the shared factory. The function
    // kept here is what SwitchGarden calls to close the screen.
    _closeScreen = _screenMaker ? _screenMaker() : OpenMainScreen(0);
}

void GardenSceneManager::SetMainScreenFactory(MainScreenFactory factory) {
    MainScreens() = std::move(factory);
}

// Opens a window around a new main screen and returns the function that closes it, or an empty
// function if no factory is set, so callers must test the result before calling it. A sorting
// order of 0 leaves the window's own order untouched.
std::function<void()> GardenSceneManager::OpenMainScreen(float sortingOrder) {
    if (!MainScreens()) {
        return {};
    }
    auto& window = Window::Create();
    window.SetRootViewController(MainScreens()());
    if (sortingOrder != 0) {
        window.SetSortingOrder(sortingOrder);
    }
    window.Activate();
    // The closer holds a reference that can be tested, not a plain pointer, because the window may
    // be gone by the time it is called. The root controller is destroyed before the window object
    // that shows it.
    return [object = window.Object().GetRef()] {
        if (!object) {
            return;
        }
        if (auto* shown = object->GetBehaviour<Window>()) {
            if (const auto root = shown->RootViewController()) {
                root->Destroy();
            }
        }
        object->Destroy();
    };
}

Platform::AudioSourceComponent* GardenSceneManager::CreateBgAudioSource(const std::string& location) {
    Platform::AssetPackage* found = nullptr;
    try {
        found = &AssetsManager::Instance().GardenPackage().Store();
    } catch (const std::exception& error) {
        // A world without packages (a test's) plays no music.
        Platform::Log::Warning("the garden plays no music: {}", error.what());
        return nullptr;
    }
    auto& store = *found;
    if (!store.IsStored(location)) {
        Platform::Log::Warning("No sound \"{}\" in the garden package", location);
        return nullptr;
    }
    auto& source = Object().AddBehaviour<Platform::AudioSourceComponent>();
    if (!source.LoadClip(store.PathOf(location).string())) {
        return nullptr;
    }
    source.volume = 1;
    source.Play();
    // Set only once the clip has loaded and started, since OnUpdate restarts whatever _music
    // points to whenever it isn't playing.
    _music = &source;
    return &source;
}

// Field ids count from 1 and slots from 0, so field 4 is in slot 3. Ids outside 1 to 9 give null,
// as does an empty slot.
GardenBlock* GardenSceneManager::Block(int fieldId) const {
    return IsFieldId(fieldId) ? _blockList[static_cast<std::size_t>(fieldId - 1)] : nullptr;
}

// The pointer leads into the list held by _gardenData. Use it before that data is replaced, and
// copy what is needed across a wait.
const FlowerFields* GardenSceneManager::FieldOf(int id) const {
    if (!_gardenData) {
        return nullptr;
    }
    for (const auto& field : _gardenData->flower_fields) {
        if (field.id == id) {
            return &field;
        }
    }
    return nullptr;
}

int GardenSceneManager::DiamondCount() const {
    return _gardenData ? _gardenData->diamond_amount.value_or(0) : 0;
}

// The member pointer selects the amount, so diamonds and flowers share this code. The change is
// made on a copy that then replaces the data: 10 held plus 3 gives 13. An absent amount stays
// absent. False means there is no garden data, and the callers then tell nobody.
bool GardenSceneManager::AddTo(std::optional<int> GardenDataResponse::* amount, int value) {
    if (!_gardenData) {
        return false;
    }
    auto copy = *_gardenData;
    if (auto& held = copy.*amount) {
        held = *held + value;
    }
    _gardenData = copy;
    return true;
}

void GardenSceneManager::AddDiamondCount(int value) {
    if (AddTo(&GardenDataResponse::diamond_amount, value)) {
        DiamondUpdateAction.Tell(DiamondCount());
    }
}

int GardenSceneManager::FlowerCount() const {
    return _gardenData ? _gardenData->flower_amount.value_or(0) : 0;
}

void GardenSceneManager::AddFlowerCount(int value) {
    if (AddTo(&GardenDataResponse::flower_amount, value)) {
        FlowerUpdateAction.Tell(FlowerCount());
    }
}

std::int64_t GardenSceneManager::GrowTime() const {
    return _gardenData ? _gardenData->grow_time : 0;
}

// No data and no dog list both give an empty list, so UpdatePetStatus can loop without testing for
// either.
List<PetDescInfo> GardenSceneManager::PetList() const {
    return _gardenData && _gardenData->pet_list.dog ? *_gardenData->pet_list.dog : List<PetDescInfo>();
}

std::optional<List<FlowerInfo>> GardenSceneManager::FlowerList() const {
    return _gardenData ? _gardenData->flower_list : std::nullopt;
}

std::optional<List<FlowerFields>> GardenSceneManager::FlowerFieldsList() const {
    return _gardenData ? std::optional(_gardenData->flower_fields) : std::nullopt;
}

void GardenSceneManager::UpdateGardenData(GardenDataResponse data) {
    _gardenData = std::move(data);
}

void GardenSceneManager::UpdateActionDays(GardenDataResponse data) {
    // Read before the move, which may leave the parameter's fields empty. Taking the parameter by
    // value also lets MoveEndShowTips pass in the stored data itself.
    const auto days = data.active_days;
    _gardenData = std::move(data);
    // The event is told from the seventh active day on; an absent count is treated as 0.
    if (days.value_or(0) > 6) {
        WithdrawalAction.Tell();
    }
}

void GardenSceneManager::GardenFlowerFields(const GardenDataResponse& data) {
    // Stored before the loop, because LoadGrowFlower looks its field up in _gardenData and would
    // place nothing without it.
    _gardenData = data;
    for (const auto& field : data.flower_fields) {
        auto* block = Block(field.id);
        if (block == nullptr) {
            Platform::Log::Warning("garden field {} has no block; skipped", field.id);
            continue;
        }
        // An unlocked field with a flower type gets its flower, an unlocked one without gets the
        // empty plot, and a locked one gets the lock and its notice board. Flowers load with
        // isinit set, which holds their tips back for MoveEndShowTips.
        if (field.unlock && field.grow_info.type != 0) {
            LoadGrowFlower(field.id, field.grow_info.status, field.type, field.grow_info.type, field.grow_info.time,
                           MaxTimeOf(field.grow_info), true);
        } else if (field.unlock) {
            block->LoadSpace(field);
        } else {
            block->LoadLock(field);
            block->LoadNoticeBoard(field);
        }
    }
    // The generation is noted now, so a switch to another garden during the delay cancels this
    // round of tips.
    StartRoutine([this, generation = _generation] { return MoveEndShowTips(generation); });
}

Platform::Task<> GardenSceneManager::MoveEndShowTips(std::uint64_t generation) {
    co_await Platform::Wait::RealSeconds(1.5);
    // Everything is tested after the wait, since the garden may have been switched or its data
    // dropped meanwhile. If data arrived twice, two of these routines run, and the flag lets only
    // the first to finish its wait show the tips.
    if (_loadTipsComplete || !_gardenData || !IsCurrent(generation)) {
        co_return;
    }
    UpdatePetStatus();
    InitFlowerFieldsTips();
    UpdateActionDays(*_gardenData);
    _loadTipsComplete = true;
}

void GardenSceneManager::CameraMoveEnd() {
    Platform::Log::Info("摄像机移动结束");
}

void GardenSceneManager::LoadGrowFlower(int id, int status, int type, int flowertype, std::int64_t time,
                                        std::int64_t maxtime, bool isinit) {
    // Old tips go first, even if the field turns out to be unknown. This also advances the field's
    // tip generation, so the number noted further down must be read after this call.
    ClearTipsCanvas(id);
    auto* block = Block(id);
    const auto* field = FieldOf(id);
    if (block == nullptr || field == nullptr) {
        Platform::Log::Warning("garden field {} is unknown; no flower placed", id);
        return;
    }
    const auto index = GetGrowFlowerState(type, time, maxtime);
    // LoadFlower is given the name without the prefix, so "Prefabs_HY_rose_1" is passed as
    // "HY_rose_1".
    auto name = GardenGrowth::ModelAddress(index, flowertype).substr(std::string_view("Prefabs_").size());
    const auto tips = _tipGenerations[id];
    block->LoadFlower(*field, name,
                      [this, id, status, type, flowertype, time, maxtime, isinit, tips](Platform::SceneObject&) {
                          // The flower may finish loading after the field's tips were cleared or
                          // replaced; the changed number then keeps an outdated tip from
                          // appearing. During the first load MoveEndShowTips adds the tips
                          // instead.
                          if (isinit || _tipGenerations[id] != tips) {
                              return;
                          }
                          if (time <= 0) {
                              ShowHarvestTips(id, status);
                          } else {
                              InitSliderTips(id, status, type, flowertype, time, maxtime);
                          }
                      });
}

// Adds the tips that the first load held back: a harvest tip where no time is left, a countdown
// where some is. Locked fields and fields without a flower get none.
void GardenSceneManager::InitFlowerFieldsTips() {
    if (!_gardenData) {
        return;
    }
    for (const auto& field : _gardenData->flower_fields) {
        if (!field.unlock || field.grow_info.type <= 0) {
            continue;
        }
        if (field.grow_info.time <= 0) {
            ShowHarvestTips(field.id, field.grow_info.status);
        } else {
            InitSliderTips(field.id, field.grow_info.status, field.type, field.grow_info.type, field.grow_info.time,
                           MaxTimeOf(field.grow_info));
        }
    }
}

// The owner sees the harvest tip whatever the status is. In someone else's garden the other tip
// appears only for a nonzero status, so a ripe flower with status 0 shows nothing.
void GardenSceneManager::ShowHarvestTips(int id, int status) {
    if (IsOwnGarden()) {
        InstGardenTips(CanvasType::Image, id, "HY_shiqu", "");
    } else if (status != 0) {
        InstGardenTips(CanvasType::Image, id, "HY_touqu", "");
    }
}

// Id 0 stands for the dog house, which lets its tip share the lists and counters of fields 1 to 9.
// Null means there is nothing to attach a tip to.
Platform::SceneObject* GardenSceneManager::TipParent(int id) const {
    if (id == 0) {
        return Object().FindChild("doghouse");
    }
    auto* block = Block(id);
    return block == nullptr ? nullptr : &block->Object();
}

namespace {

// Depth-first search below the object, which is not itself tested; a child is checked before its
// own children.
Platform::SceneObject* FirstTextObject(Platform::SceneObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        auto& child = object.Child(i);
        if (child.GetBehaviour<Platform::WorldText>() != nullptr) {
            return &child;
        }
        if (auto* found = FirstTextObject(child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// The sideways offset shrinks from 4 to 3 to 2 over the three rows, in step with the smaller text
// from CountdownTextStyle. The text is set to itself only to apply the new style.
void GardenSceneManager::UpdateTipsPosSize(Platform::SceneObject& rect, int id) {
    const auto position = id >= 1 && id <= 3   ? glm::vec3(4, 0, 12)
                          : id >= 4 && id <= 6 ? glm::vec3(3, 0, 12)
                                               : glm::vec3(2, 0, 12);
    rect.GetTransform().SetLocalPosition(position);
    if (auto* text = rect.GetBehaviour<Platform::WorldText>()) {
        text->SetText(text->Text(), GardenGrowth::CountdownTextStyle(id));
    }
}

void GardenSceneManager::InitSliderTips(int id, int status, int type, int flowertype, std::int64_t time,
                                        std::int64_t maxtime) {
    LoadTip(id, "Prefabs_HY_jindu", [this, id, status, type, flowertype, time, maxtime](GardenTextCanvas& canvas) {
        if (auto* rect = FirstTextObject(canvas.Object())) {
            UpdateTipsPosSize(*rect, id);
        }
        // The canvas gets a callback that reloads the flower from the values it passes back.
        // LoadGrowFlower then works out the stage again, clears this tip and adds the fitting one,
        // so with no time left the countdown gives way to the harvest tip.
        canvas.InitSlider(id, status, type, flowertype, time, maxtime, SecondStage,
                          [this](int i, int s, int t, int f, std::int64_t left, std::int64_t max) {
                              LoadGrowFlower(i, s, t, f, left, max, false);
                          });
    });
}

void GardenSceneManager::InstGardenTips(CanvasType type, int id, const std::string& canvasname,
                                        const std::string& desc) {
    LoadTip(id, "Prefabs_" + canvasname, [type, desc](GardenTextCanvas& canvas) { canvas.UpdatePosition(type, desc); });
}

// Shared loader for tips: it creates the prefab, attaches it to the field or dog house, lets setUp
// fill it and records it for later clearing. It does nothing without templates or a parent.
void GardenSceneManager::LoadTip(int id, std::string prefab, std::function<void(GardenTextCanvas&)> setUp) {
    if (_templates == nullptr || TipParent(id) == nullptr) {
        return;
    }
    // Noted before the wait. If ClearTipsCanvas runs for this id while the prefab loads, the
    // numbers differ and the late tip is destroyed instead of shown.
    const auto tips = _tipGenerations[id];
    GetLifetime().Start([this, id, prefab = std::move(prefab), setUp = std::move(setUp), tips]() -> Platform::Task<> {
        auto tip = co_await _templates->Instantiate(prefab);
        // Looked up again after the wait rather than kept from the first test, as the parent may
        // have changed or gone.
        auto* parent = TipParent(id);
        if (!tip) {
            co_return;
        }
        auto* canvas = tip->GetBehaviour<GardenTextCanvas>();
        if (_tipGenerations[id] != tips || parent == nullptr || canvas == nullptr) {
            tip->Destroy();
            co_return;
        }
        // The template's own pose holds the tip above the field, not inside its models.
        tip->SetParent(parent, false);
        setUp(*canvas);
        AddTipsCanvas(id, *tip.Get());
    });
}

void GardenSceneManager::AddTipsCanvas(int id, Platform::SceneObject& tip) {
    _canvasObjList[id].push_back(tip.GetRef());
}

void GardenSceneManager::ClearTipsCanvas(int id) {
    // Advanced even when no tip is listed, because one may still be loading; returning first would
    // let it appear after the clear.
    ++_tipGenerations[id];
    const auto found = _canvasObjList.find(id);
    if (found == _canvasObjList.end()) {
        return;
    }
    for (const auto& tip : found->second) {
        if (tip) {
            tip->Destroy();
        }
    }
    _canvasObjList.erase(found);
}

void GardenSceneManager::ClearAllTips() {
    // Goes through the ids rather than the list, so tips still loading for ids with no entry are
    // disowned too. The loop after it handles entries under any other id.
    for (int id = 0; id <= 9; ++id) {
        ClearTipsCanvas(id);
    }
    for (auto& [id, tips] : _canvasObjList) {
        ++_tipGenerations[id];
        for (const auto& tip : tips) {
            if (tip) {
                tip->Destroy();
            }
        }
    }
    _canvasObjList.clear();
    // Allows MoveEndShowTips to run in full again for the next garden data.
    _loadTipsComplete = false;
}

std::size_t GardenSceneManager::TipCount(int id) const {
    const auto found = _canvasObjList.find(id);
    if (found == _canvasObjList.end()) {
        return 0;
    }
    // Entries stay listed after their object is destroyed elsewhere, so dead references and
    // objects on their way out are left out of the count.
    return static_cast<std::size_t>(std::ranges::count_if(
        found->second, [](const auto& tip) { return static_cast<bool>(tip) && !tip->IsDestroying(); }));
}

// Shows the first dog whose status is 2 and removes the dog house tip. If there is none, or that
// dog's id is 0, the dog is removed and the dog house gets its tip instead.
void GardenSceneManager::UpdatePetStatus() {
    for (const auto& dog : PetList()) {
        if (dog.status != 2) {
            continue;
        }
        if (dog.id == 0) {
            break;
        }
        ClearTipsCanvas(0);
        LoadPet(dog.id, 1);
        return;
    }
    // Each call replaces the dog house's tip and any dog, rather than stacking them.
    ResetDogState();
    InstGardenTips(CanvasType::Image, 0, "HY_yzww", "");
}

void GardenSceneManager::LoadPet(int petid, int type) {
    ClearPet(type);
    if (_templates == nullptr) {
        return;
    }
    // Each type holds one dog. With two quick calls for the same type, the first load finds a
    // newer number when it finishes and destroys its dog, so only the latest stays.
    const auto generation = ++_petGenerations[type];
    GetLifetime().Start([this, petid, type, generation]() -> Platform::Task<> {
        auto dog = co_await _templates->Instantiate(fmt::format("Prefabs_dog_{}", petid));
        if (!dog) {
            co_return;
        }
        if (_petGenerations[type] != generation) {
            dog->Destroy();
            co_return;
        }
        // The dog hangs under the scene object, not the dog house, and the local pose is set after
        // attaching because it is relative to that parent.
        dog->SetParent(&Object(), false);
        dog->GetTransform().SetLocalPosition({-148.7F, -125.25F, 39.46F});
        dog->GetTransform().SetLocalEulerAngles({0, 180, 0});
        dog->GetTransform().SetLocalScale(glm::vec3(1.8F));
        _petObjList[type] = dog;
    });
}

void GardenSceneManager::ClearPet(int type) {
    // Advanced before the lookup, so a dog still loading is dropped on arrival even though nothing
    // is listed yet.
    ++_petGenerations[type];
    const auto found = _petObjList.find(type);
    if (found == _petObjList.end()) {
        return;
    }
    if (found->second) {
        found->second->Destroy();
    }
    _petObjList.erase(found);
}

void GardenSceneManager::ResetDogState() {
    ClearPet(1);
    ClearTipsCanvas(0);
}

// A dog already being destroyed counts as none, so callers don't get an object that is about to
// go.
Platform::SceneObject* GardenSceneManager::Pet(int type) const {
    const auto found = _petObjList.find(type);
    return found == _petObjList.end() || !found->second || found->second->IsDestroying() ? nullptr
                                                                                         : found->second.Get();
}

void GardenSceneManager::OnUpdate() {
    // The source plays a clip once; the music loops for as long as the scene lives.
    if (_music != nullptr && !_music->IsPlaying()) {
        _music->Play();
    }
    if (!_pendingTap) {
        return;
    }
    const auto tap = *_pendingTap;
    // Taken out before it is handled, so a tap acts at most once, even when it is then dropped.
    // Taps with more than one touch, or for which _pointerTest answers true, never reach the
    // garden.
    _pendingTap.reset();
    if (tap.touches > 1 || (_pointerTest && _pointerTest())) {
        return;
    }
    TapWorld(tap.ray);
}

// Turns a screen position into a ray through the child named "Main Camera" and posts it for the
// next OnUpdate. Without that camera, or with an empty view size, the tap is ignored.
void GardenSceneManager::TapScreen(glm::vec2 pixel, glm::vec2 viewSize) {
    auto* object = Object().FindChild("Main Camera");
    auto* camera = object != nullptr ? object->GetBehaviour<Platform::Camera>() : nullptr;
    if (camera == nullptr || viewSize.x <= 0 || viewSize.y <= 0) {
        return;
    }
    PostTap({.ray = camera->ScreenPointToRay(pixel, viewSize)});
}

void GardenSceneManager::TapWorld(const Platform::Ray& ray) {
    // The old garden's models must not send requests for the garden that replaces it.
    if (!_gardenData) {
        return;
    }
    // Every renderer's box takes the ray: a model's untagged parts answer for the nearest tagged
    // object above them, and parts without one (an arrow, a lock, a tip) let the ray through.
    for (const auto& hit : Platform::RayCaster::CastAll(Object().GetEngine(), ray, 100)) {
        auto* tagged = hit.object;
        // The climb stops at the manager's own object, so a tag further up the scene is not taken
        // for part of the garden.
        while (tagged != nullptr && tagged->Tag().empty() && tagged != &Object()) {
            tagged = tagged->Parent();
        }
        if (tagged == nullptr || tagged->Tag().empty()) {
            continue;
        }
        std::optional<FlowerFields> field;
        const auto& tag = tagged->Tag();
        if (tag == "Flower" || tag == "Lock" || tag == "Space") {
            // The tag and the field data may sit on different objects, so the search climbs on
            // from the tagged one to the nearest BlockData.
            for (auto* object = tagged; object != nullptr && !field; object = object->Parent()) {
                if (auto* data = object->GetBehaviour<BlockData>()) {
                    field = data->flowerField;
                }
            }
            // A field tag without field data ends the tap instead of letting it fall through to
            // something behind.
            if (!field) {
                return;
            }
        }
        OnTag(tag, field);
        return;
    }
}

// Flowers are harvested in the player's own garden and stolen in another's. Tags not named here do
// nothing, though they still stop the ray in TapWorld.
void GardenSceneManager::OnTag(const std::string& tag, const std::optional<FlowerFields>& field) {
    if (tag == "Flower" && field) {
        if (IsOwnGarden()) {
            HarvestRequest(*field);
        } else {
            StealRequest(*field);
        }
    } else if (tag == "Lock" && field) {
        UnlockBlock(*field);
    } else if (tag == "Space" && field) {
        GrowFlowerShowUI(*field);
    } else if (tag == "DogHouse") {
        GardenOperationAction.Tell(0, 2);
    }
}

// Membership is read from field 4: if that one is unlocked, the player counts as a member.
bool GardenSceneManager::IsUnlockMember() const {
    const auto* fourth = FieldOf(4);
    return fourth != nullptr && fourth->unlock;
}

void GardenSceneManager::UnlockBlock(const FlowerFields& field) {
    if (field.id < 1 || field.id > 9) {
        return;
    }
    // The masks group ids by row: 0xe covers 1 to 3, 0x70 covers 4 to 6 and 0x380 covers 7 to 9.
    // Id 5 gives 32, which lies in 0x70. The range test above keeps the shift small and within
    // these groups.
    const auto bit = 1 << field.id;
    if ((bit & 0xe) != 0) {
        if (IsOwnGarden()) {
            UnlockFieldRequest(field);
        }
    } else if ((bit & 0x70) != 0) {
        if (!IsOwnGarden()) {
            return;
        }
        // In the second row, a player without membership is offered it, while a member sees the
        // field's own description of what is still needed.
        if (!IsUnlockMember()) {
            OpenVipAction.Tell();
        } else {
            TipsAction.Tell(field.desc.value_or(""));
        }
    } else if ((bit & 0x380) != 0) {
        GardenOperationAction.Tell(field.id, 1);
    }
}

// Swaps the block's models to the empty plot once the server has agreed; UnlockFieldRequest calls
// it on success. An unknown field is logged and left alone.
void GardenSceneManager::UnlockBlock(int fieldid) {
    auto* block = Block(fieldid);
    const auto* field = FieldOf(fieldid);
    if (block == nullptr || field == nullptr) {
        Platform::Log::Warning("garden field {} is unknown; not unlocked", fieldid);
        return;
    }
    block->LoadSpace(*field);
}

void GardenSceneManager::GrowFlowerShowUI(const FlowerFields& field) {
    if (IsOwnGarden()) {
        GardenOperationAction.Tell(field.id, 5);
    }
}

void GardenSceneManager::ResetGrowInfoState(int fieldid) {
    const auto* field = FieldOf(fieldid);
    if (field == nullptr) {
        return;
    }
    // A copy, because ReplaceFields replaces the data that the pointer leads into. Type 0 marks
    // the field as having no flower, so InitFlowerFieldsTips passes over it.
    auto grow = field->grow_info;
    grow.status = 0;
    grow.type = 0;
    ReplaceFields(fieldid, grow);
}

// Needs garden data to be present; ResetGrowInfoState ensures this by finding the field first. The
// list is rebuilt and the whole response replaced, and an id that isn't found changes nothing.
void GardenSceneManager::ReplaceFields(int id, const GrowInfo& grow) {
    std::vector<FlowerFields> fields(_gardenData->flower_fields.begin(), _gardenData->flower_fields.end());
    for (auto& field : fields) {
        if (field.id == id) {
            field.grow_info = grow;
            break;
        }
    }
    auto copy = *_gardenData;
    copy.flower_fields = List<FlowerFields>(std::move(fields));
    _gardenData = copy;
}

void GardenSceneManager::UnlockFieldRequest(FlowerFields field) {
    if (!IsOwnGarden()) {
        return;
    }
    const auto generation = _generation;
    GetLifetime().Start([this, field, generation]() -> Platform::Task<> {
        try {
            const auto answer = co_await NetworkManager::Instance().SendAsync<DataResultResponse>(
                GardenFieldUnlockRequest(field.id, _gardenInfo.owner_user_id));
            const auto data = answer.Value().Data;
            Platform::Log::Info("解锁信息:{}", ToJsonString(data));
            // An answer for a garden that has since been left must not change the blocks, which
            // may now show another one.
            if (!IsCurrent(generation)) {
                co_return;
            }
            if (data.result) {
                UnlockBlock(field.id);
            } else {
                TipsAction.Tell(field.desc.value_or(""));
            }
        } catch (const std::exception& error) {
            Platform::Log::Warning("unlocking field {} failed: {}", field.id, error.what());
        }
    });
}

void GardenSceneManager::GrowFlowerRequest(int fieldId, int flowerId) {
    if (!IsOwnGarden()) {
        return;
    }
    const auto generation = _generation;
    GetLifetime().Start([this, fieldId, flowerId, generation]() -> Platform::Task<> {
        try {
            const auto answer = co_await NetworkManager::Instance().SendAsync<GrowFlowerDataResponse>(
                GardenGrowFlowerRequest(fieldId, flowerId));
            const auto data = answer.Value().Data;
            if (Stale(generation, !data.result, data.message)) {
                co_return;
            }
            if (data.result) {
                // Success without growth data leaves nothing to place, so it is thrown to the
                // handler below, which logs it; the closing event is then not told.
                if (!data.grow_info) {
                    throw std::runtime_error("a sowing answer without its growth");
                }
                // The field kind comes from the id, so field 5 gives (5 - 1) / 3 + 1 = 2. With
                // isinit false, the countdown appears as soon as the model has loaded.
                LoadGrowFlower(fieldId, 0, GardenGrowth::FieldKind(fieldId), flowerId, data.grow_info->time,
                               MaxTimeOf(*data.grow_info), false);
            } else {
                Toast::GardenShow(data.message);
            }
            // Told after a refusal as well as a success, but not after an exception or an outdated
            // answer.
            GardenOperationAction.Tell(1, 3);
        } catch (const std::exception& error) {
            Platform::Log::Warning("sowing field {} failed: {}", fieldId, error.what());
        }
    });
}

// Tells a request whether its garden has been left. A refusal message is still shown then, since
// the player did ask for the action, while a success is dropped without touching the new garden.
bool GardenSceneManager::Stale(std::uint64_t generation, bool refused, const std::string& message) const {
    if (IsCurrent(generation)) {
        return false;
    }
    if (refused) {
        Toast::GardenShow(message);
    }
    return true;
}

// The field is taken by value because the answer comes later, when the stored garden data may have
// been replaced.
void GardenSceneManager::HarvestRequest(FlowerFields field) {
    const auto generation = _generation;
    GetLifetime().Start([this, field, generation]() -> Platform::Task<> {
        try {
            const auto answer =
                co_await NetworkManager::Instance().SendAsync<DataResultResponse>(GardenHarvestRequest(field.id));
            const auto data = answer.Value().Data;
            if (Stale(generation, !data.result, data.message)) {
                co_return;
            }
            if (data.result) {
                if (auto* block = Block(field.id)) {
                    // The flower type comes from the copy made at the tap. ResetGrowInfoState
                    // below sets the stored type to 0.
                    block->LoadGetRose(field.grow_info.type, true);
                    Toast_flower::ShowFlower(
                        "+" + (data.flower_amount ? std::to_string(*data.flower_amount) : std::string()), 1.0);
                    block->LoadSpace(field);
                }
                ClearTipsCanvas(field.id);
                // Adjusts the stored total and tells FlowerUpdateAction, so counters follow
                // without the garden being fetched again.
                AddFlowerCount(data.flower_amount.value_or(0));
                ResetGrowInfoState(field.id);
            } else {
                Toast::GardenShow(data.message);
            }
            GardenOperationAction.Tell(1, 3);
        } catch (const std::exception& error) {
            Platform::Log::Warning("harvesting field {} failed: {}", field.id, error.what());
        }
    });
}

void GardenSceneManager::StealRequest(FlowerFields field) {
    const auto generation = _generation;
    // Noted at the tap, because SwitchGarden changes the stored owner and the request must name
    // the garden that was tapped.
    const auto owner = _gardenInfo.owner_user_id;
    GetLifetime().Start([this, field, generation, owner]() -> Platform::Task<> {
        try {
            const auto answer =
                co_await NetworkManager::Instance().SendAsync<StealResultResponse>(GardenStealRequest(owner, field.id));
            const auto data = answer.Value().Data;
            Platform::Log::Info("偷取花结束:{}", ToString(data));
            // Being injured or caught is an outcome with its own event, not a plain refusal, so
            // its message isn't shown as a toast once the garden has been left.
            if (Stale(generation, !data.result && !data.injured && !data.got_caught, data.message)) {
                co_return;
            }
            if (data.result) {
                if (auto* block = Block(field.id)) {
                    block->LoadGetRose(field.grow_info.type, false);
                }
                Toast_flower::ShowFlower("+" + std::to_string(data.amount), 1.0);
                ResetGrowInfoState(field.id);
            } else if (data.injured || data.got_caught) {
                StealResultAction.Tell(data.injured, data.title, data.message);
            } else {
                Toast::GardenShow(data.message);
            }
            // An injury removes every tip in the garden; any other answer removes only this
            // field's, even if nothing was taken.
            if (data.injured) {
                ClearAllTips();
            } else {
                ClearTipsCanvas(field.id);
            }
        } catch (const std::exception& error) {
            Platform::Log::Warning("stealing from field {} failed: {}", field.id, error.what());
        }
    });
}

// Removes an earlier overlay first, so there is at most one. If the template isn't in the library,
// the switch simply runs without an overlay.
void GardenSceneManager::InstLoading() {
    ClearLoadingCanvas();
    auto& templates = Object().GetEngine().Templates();
    if (templates.Contains(LoadingCanvasName)) {
        _loadingCanvasObj = templates.Instantiate(LoadingCanvasName).GetRef();
    }
}

void GardenSceneManager::ClearLoadingCanvas() {
    if (_loadingCanvasObj) {
        _loadingCanvasObj->Destroy();
    }
    _loadingCanvasObj = {};
}

void GardenSceneManager::SwitchGarden(int userId) {
    // A second switch while one runs is ignored; the running one ends with its overlay removed.
    if (_switching) {
        return;
    }
    _switching = true;
    InstLoading();
    // Makes requests and tip routines of the old garden outdated before anything is torn down.
    ++_generation;
    GetLifetime().Start([this, userId]() -> Platform::Task<> {
        try {
            // Dropped first, so TapWorld ignores taps on the old models until new data arrives.
            _gardenData.reset();
            ClearAllTips();
            ClearPet(1);
            ClearTipsCanvas(0);
            if (_closeScreen) {
                // Moved out and emptied before the call, so the same screen can't be closed twice,
                // even if closing throws.
                const auto close = std::move(_closeScreen);
                _closeScreen = {};
                close();
            }
            // Set before the new screen is made, so that screen finds the new owner in place.
            _gardenInfo.owner_user_id = userId;
            co_await Platform::Delay(0.5);
            _closeScreen = _screenMaker ? _screenMaker() : OpenMainScreen(1);
            co_await Platform::Delay(0.5);
        } catch (const std::exception& error) {
            Platform::Log::Error("switching to garden {} failed: {}", userId, error.what());
        }
        // Placed after the handler so that it runs on failure too. Otherwise the overlay would
        // stay up and _switching would block every later switch.
        ClearLoadingCanvas();
        _switching = false;
    });
}

}  // namespace Ulvane

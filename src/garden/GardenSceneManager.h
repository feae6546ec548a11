#pragma once
#include "garden/CanvasType.h"
#include "garden/GardenEvent.h"
#include "garden/GardenGrowth.h"
#include "garden/api/GardenBuyPetRequest.h"
#include "garden/api/GardenDataResponse.h"
#include "host/NativeRecords.h"
#include "platform/base/Task.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Ref.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane {

class GardenBlock;
class ViewController;
namespace Platform {
class AudioSourceComponent;
}
class GardenTemplates;
class GardenTextCanvas;

// The hub of the garden world: the garden on screen, its state, the nine field blocks, the
// tips above them, the dog, world taps and the switch between gardens. Screens and popups
// reach the world only through `Instane` and the events below. Main thread only.
class GardenSceneManager : public Platform::Behaviour {
public:
    // The manager while it exists; cleared when that manager is destroyed.
    static GardenSceneManager* Instane;

    ~GardenSceneManager() override;

    // Not owned; must outlive the manager. Given before the first frame.
    void SetTemplates(GardenTemplates* templates) { _templates = templates; }
    // Blocks in field order; found by the children "block_1" to "block_9" when not given.
    void SetBlocks(const std::array<GardenBlock*, 9>& blocks);
    // True while a screen element covers the world (a sheet, popup or toast); taps then do nothing.
    void SetPointerTest(std::function<bool()> covered) { _pointerTest = std::move(covered); }
    // Makes the main screen of the garden on screen; called at start and after each switch.
    // Returns a closer that destroys it. Without one, only the world runs.
    using ScreenMaker = std::function<std::function<void()>()>;
    void SetScreenMaker(ScreenMaker maker) { _screenMaker = std::move(maker); }
    // Makes the garden main screen; without one (a world without screens) only the world runs.
    // The default screen maker opens a window with the screen as its root. Set once at start-up.
    using MainScreenFactory = std::function<std::shared_ptr<ViewController>()>;
    static void SetMainScreenFactory(MainScreenFactory factory);
    // Logs whose garden is shown and opens the main screen.
    void InitGardenData();
    // Adds a looping source playing the garden package's sound at `location`; null (logged)
    // when the package holds no such sound.
    Platform::AudioSourceComponent* CreateBgAudioSource(const std::string& location);

    GardenEvent<> CameraAction;
    GardenEvent<const GardenDataResponse&> FlowerFieldsAction;
    GardenEvent<int, int> GardenOperationAction;  // (data, operation)
    GardenEvent<int> DiamondUpdateAction;
    GardenEvent<int> FlowerUpdateAction;
    GardenEvent<const std::string&> TipsAction;
    // Dialogs the world asks for: the open-VIP offer, the steal result (injured, title, message)
    // and the coin withdrawal; the main screen shows them.
    GardenEvent<> OpenVipAction;
    GardenEvent<bool, const std::string&, const std::string&> StealResultAction;
    GardenEvent<> WithdrawalAction;

    float SecondStage = GardenGrowth::DefaultSecondStage;
    BuyPetRequestBody BuyPetData;

    const GetGardenInfoResult& GardenInfo() const { return _gardenInfo; }
    void SetGardenInfo(GetGardenInfoResult info) { _gardenInfo = info; }
    bool IsOwnGarden() const { return _gardenInfo.user_id == _gardenInfo.owner_user_id; }

    // Balances; writing adds the number to the stored one.
    int DiamondCount() const;
    void AddDiamondCount(int value);
    int FlowerCount() const;
    void AddFlowerCount(int value);
    std::int64_t GrowTime() const;
    List<PetDescInfo> PetList() const;
    std::optional<List<FlowerInfo>> FlowerList() const;
    std::optional<List<FlowerFields>> FlowerFieldsList() const;
    const std::optional<GardenDataResponse>& State() const { return _gardenData; }

    // Counts garden switches; a result begun under an older count belongs to another garden.
    std::uint64_t Generation() const { return _generation; }
    bool IsCurrent(std::uint64_t generation) const { return generation == _generation; }

    void UpdateGardenData(GardenDataResponse data);
    void GardenFlowerFields(const GardenDataResponse& data);
    void UpdateActionDays(GardenDataResponse data);
    void SwitchGarden(int userId);
    bool IsSwitching() const { return _switching; }

    // Fields and tips.
    int GetGrowFlowerState(int type, std::int64_t time, std::int64_t maxtime) const {
        return GardenGrowth::StageIndex(type, time, maxtime, SecondStage);
    }
    static std::string GetGrowFlowerName(int flowertype) { return GardenGrowth::FlowerWord(flowertype); }
    static std::string GetGetFlowerEffectName(int flowertype) { return GardenGrowth::HarvestEffectAddress(flowertype); }
    void LoadGrowFlower(int id, int status, int type, int flowertype, std::int64_t time, std::int64_t maxtime,
                        bool isinit);
    void InitFlowerFieldsTips();
    void ShowHarvestTips(int id, int status);
    void InitSliderTips(int id, int status, int type, int flowertype, std::int64_t time, std::int64_t maxtime);
    void InstGardenTips(CanvasType type, int id, const std::string& canvasname, const std::string& desc);
    void InstTips(CanvasType type, int id, const std::string& canvasname, const std::string& desc) {
        InstGardenTips(type, id, canvasname, desc);
    }
    // Moves the countdown's text (`rect`, the tip's first object with a text) and sizes its font
    // by the row of field `id`: nearer rows have the larger text.
    static void UpdateTipsPosSize(Platform::SceneObject& rect, int id);
    void ClearTipsCanvas(int id);
    void ClearAllTips();
    std::size_t TipCount(int id) const;

    // Dogs.
    void UpdatePetStatus();
    void LoadPet(int petid, int type);
    void ClearPet(int type);
    void ResetDogState();
    Platform::SceneObject* Pet(int type) const;

    // Taps: the tap check once a frame reads `PendingTap`; `TapWorld` acts on a ray.
    struct Tap {
        Platform::Ray ray;
        int touches = 1;
    };
    void PostTap(Tap tap) { _pendingTap = tap; }
    // A tap that no screen element took, at `pixel` (from the top left) of a view of `viewSize`
    // pixels: posted as the world camera's ray through it.
    void TapScreen(glm::vec2 pixel, glm::vec2 viewSize);
    void TapWorld(const Platform::Ray& ray);
    void OnTag(const std::string& tag, const std::optional<FlowerFields>& field);
    void UnlockBlock(const FlowerFields& field);
    void UnlockBlock(int fieldid);
    void GrowFlowerShowUI(const FlowerFields& field);
    bool IsUnlockMember() const;

    // Requests of the taps.
    void UnlockFieldRequest(FlowerFields field);
    void GrowFlowerRequest(int fieldId, int flowerId);
    void HarvestRequest(FlowerFields field);
    void StealRequest(FlowerFields field);
    void ResetGrowInfoState(int fieldid);

    GardenBlock* Block(int fieldId) const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    const FlowerFields* FieldOf(int id) const;
    // True for an answer begun before the latest switch, which changes nothing; a refusal's
    // message is still toasted.
    bool Stale(std::uint64_t generation, bool refused, const std::string& message) const;
    // Adds `value` to a held amount the answer carried; false without garden data.
    bool AddTo(std::optional<int> GardenDataResponse::* amount, int value);
    void ReplaceFields(int id, const GrowInfo& grow);
    // Instantiates `prefab` as a tip of `id`, sets its canvas up and keeps it; drops it when the
    // key's tips were cleared meanwhile or its parent or canvas is missing.
    void LoadTip(int id, std::string prefab, std::function<void(GardenTextCanvas&)> setUp);
    void AddTipsCanvas(int id, Platform::SceneObject& tip);
    Platform::SceneObject* TipParent(int id) const;
    // 1.5 s of real time after a field build, the tips, the dog and the sowing streak of the
    // garden built under `generation`, once per build.
    Platform::Task<> MoveEndShowTips(std::uint64_t generation);
    void CameraMoveEnd();
    void InstLoading();
    void ClearLoadingCanvas();
    std::function<void()> OpenMainScreen(float sortingOrder);

    GardenTemplates* _templates = nullptr;
    std::array<GardenBlock*, 9> _blockList{};
    std::function<bool()> _pointerTest;
    ScreenMaker _screenMaker;
    std::function<void()> _closeScreen;
    GetGardenInfoResult _gardenInfo;
    std::optional<GardenDataResponse> _gardenData;
    std::map<int, std::vector<Platform::Ref<Platform::SceneObject>>> _canvasObjList;
    std::map<int, std::uint64_t> _tipGenerations;  // bumped when a key's tips are cleared
    std::map<int, Platform::Ref<Platform::SceneObject>> _petObjList;
    std::map<int, std::uint64_t> _petGenerations;
    std::uint64_t _generation = 0;
    bool _loadTipsComplete = false;
    bool _switching = false;
    std::optional<Tap> _pendingTap;
    Platform::Ref<Platform::SceneObject> _loadingCanvasObj;
    Platform::AudioSourceComponent* _music = nullptr;  // on this object
};

}  // namespace Ulvane

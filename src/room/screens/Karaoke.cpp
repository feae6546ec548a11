/*
 * Runs the karaoke room's scene: it registers itself for the stage and the managers, loads the 3D
 * objects, and opens the main screen when IntroEnded is called. From then on it is mostly a
 * switchboard. Requests for the 3D world look up the scenery, stage or car by behaviour and do
 * nothing, or answer at once, while that object is absent; requests for the user interface go to
 * the open screen through weak pointers. Screen makers and host options are static and outlast a
 * scene, while callbacks handed out by a scene hold it weakly through _self.
 */
#include "room/screens/Karaoke.h"

#include "room/screens/KaraokePresenter.h"

#include "ui/Toast.h"
#include "ui/ToastDelegate.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include "host/JoinRoomResponse.h"
#include "host/NativeUtils.h"
#include "host/RoomInfoExtension.h"
#include "host/RoomSettingConversion.h"
#include "host/RoomSwitch.h"

#include "room/core/Action3DInfo.h"
#include "room/core/ActivityModel.h"
#include "room/core/Gift3DInfo.h"
#include "room/music/players/MusicPlayerFactory.h"
#include "room/music/works/WorksPipeline.h"
#include "stage3d/SendGiftData.h"
#include "stage3d/avatar/Character3DRoom.h"
#include "stage3d/entrance/Car3D.h"
#include "stage3d/overlay/LivebroadcastBubbleView.h"
#include "stage3d/stage/CameraAnim.h"
#include "stage3d/stage/CharacterManager.h"
#include "stage3d/stage/DrawLotsController.h"
#include "stage3d/stage/Room3D.h"
#include "stage3d/stage/RoomObject3D.h"
#include "stage3d/stage/SceneLightMapData.h"

#include "foundation/AssetsManager.h"
#include "foundation/AssetsPackageInfo.h"
#include "foundation/BaseException.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/Package.h"
#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/SceneObject.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

// Without a current toast delegate the text is dropped, so callers need no check of their own.
void ShortToast(const std::string& text) {
    if (const auto toasts = ToastDelegate::Current()) {
        toasts->ShowToast(text, ToastDelegate::ShortDuration);
    }
}

struct Makers {
    Karaoke::MainScreenMaker karaoke;
    Karaoke::MainScreenMaker chat;
    std::function<KaraokeManagers::Options()> options;
};

// A function-local static is built on first use, so the application can install makers before a
// scene exists, and they stay in place from one scene to the next.
Makers& TheMakers() {
    static Makers makers;
    return makers;
}

// The stage's avatars as the room screens ask for them.
class StageCharacters final : public ICharacterManager {
public:
    StageCharacters(RoomInfoManager& room, SongManager& songs, ImManager& im) : _manager(room, songs, im) {}
    void UpdateCharacter() override { _manager.UpdateCharacter(); }
    void UpdateVisibleCharacters(bool refresh) override { _manager.UpdateVisibleCharacters(refresh); }
    void DoUserAction(const ActionGroupInfo& group) override { _manager.DoUserAction(group); }
    void ChangeSinger() override { _manager.ChangeSinger(); }
    CharacterManager* Stage() override { return &_manager; }

private:
    CharacterManager _manager;
};

// What the avatars reach of this room: its type, the gift room's furniture, and the entering
// avatar's end, which closes the entrance car.
class KaraokeAvatarRoom final : public Character3DRoom {
public:
    explicit KaraokeAvatarRoom(Karaoke& scene) : _scene(scene) {}
    int RoomType() const override { return _scene.RoomType(); }
    void ShowFurniture(const std::string& name) override { _scene.ShowFurniture(name); }
    // An entrance object with a Car3D ends its own animation. One without it is simply hidden, and
    // with no entrance object loaded nothing happens.
    void EnterAnimEnd() override {
        if (auto* car = _scene.GetCar3D()) {
            car->EnterAnimEnd();
        } else if (auto* object = _scene.RcObject()) {
            object->SetActive(false);
        }
    }

private:
    Karaoke& _scene;
};

}  // namespace

// Both makers are replaced together and are read when a window opens, so a screen that is already
// open stays. An empty chat maker is allowed; without the karaoke maker a room that needs the 3D
// screen opens no window at all.
void Karaoke::SetMainScreenMakers(MainScreenMaker karaoke, MainScreenMaker chat) {
    TheMakers().karaoke = std::move(karaoke);
    TheMakers().chat = std::move(chat);
}

void Karaoke::SetRoomOptions(std::function<KaraokeManagers::Options()> base) {
    TheMakers().options = std::move(base);
}

KaraokeManagers::Options Karaoke::RoomOptions() {
    return TheMakers().options ? TheMakers().options() : KaraokeManagers::Options{};
}

// The scene is owned by its object; the aliasing pointer gives the managers something to hold
// weakly that expires as soon as the scene starts to go.
Karaoke::Karaoke() : _self(std::shared_ptr<Karaoke>(std::make_shared<char>(), this)) {}

// Repeats the part of OnDestroy that must not be missed, so neither static pointer is left on a
// destroyed scene. Both steps do no harm when OnDestroy has already run.
Karaoke::~Karaoke() {
    _self.reset();
    if (_instance == this) {
        _instance = nullptr;
        IStageScene::SetKaraoke(nullptr);
    }
}

// The host's options come first and only gaps are filled: a player factory or avatar maker
// supplied by the host is kept, while `scene` is overwritten in each case. _lastPlayerFactory
// changes only when the factory is made here.
KaraokeManagers::Options Karaoke::MakeOptions() {
    auto options = TheMakers().options ? TheMakers().options() : KaraokeManagers::Options{};
    options.scene = _self;
    if (!options.playerFactory) {
        _lastPlayerFactory =
            std::make_shared<MusicPlayerFactory>([](const RoomInfoManager& room, int songId, std::string recording) {
                WorksPipeline::Instance().Offer(songId, room.RoomType(), room.KGRecordFilePath(), std::move(recording));
            });
        options.playerFactory = _lastPlayerFactory;
    }
    if (!options.characters) {
        options.characters = [](RoomInfoManager& room, SongManager& songs, ImManager& im) {
            return std::make_unique<StageCharacters>(room, songs, im);
        };
    }
    return options;
}

void Karaoke::OnCreate() {
    Log::Info("karaoke 初始化");
    Action3DInfo::Load();
    Gift3DInfo::Load();
}

// The order matters: the instance, the avatar room and both makers are in place before the two
// loads start, so objects that come to life during loading can already reach this scene.
void Karaoke::OnStart() {
    _instance = this;
    IStageScene::SetKaraoke(this);
    _avatarRoom = std::make_unique<KaraokeAvatarRoom>(*this);
    Character3DRoom::Install(_avatarRoom.get());
    // The maker is stored statically and can be called after this scene has gone. It then falls
    // back to the host's options, without a scene, player factory or avatars from here.
    KaraokeManagers::SetOptionsMaker([weak = std::weak_ptr<Karaoke>(_self)] {
        if (auto scene = weak.lock()) {
            return scene->MakeOptions();
        }
        return TheMakers().options ? TheMakers().options() : KaraokeManagers::Options{};
    });
    // When the scene has gone the action gets an empty list, so its caller is still answered.
    KaraokePresenter::SetScreenShotTaker([weak = std::weak_ptr<Karaoke>(_self)](auto action) {
        if (auto scene = weak.lock()) {
            scene->GetScreenShot(std::move(action));
        } else if (action) {
            action({});
        }
    });
    ActivityModel::Load();
    // The movie package and the room load as separate tasks, so a slow or failed download does not
    // hold back the room.
    _lifetime.Start([this]() -> Platform::Task<> { co_await LoadSvgaPackage(); });
    _lifetime.Start([this]() -> Platform::Task<> { co_await Load(); });
}

void Karaoke::OnDestroy() {
    CloseWindow();
    _avatarRoom.reset();
    _roomObject = {};
    // Another scene may have registered itself before this one is destroyed. The test leaves that
    // scene's pointers and makers alone.
    if (_instance == this) {
        _instance = nullptr;
        IStageScene::SetKaraoke(nullptr);
        KaraokeManagers::SetOptionsMaker({});
        KaraokePresenter::SetScreenShotTaker({});
    }
    _self.reset();
}

// Failure is only logged, because the room can open without this package. InitializeAsync may
// return nothing to wait for, in which case the download follows directly after the short delay.
Platform::Task<> Karaoke::LoadSvgaPackage() {
    try {
        auto& package = AssetsManager::Instance().SvgaPackgaeg();
        const auto& config = BuildConfigManager::Instance();
        if (auto initialised = package.InitializeAsync(
                AssetsPackageInfo::GetSvgaCDNUrl(config.GetAppPlatform(), config.GetBuildConfigs().Environment))) {
            co_await *initialised;
        }
        co_await Platform::Delay(0.1);
        co_await package.DownloadAsync("Svga")->RunAsync();
        Log::Info("礼物资源包加载完毕!");
    } catch (...) {
        Log::Warning("The movie package did not load: {}", MessageOf(std::current_exception()));
    }
}

// Loads in order of need: scenery, then player object, then entrance object. A failure of either
// of the first two opens the main screen directly and skips the entrance; a failure of the
// entrance costs only that object, and GetCar3D() then returns null.
Platform::Task<> Karaoke::Load() {
    auto& package = AssetsManager::Instance().DefaultPackage();
    try {
        const auto room = NativeUtils::GetRoomInfo();
        SetCurrentChatMode(room.chat_mode);
        _roomObject = co_await package.InstantiateSceneObjectTask(RoomInfoExtension::RoomTemplateName(room));
        _playerObject = co_await package.InstantiateSceneObjectTask(RoomInfoExtension::PlayerName(room));
    } catch (...) {
        // Without the stage camera no intro will end, so the room opens without its 3D world
        // rather than never: it stays usable and can be left.
        Log::Error("The 3D room did not load: {}", MessageOf(std::current_exception()));
        // The stored setting is used here because the host's room info may be the very call that
        // failed. Without a setting the room opens its 3D screen with background 0.
        const auto& setting = BuildConfigManager::Instance().GetRoomSetting();
        const bool chat = setting && setting->room_type.value_or(0) == 5;
        IntroEnded(chat, setting ? setting->chat_background_index : 0);
        co_return;
    }
    try {
        _rcObject = co_await package.InstantiateSceneObjectTask(std::string(EntranceTemplateName));
        if (auto* rc = _rcObject.Get()) {
            rc->SetActive(false);
            // The car was baked in a scene of its own: its light maps come with it.
            if (auto* lighting = rc->GetBehaviour<SceneLightMapData>()) {
                lighting->InstallIntoScene();
            }
        }
    } catch (...) {
        Log::Warning("The entrance object did not load: {}", MessageOf(std::current_exception()));
    }
}

// Both the end of the intro and a failed Load come here, so the flag lets the first call open the
// screen and ignores later ones. It stays set for the life of the scene; later changes of screen
// go through ChangeChatMode or CreateKaraokeView.
void Karaoke::IntroEnded(bool chatMode, int backgroundIndex) {
    if (_mainScreenOpened) {
        return;
    }
    _mainScreenOpened = true;
    // By now the scenery's players have started and set their own pictures.
    if (auto* scenery = _roomObject.Get()) {
        const auto room = NativeUtils::GetRoomInfo();
        _sideScreens.Attach(*scenery, room.name, room.notice);
    }
    if (chatMode) {
        ChangeChatMode(1, backgroundIndex);
    } else {
        CreateKaraokeView();
    }
}

Window* Karaoke::KaraokeWindow() const {
    auto* object = _windowObject.Get();
    return object != nullptr ? object->GetBehaviour<Window>() : nullptr;
}

// The chat-mode screen wins if both exist. Null means no screen is open, as during the pause in
// ReplaceWindow, and callers must test for it.
std::shared_ptr<RoomMainScreen> Karaoke::OpenMainScreen() const {
    if (auto chat = _chatViewController.lock()) {
        return chat;
    }
    return _karaokeViewController.lock();
}

// Can be called with nothing open. _screen is emptied before Destroy runs, so a nested call cannot
// destroy the controller twice. The weak pointers are reset by hand because someone else may still
// hold the controller, and a closed screen must get no more requests.
void Karaoke::CloseWindow() {
    if (auto screen = std::exchange(_screen, nullptr)) {
        screen->Destroy();
    }
    if (auto* object = _windowObject.Get()) {
        object->Destroy();
    }
    _windowObject = {};
    _karaokeViewController.reset();
    _chatViewController.reset();
}

// Expects CloseWindow to have run if a window was open, since the old references are overwritten
// here. Status 1 with a chat maker opens the chat screen; status 1 without one, or another status,
// opens the 3D screen.
void Karaoke::OpenWindow(int status, int bgindex) {
    auto& makers = TheMakers();
    const bool chat = status == 1 && makers.chat;
    if (status == 1 && !makers.chat) {
        Log::Warning("No chat-mode screen is available; the room opens its 3D screen");
    }
    const auto& maker = chat ? makers.chat : makers.karaoke;
    if (!maker) {
        Log::Error("No room main screen is available");
        return;
    }
    // The maker runs before the window is created, so a maker that throws leaves no empty window
    // behind.
    auto screen = maker(bgindex);
    auto& window = Window::Create("KaraokeWindow");
    // Stored before the controller goes in, so CloseWindow can still find the window if a later
    // call throws.
    _windowObject = Platform::Ref<Platform::SceneObject>(window.Object());
    window.SetRootViewController(screen.controller);
    _screen = std::move(screen.controller);
    (chat ? _chatViewController : _karaokeViewController) = screen.forwarding;
    window.Activate();
}

void Karaoke::CreateKaraokeView() {
    CloseWindow();
    // The room keeps its record's chat mode: room updates send it back to the server.
    OpenWindow(0, 0);
}

void Karaoke::ChangeChatMode(int status, int bgindex) {
    // Decided now, before the task runs. The first opening finds no window and goes ahead without
    // a pause; a change from an open screen closes it and waits 0.5 seconds.
    const bool wait = _windowObject.Get() != nullptr;
    _lifetime.Start(
        [this, status, bgindex, wait]() -> Platform::Task<> { co_await ReplaceWindow(status, bgindex, wait); });
}

Platform::Task<> Karaoke::ReplaceWindow(int status, int bgindex, bool wait) {
    try {
        if (wait) {
            CloseWindow();
            co_await Platform::Delay(ReopenDelaySeconds);
        }
        OpenWindow(status, bgindex);
        // Stored after OpenWindow returns, so a maker that throws leaves the previous chat mode in
        // force.
        SetCurrentChatMode(status);
        if (auto* window = KaraokeWindow()) {
            window->SetSortingOrder(1);
        }
    } catch (...) {
        Log::Error("The room screen could not be opened: {}", MessageOf(std::current_exception()));
    }
}

void Karaoke::SwitchKaraokeScene(int roomId) {
    RoomSwitch::Switch(roomId);
}

void Karaoke::UpdateRoomSetting(const JoinRoomResponse& data) {
    BuildConfigManager::Instance().SetRoomSetting(
        RoomSettingConversion::FromJoinAnswer(data, RoomSettingConversion::JoinRule::Room));
}

void Karaoke::ShowComboGiftButton(std::optional<ComboGiftOffer> offer, bool isshow) {
    if (auto screen = _karaokeViewController.lock()) {
        screen->ShowComboGift(offer, isshow);
    }
    if (auto screen = _chatViewController.lock()) {
        screen->ShowComboGift(offer, isshow);
    }
}

// The job is reduced to an offer here, so the screens need not hold the whole job. A null job
// gives an empty offer, and the screens are still told `isshow`.
void Karaoke::ShowComboGiftButton(std::shared_ptr<SendGiftData> sendGiftData, bool isshow) {
    std::optional<ComboGiftOffer> offer;
    if (sendGiftData) {
        offer = ComboGiftOffer::From(*sendGiftData);
    }
    ShowComboGiftButton(std::move(offer), isshow);
}

void Karaoke::ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                            std::function<void(LivebroadcastBubbleView&)> completed) {
    // The arguments are moved only on the path that returns, so they are still intact for the
    // bubble built below.
    if (auto screen = OpenMainScreen()) {
        screen->ShowImageGift(std::move(sendGiftData), std::move(imgname), std::move(completed));
        return;
    }
    // The queue moves on only through `completed`, so a room without a screen ends the job now.
    LivebroadcastBubbleView bubble(std::move(sendGiftData), std::move(imgname), false);
    if (completed) {
        // The bubble is a local object that ends with this function, so `completed` must not keep
        // the reference.
        completed(bubble);
    }
}

void Karaoke::RemoveImageGift(LivebroadcastBubbleView& view) {
    if (auto screen = _karaokeViewController.lock()) {
        screen->RemoveImageGiftView(view);
    }
    if (auto screen = _chatViewController.lock()) {
        screen->RemoveImageGiftView(view);
    }
}

std::vector<std::shared_ptr<LivebroadcastBubbleView>> Karaoke::GetImageGiftViewList() {
    if (auto screen = OpenMainScreen()) {
        return screen->GetImageGiftViews();
    }
    return {};
}

void Karaoke::OpenSendMessage(std::string userInfo) {
    if (auto screen = _karaokeViewController.lock()) {
        screen->ShowKeyBoard(userInfo);
    }
    if (auto screen = _chatViewController.lock()) {
        screen->ShowKeyBoard(userInfo);
    }
}

// Null until Load has created the player object, and for good if that failed. GetCar3D and
// GetRoomObject3D follow the same rule for their own objects, so each use needs a null test.
Room3D* Karaoke::GetRoom3D() {
    auto* object = _playerObject.Get();
    return object != nullptr ? object->GetBehaviour<Room3D>() : nullptr;
}

Car3D* Karaoke::GetCar3D() {
    auto* object = _rcObject.Get();
    return object != nullptr ? object->GetBehaviour<Car3D>() : nullptr;
}

RoomObject3D* Karaoke::GetRoomObject3D() {
    auto* object = _roomObject.Get();
    return object != nullptr ? object->GetBehaviour<RoomObject3D>() : nullptr;
}

// A missing setting and a setting without a type both read as 0.
int Karaoke::RoomType() const {
    const auto& setting = BuildConfigManager::Instance().GetRoomSetting();
    return setting ? setting->room_type.value_or(0) : 0;
}

// Mode 0 shows the "stagedown" child; other modes hide it and put the scenery in its game mode.
void Karaoke::OnGameModeChanged(int gameMode) {
    if (auto* scenery = GetRoomObject3D()) {
        scenery->ChangeRoomMode(gameMode != 0);
    }
    if (auto* object = _playerObject.Get()) {
        if (auto* stagedown = object->FindChild("stagedown")) {
            stagedown->SetActive(gameMode == 0);
        }
    }
    // Seats are pushed again after the mode change because OnUserSeatChanged skips the scenery in
    // mode 0. Someone who sat down before the game began would otherwise not be shown.
    if (auto* scenery = GetRoomObject3D()) {
        for (const auto& [key, seat] : UserSeats()) {
            scenery->ShowSeatUser(key, seat);
        }
    }
}

void Karaoke::OnUserSeatChanged(int key, const std::shared_ptr<ChatSeat>& seat) {
    auto* scenery = GetRoomObject3D();
    if (CurrGameMode() == 0 || scenery == nullptr) {
        return;
    }
    // A null seat is passed on too. Only a seat whose state is None also has its game state reset.
    scenery->ShowSeatUser(key, seat);
    if (seat && seat->State == ChatState::None) {
        scenery->ResetSeatState(key);
    }
}

// The scenery knows seats by key, so the user is first looked up in the seat table. The search
// stops at the first match even without a scenery; the toast appears only when the user has no
// seat.
void Karaoke::GameModeOperateState(int mode, int userId, int operate) {
    for (const auto& [key, seat] : UserSeats()) {
        if (seat && seat->ChattingUser && seat->ChattingUser->Id == userId) {
            if (auto* scenery = GetRoomObject3D()) {
                scenery->UpdateSeatState(mode, key, operate);
            }
            return;
        }
    }
    ShortToast(fmt::format("没找到位置 Index={}", 0));
}

void Karaoke::DrawLotsOperate(std::function<void(int)> callback) {
    _seatIndexList.clear();
    for (const auto& [key, seat] : UserSeats()) {
        if (seat && seat->ChattingUser) {
            _seatIndexList.push_back(key);
        }
    }
    if (_seatIndexList.empty()) {
        ShortToast("贵宾座位为空!");
        return;
    }
    // The draw is over positions in the list, not over seat keys, since occupied seats can have
    // gaps. With seats 2, 5 and 7 taken, position 1 gives seat 5.
    const int key =
        _seatIndexList[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(_seatIndexList.size())))];
    if (callback) {
        // The caller learns the chosen seat before the effect starts, and learns it even when
        // there is no scenery to show the effect.
        callback(key);
    }
    ShowDrawlotsEffect(key);
}

void Karaoke::ShowDrawlotsEffect(int operate) {
    auto* scenery = GetRoomObject3D();
    if (auto* draw = scenery != nullptr ? scenery->GetDrawlotsController() : nullptr) {
        draw->StartDrawLots(operate);
    }
}

void Karaoke::ResetSeatState() {
    if (auto* scenery = GetRoomObject3D()) {
        scenery->ResetSeatState();
        if (auto* draw = scenery->GetDrawlotsController()) {
            draw->ResetPrepare();
        }
    }
}

bool Karaoke::IsDrawingLots() const {
    // The lookup is not const because the stage interface declares it so; nothing is changed
    // through the cast.
    auto* scenery = const_cast<Karaoke*>(this)->GetRoomObject3D();
    auto* draw = scenery != nullptr ? scenery->GetDrawlotsController() : nullptr;
    return draw != nullptr && draw->IsOnClickPlaying();
}

// Refuses with a toast and false while a draw is playing, so a running effect is not cut off.
// Otherwise it returns true, even without a scenery, and clears the song-sing flag.
bool Karaoke::ResetDrawLots() {
    if (IsDrawingLots()) {
        ShortToast("抽签中");
        return false;
    }
    auto* scenery = GetRoomObject3D();
    if (auto* draw = scenery != nullptr ? scenery->GetDrawlotsController() : nullptr) {
        draw->ResetPrepare();
    }
    SetIsSongSing(false);
    return true;
}

// In mode 0 the call is ignored, as seat changes are. Otherwise the user id is turned into a seat
// key, and a user without a seat is skipped silently.
void Karaoke::ChangeClothes(int userId, Character3DData clothesdata) {
    if (CurrGameMode() == 0) {
        return;
    }
    for (const auto& [key, seat] : UserSeats()) {
        if (seat && seat->ChattingUser && seat->ChattingUser->Id == userId) {
            if (auto* scenery = GetRoomObject3D()) {
                scenery->ChangeClothes(key, clothesdata);
            }
            return;
        }
    }
}

void Karaoke::PlayVideo(std::string url, double startTime) {
    if (auto* scenery = GetRoomObject3D()) {
        scenery->PlayVideo(url, startTime);
        // The side screens change only when there is a scenery to play the video, and
        // StopPlayVideo puts the card back under the same condition.
        _sideScreens.ShowVideo();
    }
}

void Karaoke::Seek(double startTime) {
    if (auto* scenery = GetRoomObject3D()) {
        scenery->Seek(startTime);
    }
}

void Karaoke::StopPlayVideo() {
    if (auto* scenery = GetRoomObject3D()) {
        scenery->StopPlayVideo();
        _sideScreens.ShowCard();
    }
}

void Karaoke::SetLoop(bool loop) {
    if (auto* scenery = GetRoomObject3D()) {
        scenery->SetLoop(loop);
    }
}

Platform::Camera* Karaoke::GetImageFrameSvgaCamera() {
    auto* scenery = GetRoomObject3D();
    return scenery != nullptr ? scenery->ImageFrameSvgaCamera() : nullptr;
}

std::shared_ptr<Platform::RenderTexture> Karaoke::GetSvgaRenderTexture() {
    auto* scenery = GetRoomObject3D();
    return scenery != nullptr ? scenery->SvgaRenderTexture() : nullptr;
}

void Karaoke::GetScreenShot(std::function<void(std::vector<std::uint8_t>)> action) {
    if (auto* scenery = GetRoomObject3D()) {
        // Without a scenery the action still runs, with an empty list, so a caller waiting for the
        // picture is not left hanging.
        scenery->GetScreenShot(std::move(action));
    } else if (action) {
        action({});
    }
}

void Karaoke::ShowSceneObject() {
    std::optional<GetCpuCapabilityResult> capability;
    try {
        capability = NativeUtils::GetCpuCapability();
    } catch (...) {
        // Without the host's answer neither the figures nor the seat players are touched.
        return;
    }
    Log::Info("cpu性能:{}", capability->type);
    if (auto* scenery = GetRoomObject3D()) {
        scenery->ShowNpc(capability->type == 1 ? 6 : 4);
    }
    if (auto* stage = GetRoom3D()) {
        stage->ShowSeatPlayer(capability->type);
    }
}

// Grades 3 to 20 share a name in pairs, and other grades take the default. Sex 1 with grade 10
// gives "qingchengrelian_1", and with grade 2 or 21 "default_1".
std::string Karaoke::GetSvgaImageFrameName(int sex, int grade) {
    const char* format = "default_{0}";
    switch (grade) {
        case 3:
        case 4:
            format = "tianzaiyiqi_{0}";
            break;
        case 5:
        case 6:
            format = "wanmei_{0}";
            break;
        case 7:
        case 8:
            format = "meiguizhiyue_{0}";
            break;
        case 9:
        case 10:
            format = "qingchengrelian_{0}";
            break;
        case 11:
        case 12:
            format = "xinyousuoshu_{0}";
            break;
        case 13:
        case 14:
            format = "fanhuasijin_{0}";
            break;
        case 15:
        case 16:
            format = "yiwangqinsheng_{0}";
            break;
        case 17:
        case 18:
            format = "shijilianren_{0}";
            break;
        case 19:
        case 20:
            format = "liangqingxiangyue_{0}";
            break;
        default:
            break;
    }
    // The format is chosen at run time, so fmt::runtime is needed in place of the compile-time
    // format check.
    return fmt::format(fmt::runtime(format), sex);
}

void Karaoke::PlaySvga(bool isreceiver, std::string svgaAssetName, std::function<void()> completed) {
    _effects.Play(isreceiver, svgaAssetName, std::move(completed));
}

void Karaoke::PlaySvgaImage(std::string svgaAssetName, std::function<void()> completed) {
    _effects.PlayUnshown(svgaAssetName, std::move(completed));
}

void Karaoke::PlayRcVideo(std::string url, std::string name, bool isRcShow, std::function<void()> completed) {
    auto* scenery = GetRoomObject3D();
    // The caller waits for `completed`, so without a scenery it runs at once instead of never.
    if (scenery == nullptr) {
        if (completed) {
            completed();
        }
        return;
    }
    // The video's callbacks may arrive after the scene has gone, so they hold it weakly.
    // `completed` is outside that test and runs either way. Only the 3D main screen is told to
    // show and hide the video, while EnterCompleteAct is called in chat mode too.
    std::weak_ptr<Karaoke> weak = _self;
    scenery->PlayRcVideo(
        url,
        [weak, name, isRcShow] {
            if (auto scene = weak.lock()) {
                if (auto screen = scene->_karaokeViewController.lock()) {
                    screen->ShowRcVideo(true, name, isRcShow);
                }
                scene->EnterCompleteAct.Call(4);
            }
        },
        [weak, completed = std::move(completed)] {
            if (auto scene = weak.lock()) {
                if (auto screen = scene->_karaokeViewController.lock()) {
                    screen->ShowRcVideo(false, "", false);
                }
                scene->EnterCompleteAct.Call(1);
            }
            if (completed) {
                completed();
            }
        });
}

// The callback takes a scene object, and without a stage there is none to give, so it is then not
// called.
void Karaoke::PlayCAnim(int giftid, int state, std::function<void(Platform::SceneObject&)> callback) {
    if (auto* stage = GetRoom3D()) {
        stage->PlayCAnim(giftid, state, std::move(callback));
    }
}

void Karaoke::PlayClothesAnim(int state, std::string sex) {
    if (auto* stage = GetRoom3D()) {
        stage->PlayClothesAnim(state, sex);
    }
}

// The item is reached through the stage's camera, so both the stage and its camera must exist;
// otherwise the request is dropped. Avatars come here too, through KaraokeAvatarRoom.
void Karaoke::ShowFurniture(std::string childname) {
    auto* stage = GetRoom3D();
    if (auto* camera = stage != nullptr ? stage->StageCamera() : nullptr) {
        camera->ShowFurnitureItem(childname, true);
    }
}

Platform::AudioSourceComponent* Karaoke::CreateAudioSource(std::string location) {
    return RoomSceneEffects::CreateAudioSource(Object(), location);
}

}  // namespace Ulvane

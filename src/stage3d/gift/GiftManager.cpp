/*
 * Plays received gifts one after another and applies outfit changes. A gift message becomes a job,
 * which either raises the count on a bubble already showing or enters `_giftQueue`; Step starts
 * the head, and OnAnimationCompleted removes it and posts the next step. While the account's own
 * outfit change is pending, Step starts nothing, so every path that ends such a change has to go
 * through EndOwnChange. Delayed work and callbacks are tied to `_lifetime`.
 */
#include "stage3d/gift/GiftManager.h"

#include "foundation/AccountManager.h"
#include "foundation/Model.h"
#include "foundation/NetworkManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "room/api/ChangeClothesRequest.h"
#include "room/core/Gift3DInfo.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RoomScene.h"
#include "room/core/SongManager.h"
#include "stage3d/IStageScene.h"
#include "stage3d/overlay/LivebroadcastBubbleView.h"
#include "stage3d/stage/CharacterManager.h"
#include "stage3d/stage/IPlayerSlot.h"
#include "stage3d/stage/Room3D.h"

#include <algorithm>
#include <chrono>

namespace Ulvane {

using namespace Platform;

namespace {

constexpr int LiveRoom = 4;
constexpr int PrivateRoom = 3;

// A range test, which relies on the type constants lying together with Svga lowest and Clothes
// highest; InsertGift passes -1 for a job without catalogue data.
bool IsKnownType(int type) {
    return type >= Gift3DInfo::AnimationTypeSvga && type <= Gift3DInfo::AnimationTypeClothes;
}

}  // namespace

GiftManager::GiftManager(RoomInfoManager& roomMgr, CharacterManager& characterManager, SongManager& songManager,
                         ImManager& imManager, std::weak_ptr<RoomScene> scene)
    : _roomInfoManager(roomMgr),
      _characterManager(characterManager),
      _songManager(songManager),
      _imManager(imManager),
      _scene(std::move(scene)),
      _scenes(roomMgr.RoomType() == LiveRoom) {
    // Step does nothing while this flag is set, so one left over from before would hold the new
    // queue.
    AccountManager::Instance().SetIsMySelfChangeClothes(false);
    auto& router = _imManager.CommandManager();
    const auto onGift = [this](GiftSendCmdData data) { OnReceiveGiftCmdData(std::move(data)); };
    // Gift and outfit gift messages carry the same data and share one handler, so both take the
    // same path into the queue.
    router.RegisterServerCommand(IMServerCommand::GiftSend,
                                 std::make_shared<IMServerCommandActionOf<GiftSendCmdData>>(_lifetime, onGift));
    router.RegisterServerCommand(IMServerCommand::OutfitUpdate,
                                 std::make_shared<IMServerCommandActionOf<GiftSendCmdData>>(_lifetime, onGift));
    router.RegisterServerCommand(
        IMServerCommand::OutfitChange,
        std::make_shared<IMServerCommandActionOf<ClothesChangeCmdData>>(
            _lifetime, [this](ClothesChangeCmdData data) { OnSuitChangeCmdData(std::move(data)); }));
}

GiftManager::~GiftManager() = default;

// Read from the room info at each call, unlike `_scenes`, which is given its kind once at
// construction.
bool GiftManager::IsLive() const {
    return _roomInfoManager.RoomType() == LiveRoom;
}

// May be null; callers check it and then skip the effect or complete at once.
IStageScene* GiftManager::Stage() const {
    return IsLive() ? IStageScene::Live() : IStageScene::Karaoke();
}

std::shared_ptr<RoomScene> GiftManager::Scene() const {
    return _scene.lock();
}

std::optional<int> GiftManager::OwnId() const {
    const auto account = AccountManager::Instance().GetAccount();
    return account ? std::optional(account->Id) : std::nullopt;
}

void GiftManager::TellEnterComplete(int value) const {
    if (const auto scene = Scene()) {
        scene->EnterCompleteAct.Call(value);
    }
}

void GiftManager::TellShowScene(int value) const {
    if (const auto scene = Scene()) {
        scene->ShowSceneAct.Call(value);
    }
}

void GiftManager::OnReceiveGiftCmdData(GiftSendCmdData data) {
    Log::Info("收到礼物 {}", ToJsonString(data));
    // The history is kept apart from playback: a gift to the signed-in user is listed even if it
    // is not in the catalogue or arrives in the quiet time.
    if (const auto own = OwnId(); own && *own == data.receiver.id) {
        const auto info = Gift3DInfo::Instance()->GetGift3DData(SendGiftData::DefinitionId(data));
        auto name = info ? info->name : data.gift ? data.gift->name : std::string();
        GiftHistory.push_back(
            GiftHistoryItem{.GiftData = data, .GiftTime = std::chrono::system_clock::now(), .name = std::move(name)});
    }
    // ClearGiftList stamps `_enterForegroundTime`, so gifts that come within
    // `ForegroundQuietSeconds` after it are not played.
    if (Clock::Current().Now() - _enterForegroundTime > ForegroundQuietSeconds) {
        _lifetime.Start([this, data = std::move(data)]() -> Task<> {
            co_await NextFrame();
            AddLivebroadcastGift(data);
        });
    }
}

// A repeat of the same gift from the same sender to the same receiver, while its bubble shows,
// only raises that bubble's number; the job made here is then dropped and never queued.
void GiftManager::AddLivebroadcastGift(GiftSendCmdData data) {
    auto job = std::make_shared<SendGiftData>(std::move(data));
    if (!job->GiftInfo) {
        Log::Warning("Gift {} is not in the catalogue; skipped", SendGiftData::DefinitionId(job->GiftSendInfo));
        return;
    }
    const auto& info = job->GiftSendInfo;
    if (auto* stage = Stage()) {
        for (const auto& bubble : stage->GetImageGiftViewList()) {
            if (bubble && !bubble->IsHiding() &&
                bubble->IsMyselfSendGift(info.sender.id, job->GiftInfo->id, info.receiver.id)) {
                bubble->ShowCombonumber(_lifetime.Bind([this](LivebroadcastBubbleView& view) {
                    // Only an image job ends with its bubble; the others end with their own effect.
                    const auto shown = view.SenderData;
                    if (auto* current = Stage()) {
                        current->RemoveImageGift(view);
                    }
                    // For an image job this callback stands in for its normal end. An Svga, Unity
                    // or clothes job may still be running when its bubble goes, so ending it here
                    // would start the next gift too early.
                    if (shown && shown->GiftInfo && shown->GiftInfo->animation_type == Gift3DInfo::AnimationTypeImage) {
                        OnAnimationCompleted(shown);
                    } else {
                        DoNextLivebroadcastGiftAction();
                    }
                }));
                return;
            }
        }
    }
    Log::Info("添加礼物 {} 礼物列表:{}", job->GiftInfo->id, _playingGiftQueue.size());
    InsertGift(job);
    // With other jobs under way no step is needed, since their completion posts one. The extra
    // call for an image is harmless: Step returns while the head is Playing.
    if (_playingGiftQueue.empty() ||
        (_playingGiftQueue.size() == 1 && job->GiftInfo->animation_type == Gift3DInfo::AnimationTypeImage)) {
        DoNextLivebroadcastGiftAction();
    }
}

// Larger effects go ahead of waiting images but behind larger effects already waiting. With Svga,
// Unity, Image, Image queued, a clothes job goes in at index 2, before the first image.
void GiftManager::InsertGift(const Job& sendgift) {
    const int type = sendgift->GiftInfo ? sendgift->GiftInfo->animation_type : -1;
    if (type == Gift3DInfo::AnimationTypeSvga || type == Gift3DInfo::AnimationTypeUnity ||
        type == Gift3DInfo::AnimationTypeClothes) {
        // The search starts at 1 because the head may already be playing and must stay in front;
        // Step looks only at the head.
        for (std::size_t index = 1; index < _giftQueue.size(); ++index) {
            const auto& waiting = _giftQueue[index]->GiftInfo;
            const int other = waiting ? waiting->animation_type : -1;
            if (other == Gift3DInfo::AnimationTypeImage || !IsKnownType(other)) {
                _giftQueue.insert(_giftQueue.begin() + static_cast<std::ptrdiff_t>(index), sendgift);
                return;
            }
        }
    }
    // Compared by pointer, so two equal gifts are two jobs, while the same job is not appended
    // twice.
    if (std::find(_giftQueue.begin(), _giftQueue.end(), sendgift) == _giftQueue.end()) {
        _giftQueue.push_back(sendgift);
    }
}

// Waits a frame, so a completion that runs inside Start does not start the next job within it.
// Posting more than once is harmless, as the later step finds the head Playing.
void GiftManager::DoNextLivebroadcastGiftAction() {
    _lifetime.Start([this]() -> Task<> {
        co_await NextFrame();
        Step();
    });
}

// Starts at most one job. The loop goes on only past jobs that cannot be played, so one bad gift
// does not block those behind it.
void GiftManager::Step() {
    for (;;) {
        if (AccountManager::Instance().IsMySelfChangeClothes() || _giftQueue.empty()) {
            return;
        }
        // A copy of the shared pointer, which keeps the job alive for the code below after Remove
        // has erased it from both lists.
        const auto head = _giftQueue.front();
        if (head->State == GiftActionState::Playing) {
            return;
        }
        head->CurrentTime = static_cast<float>(Clock::Current().Now());
        head->State = GiftActionState::Playing;
        if (std::find(_playingGiftQueue.begin(), _playingGiftQueue.end(), head) == _playingGiftQueue.end()) {
            _playingGiftQueue.push_back(head);
        }
        if (!head->GiftInfo || !IsKnownType(head->GiftInfo->animation_type)) {
            Log::Warning("Gift {} has no effect to play; skipped", SendGiftData::DefinitionId(head->GiftSendInfo));
            Remove(head);
            continue;
        }
        try {
            Start(head);
            return;
        } catch (const std::exception& error) {
            // Without this removal the head would stay Playing with nothing left to complete it,
            // and each later step would return at once.
            Log::Warning("Gift {} could not start: {}", head->GiftInfo->id, error.what());
            Remove(head);
        }
    }
}

void GiftManager::Start(const Job& head) {
    // Copied by value, so the effect calls below do not depend on the job's own catalogue entry.
    const auto info = *head->GiftInfo;
    const std::function<void()> done = _lifetime.Bind([this, head] { OnAnimationCompleted(head); });
    switch (info.animation_type) {
        case Gift3DInfo::AnimationTypeSvga:
            PlaySvgaAnimation(head, info, done);
            // The bubble goes along with the main effect and gets no completion; only the Svga's
            // end finishes the job.
            PlayImageAnimation(head, info, nullptr);
            break;
        case Gift3DInfo::AnimationTypeUnity: {
            // Read once and captured, so the closing 3 and 1 are sent exactly when the opening 0
            // and 2 were, even if the room type reads differently by then.
            const bool live = IsLive();
            if (!live) {
                TellShowScene(0);
                TellEnterComplete(2);
            }
            PlayUnityAnimation(head, [this, live, done] {
                if (!live) {
                    TellEnterComplete(3);
                    TellShowScene(1);
                }
                done();
            });
            PlayImageAnimation(head, info, nullptr);
            break;
        }
        case Gift3DInfo::AnimationTypeImage:
            PlayImageAnimation(head, info, done);
            break;
        // Step has already dropped unknown types, so only clothes jobs come here.
        default: {
            const auto& message = head->GiftSendInfo;
            if (IsLive() || !message.receiver.character || !message.outfit) {
                // No stage to show it on, or nothing to show: the bubble alone.
                PlayImageAnimation(head, info, nullptr);
                done();
                break;
            }
            auto outfit = *message.receiver.character;
            // The receiver's whole look is kept and only the suit is replaced by the gift's model.
            outfit.suit = message.outfit->model;
            // Only the enter messages are sent here; PlayClothesAnimation sends the scene's 0 and
            // 1 itself.
            TellEnterComplete(2);
            PlayClothesAnimation(std::move(outfit), [this, done] {
                TellEnterComplete(3);
                done();
            });
            PlayImageAnimation(head, info, nullptr);
            break;
        }
    }
}

// Erases by pointer from both lists; a job that is in neither is no error.
void GiftManager::Remove(const Job& job) {
    std::erase(_giftQueue, job);
    std::erase(_playingGiftQueue, job);
}

// The state check lets a job end once, though both its effect and a bubble callback may report it.
// `JobCompleted` is copied before the call, so the listener may replace it while it runs.
void GiftManager::OnAnimationCompleted(const Job& sendGiftData) {
    if (sendGiftData->State == GiftActionState::Completed) {
        return;
    }
    sendGiftData->State = GiftActionState::Completed;
    Remove(sendGiftData);
    if (const auto completed = JobCompleted) {
        completed(sendGiftData);
    }
    DoNextLivebroadcastGiftAction();
}

// Effects already started are not stopped here. When one ends later, its job is no longer listed,
// so Remove changes nothing, but the listener is still told and a step is posted.
void GiftManager::ClearGiftList() {
    _giftQueue.clear();
    _playingGiftQueue.clear();
    _enterForegroundTime = Clock::Current().Now();
}

void GiftManager::PlaySvgaAnimation(const Job& /*sendGiftData*/, const Gift3DData& giftInfo,
                                    std::function<void()> completed) {
    auto* stage = Stage();
    // With no file or no stage there is nothing whose end could be awaited, so the job completes
    // at once and the queue moves on.
    if (!giftInfo.SvgaAnimationConfig || giftInfo.SvgaAnimationConfig->file.empty() || stage == nullptr) {
        completed();
        return;
    }
    const auto own = OwnId();
    const auto& song = _songManager.CurrentSong();
    const std::optional<int> singer = song ? std::optional(song->user.id) : std::nullopt;
    const std::optional<int> partner = song && song->chrous_user ? std::optional(song->chrous_user->id) : std::nullopt;
    const bool isreceiver = own == singer || own == partner;
    stage->PlaySvga(isreceiver, giftInfo.SvgaAnimationConfig->file, std::move(completed));
}

// The job stays Playing through the extra delay, so the next gift starts only after the prop has
// been handed over.
void GiftManager::PlayUnityAnimation(const Job& sendGiftData, std::function<void()> completed) {
    _scenes.TriggerGiftAction(sendGiftData, _lifetime.Bind([this, sendGiftData, completed] {
        _lifetime.Start([this, sendGiftData, completed]() -> Task<> {
            co_await Delay(SingerPropDelaySeconds);
            PutPropInSingersHand(sendGiftData);
            completed();
        });
    }));
}

// Each condition that fails leaves the singer as is. The prop belongs to the gift named by
// `selected_id`, not to the gift sent, and 0 counts as no selection. The song is read now, after
// the animation, so the prop goes by the song of this moment.
void GiftManager::PutPropInSingersHand(const Job& sendGiftData) {
    const auto& gift = sendGiftData->GiftSendInfo.gift;
    if (IsLive() || !_songManager.CurrentSong() || !gift || gift->selected_id == 0) {
        return;
    }
    const auto selected = Gift3DInfo::Instance()->GetGift3DData(gift->selected_id);
    if (!selected || !selected->UnityAnimationConfig || !selected->UnityAnimationConfig->prop) {
        return;
    }
    const auto type = sendGiftData->GetStageCharacterType(_songManager);
    auto* stage = Stage();
    auto* room = stage != nullptr ? stage->GetRoom3D() : nullptr;
    if (!type || room == nullptr) {
        return;
    }
    if (const auto position = room->GetStageCharacter(*type)) {
        if (auto* singer = position->SingerSlot()) {
            singer->SetGiftModel(*selected->UnityAnimationConfig->prop,
                                 selected->UnityAnimationConfig->gift_model_blend);
        }
    }
}

// `completed` may be empty, when the bubble only goes along with another effect, so it is tested
// before each call.
void GiftManager::PlayImageAnimation(const Job& sendGiftData, const Gift3DData& giftInfo,
                                     std::function<void()> completed) {
    auto* stage = Stage();
    if (stage == nullptr) {
        if (completed) {
            completed();
        }
        return;
    }
    const auto& config = giftInfo.ImageAnimationConfig;
    // The configured image wins; without a config, or with an empty file name, the catalogue icon
    // is shown.
    const auto imageName = config && !config->file.empty() ? config->file : giftInfo.icon;
    if (const auto own = OwnId(); own && *own == sendGiftData->GiftSendInfo.sender.id) {
        stage->ShowComboGiftButton(sendGiftData, true);
    }
    stage->ShowImageGift(sendGiftData, imageName, [completed](LivebroadcastBubbleView&) {
        if (completed) {
            completed();
        }
    });
}

void GiftManager::PlayClothesAnimation(Character3DData data, std::function<void()> completed) {
    // Each 0 is matched by a 1 on both the failed and the timed path, sent after the show is
    // closed and before `completed`, so what follows finds the scene back.
    TellShowScene(0);
    _scenes.TriggerClothesAction(std::move(data), _lifetime.Bind([this, completed](bool loaded) {
        if (!loaded) {
            Log::Warning("The outfit show could not be staged");
            _scenes.CloseClothesShow();
            TellShowScene(1);
            completed();
            return;
        }
        _lifetime.Start([this, completed]() -> Task<> {
            co_await Delay(ClothesShowSeconds);
            _scenes.CloseClothesShow();
            TellShowScene(1);
            completed();
        });
    }));
}

void GiftManager::OnSuitChangeCmdData(ClothesChangeCmdData data) {
    Log::Info("收到换装: {}", ToJsonString(data));
    _lifetime.Start([this, data = std::move(data)]() -> Task<> {
        co_await Delay(OutfitChangeDelaySeconds);
        const auto own = OwnId();
        const bool isOwn = own && *own == data.user.id;
        // Read after the delay, so it reflects the flag at the moment the change is applied.
        // Another user's change is never pending and leaves the queue alone.
        const bool pending = isOwn && AccountManager::Instance().IsMySelfChangeClothes();
        if (!data.user.character || !data.outfit) {
            Log::Warning("An outfit change for user {} carries no outfit; skipped", data.user.id);
            if (pending) {
                // The message is skipped but the wait must still end, or Step would go on
                // returning for good.
                EndOwnChange();
            }
            co_return;
        }
        auto outfit = *data.user.character;
        outfit.suit = data.outfit->model;
        const int userId = data.user.id;
        if (!pending) {
            ChangeUserClothes(userId, outfit);
        } else if (IsLive()) {
            ChangeUserClothes(userId, outfit);
            EndOwnChange();
        } else {
            // In a room that is not live, the show comes first and the avatar changes after it;
            // the flag stays set throughout, so no queued gift starts during the show.
            TellEnterComplete(2);
            PlayClothesAnimation(outfit, [this, userId, outfit] {
                TellEnterComplete(3);
                ChangeUserClothes(userId, outfit);
                EndOwnChange();
            });
        }
    });
}

// Clearing the flag does not restart the queue by itself: steps that ran meanwhile returned
// without posting another, so one is posted here.
void GiftManager::EndOwnChange() {
    AccountManager::Instance().SetIsMySelfChangeClothes(false);
    DoNextLivebroadcastGiftAction();
}

// A private room is handled by the character manager alone. Elsewhere the new look goes to three
// places: the stored own data if it is the signed-in user, the singer on stage, and the room
// scene; a missing stage or scene is passed over.
void GiftManager::ChangeUserClothes(int UserId, const Character3DData& character) {
    if (_roomInfoManager.RoomType() == PrivateRoom) {
        _characterManager.PrivateRoomChangeClothes(UserId, character);
        return;
    }
    if (const auto own = OwnId(); own && *own == UserId) {
        AccountManager::Instance().SetMySelf3DData(character);
    }
    if (auto* stage = Stage()) {
        if (auto* room = stage->GetRoom3D()) {
            room->SingerChangeClothes(UserId, character);
        }
    }
    if (const auto scene = Scene()) {
        scene->ChangeClothes(UserId, character);
    }
}

// Only a failure ends the pending change here. After a success the flag stays set until the user's
// own outfit change message reaches OnSuitChangeCmdData. The room id is taken at the call, before
// the request waits.
void GiftManager::SendChangeClothes(int giftId) {
    _lifetime.Start([this, giftId, roomId = _roomInfoManager.RoomId()]() -> Task<> {
        const auto answer =
            co_await NetworkManager::Instance().SendAsync<EmptyModel>(ChangeClothesRequest(roomId, giftId));
        if (!answer.IsSuccess() && AccountManager::Instance().IsMySelfChangeClothes()) {
            Log::Warning("Putting on outfit {} failed; the gift queue goes on", giftId);
            EndOwnChange();
        }
    });
}

}  // namespace Ulvane

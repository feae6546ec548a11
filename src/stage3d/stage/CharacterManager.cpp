/*
 * Keeps the list of users in the room and applies it to the 3D seats and stage. Join and leave
 * commands refresh the list from the server, after which NotifyPrivateRoomUsersChange reloads the
 * seats; a change of singer reloads them too and refills the stage. The list's index is the seat
 * number throughout, so empty seats keep their entries. User actions arrive through the same
 * command router and move the sender's seat. Requests run as coroutines started on the manager's
 * lifetime, and the list may be replaced while one is suspended.
 */
#include "stage3d/stage/CharacterManager.h"

#include "foundation/AccountManager.h"
#include "foundation/Model.h"
#include "foundation/NetworkManager.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/AudioSourceComponent.h"
#include "room/api/GetCharacterDataRequest.h"
#include "room/api/GetVisibleCharactersRequest.h"
#include "room/api/MicrophoneRequest.h"
#include "room/api/PrivateRoomUserListRequest.h"
#include "room/core/Action3DInfo.h"
#include "room/core/Gift3DInfo.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/IMUserCommand.h"
#include "room/core/IMUserCommandActionOf.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/core/UserJoinCmdData.h"
#include "room/core/UserLeaveCmdData.h"
#include "stage3d/IStageScene.h"
#include "stage3d/stage/IPlayerSlot.h"
#include "stage3d/stage/Room3D.h"

#include <cmath>

namespace Ulvane {

using namespace Platform;

namespace {

constexpr int PrivateRoom = 3;

// A user id of 0 marks a free seat. Blanking an entry instead of erasing it keeps the users behind
// it on their own seat numbers.
VisibleUser EmptySeat() {
    return VisibleUser{.userId = 0,
                       .character = std::nullopt,
                       .userName = "",
                       .icon = "",
                       .microphoneState = 0,
                       .avatar_frame_name = std::string()};
}

// A task that runs on its own once started on the main thread; its failure is logged.
Task<> Logged(Task<> task, const char* what) {
    // The await must stay inside the try: a coroutine's exception surfaces where it is awaited,
    // not where the task was created.
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        Log::Warning("{}: {}", what, error.what());
    }
}

}  // namespace

CharacterManager::CharacterManager(RoomInfoManager& roomInfoManager, SongManager& songManager, ImManager& imManager,
                                   bool likeSounds)
    : _roomInfoManager(roomInfoManager), _songManager(songManager), _imManager(imManager) {
    if (likeSounds) {
        const auto& effects = _roomInfoManager.Scene().like_audio_effects;
        if (auto* scene = IStageScene::Karaoke(); scene != nullptr && effects) {
            for (const auto& location : *effects) {
                // Locations for which the scene makes no source are left out, so
                // PlayLikeAudioEffect counts only sources that were created.
                if (auto* source = scene->CreateAudioSource(location)) {
                    _audioSources.emplace_back(source);
                }
            }
        }
    }
    auto& router = _imManager.CommandManager();
    router.RegisterServerCommand(IMServerCommand::UserLeave,
                                 std::make_shared<IMServerCommandActionOf<UserLeaveCmdData>>(
                                     _lifetime, [this](UserLeaveCmdData data) { OnUserLeave(data.id); }));
    router.RegisterServerCommand(IMServerCommand::UserJoin, std::make_shared<IMServerCommandActionOf<UserJoinCmdData>>(
                                                                _lifetime, [this](UserJoinCmdData data) {
                                                                    // The own join is skipped. While no account is
                                                                    // known, OwnId is empty and differs from every id,
                                                                    // so any join then causes a refresh.
                                                                    if (OwnId() != data.id) {
                                                                        OnUserJoin();
                                                                    }
                                                                }));
    router.RegisterUserCommand(IMUserCommand::Action,
                               std::make_shared<IMUserCommandActionOf<IMUserActionData>>(
                                   _lifetime, [this](int sendId, const IMUserProfile& profile, IMUserActionData data) {
                                       OnReceiveUserAction(sendId, profile, data);
                                   }));
}

CharacterManager::~CharacterManager() = default;

// Looked up on each use instead of being stored, as the scene or its room may be absent; callers
// must handle null.
Room3D* CharacterManager::Stage() {
    auto* scene = IStageScene::Karaoke();
    return scene != nullptr ? scene->GetRoom3D() : nullptr;
}

std::optional<int> CharacterManager::OwnId() {
    const auto account = AccountManager::Instance().GetAccount();
    return account ? std::optional<int>(account->Id) : std::nullopt;
}

void CharacterManager::UpdateUserModel(std::optional<Character3DData> data) {
    // The copy has to come before the move, or the manager would keep a moved-from outfit.
    _userModel = data;
    AccountManager::Instance().SetMySelf3DData(std::move(data));
}

Task<> CharacterManager::UpdateCharacterTask() {
    const auto answer = co_await NetworkManager::Instance().SendAsync<CharacterData>(GetCharacterDataRequest());
    UpdateUserModel(answer.Value().Data.model);
}

Task<> CharacterManager::UpdateCharacterIfNeededTask() {
    // Only a stored outfit ends the asking. After a failure _userModel stays empty, and the next
    // join or leave tries again.
    if (_userModel) {
        co_return;
    }
    // Caught here so that OnUserJoin and OnUserLeave go on to refresh the seats even when the own
    // outfit cannot be fetched.
    try {
        co_await UpdateCharacterTask();
    } catch (const std::exception& error) {
        Log::Warning("own outfit: {}", error.what());
    }
}

void CharacterManager::UpdateCharacter() {
    _lifetime.Start(UpdateCharacterIfNeededTask());
}

Task<> CharacterManager::UpdateVisibleCharactersTask(bool isInit) {
    if (_roomInfoManager.RoomType() != PrivateRoom) {
        co_return;
    }
    // The list is requested a second after the call, so seats never change sooner than that
    // through this path.
    co_await Delay(1.0);
    // The request must finish first, because the notification reads the list it stores. If it
    // throws, the notification is skipped and the seats stay as they were.
    co_await PrivateRoomRequest(isInit);
    NotifyPrivateRoomUsersChange();
}

void CharacterManager::UpdateVisibleCharacters(bool isInit) {
    _lifetime.Start(Logged(UpdateVisibleCharactersTask(isInit), "private room users"));
}

Task<> CharacterManager::PrivateRoomRequest(bool isInit) {
    const auto answer = co_await NetworkManager::Instance().SendAsync<GetPrivateRoomUserListResponse>(
        PrivateRoomUserListRequest(_roomInfoManager.RoomId()));
    const auto users = answer.Value().Data.users;
    Log::Info("私包请求用户信息:{}", ToJsonString(answer.Value().Data));
    // Counts occupied seats only: ids 7, 0, 0 give 1.
    int roomUsers = 0;
    for (const auto& user : users) {
        roomUsers += user.user_id != 0 ? 1 : 0;
    }
    for (std::size_t index = 0; index < users.size(); ++index) {
        const auto& user = users[index];
        Log::Info("座位:{} 用户id:{} suit:{} icon:{} ", index, user.user_id,
                  user.character ? ToJsonString(*user.character) : std::string(), user.user_icon.value_or(""));
    }
    // Collected apart and swapped in at once: an overlapping refresh that awaits the microphone
    // request must not leave its entries mixed with this one's.
    std::vector<VisibleUser> collected;
    for (const auto& user : users) {
        int microphone = user.microphone_state.value_or(0);
        // On the initial load an owner who is alone gets the microphone switched on. With owner 7,
        // ids 7, 0, 0 qualify and 7, 9, 0 do not. The local state is set before the request, so
        // the entry shows 1 even when the request fails and is logged.
        if (isInit && user.user_id == _roomInfoManager.OwnerId() && roomUsers == 1) {
            microphone = 1;
            try {
                co_await NetworkManager::Instance().SendAsync<EmptyModel>(
                    MicrophoneRequest(_roomInfoManager.RoomId(), 1));
            } catch (const std::exception& error) {
                Log::Warning("owner's microphone: {}", error.what());
            }
        }
        // Entries with id 0 are added too, which keeps the position in the list equal to the seat
        // number.
        collected.push_back(VisibleUser{.userId = user.user_id,
                                        .character = user.character,
                                        .userName = user.name.value_or(""),
                                        .icon = user.user_icon.value_or(""),
                                        .microphoneState = microphone,
                                        .avatar_frame_name = user.avatar_frame_name});
    }
    _currentVisibleUsers.Items() = std::move(collected);
    // Posted after the swap, so observers receive the complete new list.
    NotificationCenter::Default().Post(std::string(RoomInfoManager::PrivateRoomNotification), _currentVisibleUsers);
}

// Sends the ids now in the list and replaces the list with the answer. Only ids and outfits are
// taken from it, so names, icons and microphone states held before are reset.
Task<> CharacterManager::DefaultRoomRequest() {
    List<int> ids;
    for (const auto& user : _currentVisibleUsers) {
        ids.push_back(user.userId);
    }
    const auto answer = co_await NetworkManager::Instance().SendAsync<GetVisibleCharactersResponse>(
        GetVisibleCharactersRequest(_roomInfoManager.RoomId(), ids));
    std::vector<VisibleUser> collected;
    for (const auto& user : answer.Value().Data.users) {
        collected.push_back(VisibleUser{.userId = user.user_id,
                                        .character = user.character,
                                        .userName = "",
                                        .icon = "",
                                        .microphoneState = 0,
                                        .avatar_frame_name = std::string()});
    }
    _currentVisibleUsers.Items() = std::move(collected);
}

void CharacterManager::NotifyPrivateRoomUsersChange() {
    const auto own = OwnId();
    Log::Info("当前房主Id: {} 自己Id:{} 房主Icon:{}", _roomInfoManager.OwnerId(),
              own ? std::to_string(*own) : std::string(), _roomInfoManager.GetRoomInfo()->owner_icon);
    const auto& song = _songManager.CurrentSong();
    auto* stage = Stage();
    // A snapshot: loading a seat may call back into this manager.
    const auto users = _currentVisibleUsers.Items();
    for (std::size_t index = 0; index < users.size(); ++index) {
        const auto& entry = users[index];
        // An own entry without an outfit keeps the one the gift panel already has.
        if (own && entry.userId == *own && entry.character) {
            AccountManager::Instance().SetMySelf3DData(entry.character);
        }
        auto* seat = stage != nullptr ? stage->GetSeat(static_cast<int>(index)) : nullptr;
        // Reached without a stage or for an entry beyond the last seat. The own outfit has already
        // been passed on above, so it does not depend on having a seat.
        if (seat == nullptr) {
            continue;
        }
        seat->DestroyModel();
        // The singer and the chorus partner get their outfits on stage through SetModel, so their
        // seats are loaded with none. For a song by 7 with partner 9, seats 7 and 9 receive
        // nullopt while user 5 keeps the listed outfit.
        const bool onStage =
            song && (entry.userId == song->user.id || (song->chrous_user && entry.userId == song->chrous_user->id));
        seat->LoadModel(onStage ? std::nullopt : entry.character, nullptr, 0, 0);
    }
}

void CharacterManager::OnUserJoin() {
    // The manager is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, whereas captures live in the temporary lambda, which is gone by the time
    // a suspended task resumes.
    _lifetime.Start(Logged(
        [](CharacterManager* self) -> Task<> {
            co_await self->UpdateCharacterIfNeededTask();
            int seated = 0;
            for (const auto& user : self->_currentVisibleUsers) {
                seated += user.userId != 0 ? 1 : 0;
            }
            // When the known list is already full, the join changes nothing and no request is
            // sent.
            if (seated < MaxSeatedUsers) {
                co_await self->UpdateVisibleCharactersTask(false);
            }
        }(this),
        "user join"));
}

void CharacterManager::OnUserLeave(int userId) {
    _lifetime.Start(Logged(
        [](CharacterManager* self, int id) -> Task<> {
            co_await self->UpdateCharacterIfNeededTask();
            auto& users = self->_currentVisibleUsers.Items();
            for (auto& user : users) {
                if (user.userId == id) {
                    // The entry is blanked before the refresh, so the user is gone from the list
                    // during its delay and also if it fails. In rooms of another type the refresh
                    // returns at once and this is the whole effect.
                    user = EmptySeat();
                    co_await self->UpdateVisibleCharactersTask(false);
                    // The loop must end here: the refresh may have replaced the vector's contents,
                    // which leaves the loop's iterators invalid.
                    co_return;
                }
            }
        }(this, userId),
        "user leave"));
}

// Keeps the list in step with a change of clothes; otherwise the next NotifyPrivateRoomUsersChange
// would load the old outfit again. An unknown id changes nothing.
void CharacterManager::UpdateSuitModel(int userId, const Character3DData& data) {
    for (auto& user : _currentVisibleUsers.Items()) {
        if (user.userId == userId) {
            auto copy = user;
            copy.character = data;
            user = std::move(copy);
        }
    }
}

// Applies the outfit in three places: the user's seat, the stage in case the user is singing, and
// the list for later reloads. The list is updated even when there is no stage.
void CharacterManager::PrivateRoomChangeClothes(int userid, const Character3DData& character) {
    auto* stage = Stage();
    if (stage != nullptr) {
        const auto& users = _currentVisibleUsers.Items();
        for (std::size_t index = 0; index < users.size(); ++index) {
            auto* seat = stage->GetSeat(static_cast<int>(index));
            if (seat != nullptr && users[index].userId == userid) {
                seat->ChangeClothes(IPlayerSlot::Suit, character);
                break;
            }
        }
        stage->SingerChangeClothes(userid, character);
    }
    UpdateSuitModel(userid, character);
}

void CharacterManager::ChangeSinger() {
    if (_roomInfoManager.RoomType() == PrivateRoom) {
        // Reloading the seats gives the previous singer's seat its outfit back and takes it from
        // the new singer's.
        NotifyPrivateRoomUsersChange();
    }
    auto* stage = Stage();
    if (stage == nullptr) {
        return;
    }
    // The stage is cleared before the song is checked, so the end of the last song also removes
    // the old singers and their props.
    stage->ClearGiftModel();
    for (const auto* position :
         {&stage->MiddleStageChacracter, &stage->LeftStageChacracter, &stage->RightStageChacracter}) {
        position->UpdateModel(std::nullopt, 0);
    }
    const auto song = _songManager.CurrentSong();
    if (!song) {
        return;
    }
    std::optional<Character3DData> chorus;
    std::optional<int> chorusId;
    if (song->chrous_user) {
        chorus = song->chrous_user->character;
        chorusId = song->chrous_user->id;
    }
    stage->SetModel(song->user.character, chorus, song->user.id, chorusId);
    // Runs after SetModel because it works on the slot of whoever now stands in that role. A
    // missing or zero gift id, an unknown gift and a gift without a prop all lead to clearing the
    // slot, so no earlier prop stays in hand.
    const auto giveProp = [&](const std::optional<int>& giftId, StageCharacterType type) {
        const auto position = stage->GetStageCharacter(type);
        auto* slot = position ? position->SingerSlot() : nullptr;
        if (slot == nullptr) {
            return;
        }
        std::optional<Gift3DData> gift;
        if (giftId && *giftId != 0) {
            gift = Gift3DInfo::Instance()->GetGift3DData(*giftId);
        }
        if (gift && gift->UnityAnimationConfig && gift->UnityAnimationConfig->prop) {
            slot->SetGiftModel(*gift->UnityAnimationConfig->prop, gift->UnityAnimationConfig->gift_model_blend);
        } else {
            slot->ClearGiftModel();
        }
    };
    giveProp(_songManager.SelectedGiftId(), StageCharacterType::Singer);
    giveProp(_songManager.ChorusSelectedGiftId(), StageCharacterType::Chorus);
}

void CharacterManager::DoUserAction(const std::optional<ActionGroupInfo>& groupInfo) {
    if (!groupInfo) {
        return;
    }
    const auto group = Action3DInfo::Instance()->GetActionGroup(groupInfo->id);
    if (!group || group->actions.empty()) {
        return;
    }
    // The millisecond part of the clock picks the action.
    const auto milliseconds = static_cast<std::size_t>(std::fmod(Clock::Current().Now() * 1000.0, 1000.0));
    // At a time of 1234.567 s the value is about 567, and with four actions 567 % 4 = 3 picks the
    // last. The check for an empty group above keeps the divisor from being zero.
    const auto& action = group->actions[milliseconds % group->actions.size()];
    // Only the command is sent here; the seat itself is moved by TriggerAudienceAction.
    _imManager.SendGroupCommand(IMUserCommand::Action, 0,
                                IMUserActionData{.groupId = group->id, .actionId = action.id});
    if (group->like) {
        PlayLikeAudioEffect();
    }
}

void CharacterManager::OnReceiveUserAction(int userId, const IMUserProfile& user, const IMUserActionData& action) {
    const auto group = Action3DInfo::Instance()->GetActionGroup(action.groupId);
    // A group this client does not know is dropped before both the seat and the sound. For a known
    // one the like sound plays even if the sender has no seat.
    if (!group) {
        return;
    }
    TriggerAudienceAction(userId, user, action);
    if (group->like) {
        PlayLikeAudioEffect();
    }
}

void CharacterManager::TriggerAudienceAction(int userId, const IMUserProfile& /*user*/,
                                             const IMUserActionData& action) {
    const auto& users = _currentVisibleUsers.Items();
    for (std::size_t index = 0; index < users.size(); ++index) {
        if (users[index].userId != userId) {
            continue;
        }
        auto* stage = Stage();
        // The search ends at the sender's first entry whether or not a seat exists for it.
        if (auto* seat = stage != nullptr ? stage->GetSeat(static_cast<int>(index)) : nullptr) {
            seat->SetAction(action.groupId, action.actionId);
        }
        return;
    }
}

void CharacterManager::PlayLikeAudioEffect() {
    if (_roomInfoManager.Mute()) {
        return;
    }
    const auto count = static_cast<int>(_audioSources.size());
    if (count == 0) {
        return;
    }
    // Plays the source after the highest one still playing, so overlapping likes climb through the
    // list. With four sources and 0 and 2 playing, 3 starts although 1 is free; while 3 plays,
    // further likes are silent. When none plays, highest stays -1 and source 0 starts.
    int highest = -1;
    for (int index = 0; index < count; ++index) {
        // A source that no longer exists yields null and counts as not playing.
        if (auto* source = _audioSources[static_cast<std::size_t>(index)].Get();
            source != nullptr && source->IsPlaying()) {
            highest = index;
        }
    }
    if (highest == count - 1) {
        return;
    }
    if (auto* source = _audioSources[static_cast<std::size_t>(highest + 1)].Get()) {
        source->Play();
    }
}

}  // namespace Ulvane

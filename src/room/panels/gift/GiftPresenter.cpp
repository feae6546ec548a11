/*
 * Loads the gift sheet's lists and balances and sends its gifts and outfit requests. Network work
 * runs in a task that awaits the server's answer and posts results to fields such as `GiftList`,
 * `RoomUserList` and `SendSucceed`. One `SelectedIndex` serves both the gift list and the
 * own-outfits list, so loading either sets it back to 0. The user loaders fill `originalUserList`,
 * on which filtering and receiver lookup work. `GetGiftClothesDetail` comes before
 * `SendGiftClothes`, since it hands out the gift id that belongs to the outfits.
 */
#include "room/panels/gift/GiftPresenter.h"

#include "foundation/AccountManager.h"
#include "foundation/AssetsPackageInfo.h"
#include "foundation/BaseException.h"
#include "foundation/EventReport.h"
#include "platform/base/Log.h"
#include "room/api/ChangeClothesRequest.h"
#include "room/api/GetUserDiamondAmountRequest.h"
#include "room/api/GetUserFlowerAmountRequest.h"
#include "room/api/GiftClothesRequest.h"
#include "room/api/LiveRoomUserChatListRequest.h"
#include "room/api/LiveSendGiftRequest.h"
#include "room/api/SendGiftRequest.h"
#include "room/api/SendGiftResponse.h"
#include "room/api/SendGiftToAllSeatRequest.h"
#include "room/core/Gift3DInfo.h"
#include "ui/StringExtension.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>

namespace Ulvane {
namespace {

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Puts a comma before every id but the first, so 5 and 12 give "5,12" and an empty list gives an
// empty string.
std::string Joined(const List<int>& ids) {
    std::string text;
    for (const auto id : ids) {
        text += (text.empty() ? "" : ",") + std::to_string(id);
    }
    return text;
}

}  // namespace

GiftPresenter::GiftPresenter(const GiftPanelManagers& managers)
    : _roomId(managers.roomInfoManager.RoomId()),
      _roomType(managers.roomInfoManager.RoomType()),
      _isCp(managers.roomInfoManager.IsCp()),
      _songManager(managers.songManager),
      _giftQueue(managers.giftQueue),
      _scene(managers.scene),
      _catalogue(managers.catalogue) {
    const auto account = AccountManager::Instance().GetAccount();
    // Without an account the own id is 0. Without own 3D data `_isMale` below is false, so the sex
    // rules then treat the sender as a woman.
    _ownId = account ? account->Id : 0;
    const auto& self = AccountManager::Instance().MySelf3DData();
    _isMale = self && self->sex == "male";
}

// A row for the user list that stands for a choice, not a person; `AllGuestsId` tells it apart
// from real users.
RoomUserItem GiftPresenter::AllGuestsEntry() {
    return {.id = AllGuestsId,
            .name = "赠送所有贵宾",
            .icon = AssetsPackageInfo::CDNUrl() + "scene/userImages/user_default.png",
            .gender = 0};
}

// A lookup handed in with the managers replaces the global catalogue entirely: an id it does not
// know is not looked up again there.
std::optional<Gift3DData> GiftPresenter::Definition(int id) const {
    if (_catalogue) {
        return _catalogue(id);
    }
    return Gift3DInfo::Instance()->GetGift3DData(id);
}

// Returns null for an empty list or an index out of range. The pointer leads into the current
// value of `GiftList`, so copy what is needed before awaiting anything: a newly posted list may
// replace it.
const GiftItem* GiftPresenter::SelectedGift() const {
    const auto& list = GiftList.Value();
    if (SelectedIndex < 0 || static_cast<std::size_t>(SelectedIndex) >= list.size()) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(SelectedIndex)];
}

const RoomUserItem* GiftPresenter::FindReceiver(int id) const {
    // Searches the full list, not the posted one, so a receiver is still found while a keyword
    // hides that row.
    for (const auto& user : originalUserList) {
        if (user.id == id) {
            return &user;
        }
    }
    return nullptr;
}

void GiftPresenter::LoadData(int type, int gender) {
    SelectedIndex = 0;
    MainScope([this, type, gender]() -> Task<> {
        // The report lives outside the inner block, so that block can end the loading view first
        // and the report is sent afterwards, on success and failure alike.
        EventReportBody report{.event_name = "礼物列表",
                               .start_time = NowMilliseconds(),
                               .expend_info = fmt::format("roomId:{}, type:{}, gender:{}", _roomId, type, gender)};
        {
            const auto loading = ScopedLoadingView();
            try {
                List<GiftListResponseItem> gifts;
                // A list kept by the room saves the request. An empty one counts as not loaded, so
                // the server is asked again.
                if (const auto scene = _scene.lock(); scene && !scene->GetGiftList().empty()) {
                    gifts = scene->GetGiftList();
                } else {
                    auto answer = co_await Send<GiftListResponse>(GiftListRequest(_roomId));
                    gifts = std::move(answer).Value().Data.list;
                    Platform::Log::Info("加载礼物数据:{} {}", _roomId, ToJsonString(GiftListResponse{.list = gifts}));
                    // The scene is locked again because it may have gone during the request. The
                    // list is saved unfiltered, so a later load with another type or gender can
                    // use it.
                    if (const auto stored = _scene.lock()) {
                        stored->SaveGiftList(gifts);
                    }
                    report.succeed = true;
                }
                List<GiftItem> shown;
                for (const auto& gift : gifts) {
                    if (gift.gift_type != type) {
                        continue;
                    }
                    // A gift is shown only if it has a key and the catalogue has a definition for
                    // it; sending reads its name and animation rules from that definition.
                    const auto key = Gift3DDataKey(gift);
                    const auto definition = key ? Definition(*key) : std::nullopt;
                    if (!definition) {
                        continue;
                    }
                    // In a room with `_isCp` set, gift 102 is left out of type 4.
                    if (type == 4 && _isCp && gift.id == 102) {
                        continue;
                    }
                    if (type == 3) {
                        // Gender is 1 for a woman and 0 for a man, as in `SexRuleRefusal`. For a
                        // male sender, gender 1 shows sub types 3 and 4, while gender 0 shows only
                        // sub type 2. For a female sender, gender 0 shows 2 and 4, and gender 1
                        // only 3. Other sub types of type 3 are never shown.
                        const bool otherSex = gender == (_isMale ? 1 : 0);
                        const bool fits = gift.sub_type == 4 ? otherSex
                                                             : (gift.sub_type == 3 && gender != 0) ||
                                                                   (gift.sub_type == 2 && gender == 0);
                        if (!fits) {
                            continue;
                        }
                    }
                    shown.push_back(GiftItem{.info = gift, .data = *definition});
                }
                GiftList.Post(std::move(shown));
            } catch (...) {
                ShowToast("礼物数据请求中... 请稍后");
                report.succeed = false;
                report.err_msg = MessageOf(std::current_exception());
            }
        }
        report.end_time = NowMilliseconds();
        EventReport::Report(std::move(report));
    });
}

void GiftPresenter::GetRoomUserList() {
    MainScope([this]() -> Task<> {
        try {
            auto answer = co_await Send<RoomUserListResponse>(RoomUserListRequest(_roomId));
            List<RoomUserItem> users = std::move(answer).Value().Data.list;
            std::optional<RoomUserItem> partner;
            // The partner is the user whose `cp_info` names the signed-in user; the first match is
            // enough.
            if (_isCp) {
                for (const auto& user : users) {
                    if (user.cp_info && user.cp_info->id == _ownId) {
                        partner = user;
                        break;
                    }
                }
            }
            auto& items = users.Items();
            // With a partner the list starts with the partner at 0 and the all-guests row at 1;
            // otherwise the all-guests row comes first.
            if (partner) {
                items.insert(items.begin(), *partner);
                items.insert(items.begin() + 1, AllGuestsEntry());
            } else {
                items.insert(items.begin(), AllGuestsEntry());
            }
            // The full list is stored before posting, so filtering and receiver lookup already
            // match what the sheet is shown.
            originalUserList = users;
            RoomUserList.Post(originalUserList);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void GiftPresenter::GetRoomVipSeatList() {
    MainScope([this]() -> Task<> {
        try {
            auto answer = co_await Send<LiveChatUserResponse>(LiveRoomUserChatListRequest(_roomId));
            List<RoomUserItem> users;
            // Seat users are turned into the same item type as room users, so filtering and
            // `FindReceiver` work for both. This list gets no all-guests row.
            for (const auto& user : std::move(answer).Value().Data.list) {
                users.push_back({.id = user.id,
                                 .name = user.name,
                                 .icon = user.icon,
                                 .gender = user.gender,
                                 .follow_state = user.follow_state});
            }
            originalUserList = users;
            RoomUserList.Post(originalUserList);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

// Filters from the full list each time, so a shorter keyword brings back rows that a longer one
// hid, and an empty keyword restores the whole list.
void GiftPresenter::FilterUser(const std::string& keyword) {
    if (keyword.empty()) {
        RoomUserList.Post(originalUserList);
        return;
    }
    List<RoomUserItem> found;
    for (const auto& user : originalUserList) {
        if (StringExtension::ContainsIgnoringCase(user.name, keyword)) {
            found.push_back(user);
        }
    }
    RoomUserList.Post(std::move(found));
}

// Returns the text to show when the sender's or receiver's sex does not suit the gift, or an empty
// string when it may be sent. The Unity settings win if a gift has both kinds.
std::string GiftPresenter::SexRuleRefusal(const GiftItem& gift, int receiverGender) const {
    const auto& definition = gift.data;
    std::optional<int> sextype;
    bool svga = false;
    if (definition.UnityAnimationConfig) {
        sextype = definition.UnityAnimationConfig->sextype;
    } else if (definition.SvgaAnimationConfig) {
        sextype = definition.SvgaAnimationConfig->sextype;
        svga = true;
    }
    // For SVGA gifts only rule 3, the opposite sex, counts; their other values are ignored.
    if (!sextype || (svga && *sextype != 3)) {
        return {};
    }
    // Under rule 1 a man sending to gender 1 passes, and any other pair gets the message. Rules 4
    // and 5 look only at the receiver. An unknown value sets no limit.
    switch (*sextype) {
        case 1:
            return _isMale && receiverGender == 1 ? "" : definition.name + "是男性送给女性的礼物!";
        case 2:
            return !_isMale && receiverGender == 0 ? "" : definition.name + "是女性送给男性的礼物!";
        case 3:
            return receiverGender == (_isMale ? 1 : 0) ? "" : "礼物只能送给异性!";
        case 4:
            return receiverGender == 1 ? "" : "礼物只能送给女性!";
        case 5:
            return receiverGender == 0 ? "" : "礼物只能送给男性!";
        default:
            return {};
    }
}

void GiftPresenter::SendGift(int receiverId, int receiverGender) {
    // Read now: the room's song may change, and its manager may go, before the task runs.
    const auto song = _songManager.CurrentSong();
    MainScope([this, receiverId, receiverGender, song]() -> Task<> {
        const auto loading = ScopedLoadingView();
        Platform::Log::Info("开始发送礼物:{}", receiverId);
        const auto* selected = SelectedGift();
        if (selected == nullptr) {
            ShowToast("请选择礼物");
            co_return;
        }
        // Copied, because the pointer leads into `GiftList`, which may be replaced while the send
        // is awaited.
        const GiftItem gift = *selected;
        if (const auto refusal = SexRuleRefusal(gift, receiverGender); !refusal.empty()) {
            ShowToast(refusal);
            co_return;
        }
        // Outside live rooms, Unity gifts of sub type 0 may go only to the people singing. If user
        // 7 sings with chorus partner 9, a gift to 9 passes and one to 12 raises the alert. With
        // no current song nobody is on stage, so every receiver is refused.
        if (!IsLive() && gift.info.sub_type == 0 && gift.data.animation_type == Gift3DInfo::AnimationTypeUnity) {
            const bool onStage =
                song && (song->user.id == receiverId || (song->chrous_user && song->chrous_user->id == receiverId));
            if (!onStage) {
                StageRuleAlert.Post("不能给台下用户送台上礼物！");
                co_return;
            }
        }
        // The server gets song id 0 when no song is running.
        const int songId = song ? song->song.id : 0;
        const int giftId = gift.info.id;
        EventReportBody report{.start_time = NowMilliseconds()};
        Platform::Log::Info("房间类型:{}发送礼物:{} {} {} {} {}", _roomType, _roomId, song ? song->user.id : 0, songId,
                            giftId, receiverId);
        // `Value()` is called although its result is dropped: a failed answer throws there, which
        // skips `succeed` and puts the message into the report.
        try {
            if (IsLive()) {
                report.event_name = "送礼物Live";
                report.expend_info =
                    fmt::format("roomId:{},songId:{}, giftId:{}, receiverId:{}", _roomId, songId, giftId, receiverId);
                (co_await Send<SendGiftResponse>(LiveSendGiftRequest(_roomId, receiverId, songId, giftId))).Value();
            } else {
                report.event_name = "送礼物V2";
                report.expend_info = fmt::format("senderId:{}, giftId:{}, receiverId:{}", _ownId, giftId, receiverId);
                (co_await Send<SendGiftResponse>(SendGiftRequest(_roomId, _ownId, songId, receiverId, giftId))).Value();
            }
            report.succeed = true;
        } catch (...) {
            report.err_msg = MessageOf(std::current_exception());
        }
        // Read before the report is moved away on the next line, since it still decides whether to
        // post success.
        const bool succeeded = report.succeed;
        EventReport::Report(std::move(report));
        // A refused or failed send keeps the sheet open: only the server's yes closes it.
        if (succeeded) {
            SendSucceed.Post(true);
        }
    });
}

// Sends one request for all receivers. Unlike `SendGift` it checks neither the sex rules nor the
// stage rule.
void GiftPresenter::SendGiftToAllSeat(List<int> receiverIds) {
    const auto song = _songManager.CurrentSong();
    MainScope([this, receiverIds = std::move(receiverIds), song]() -> Task<> {
        EventReportBody report{.event_name = "送礼物batch", .start_time = NowMilliseconds()};
        {
            const auto loading = ScopedLoadingView();
            try {
                const auto* gift = SelectedGift();
                if (gift == nullptr) {
                    // Thrown, so that a missing choice takes the same path as a failed request:
                    // log, toast and a report with the message.
                    throw std::runtime_error("没有选中的礼物");
                }
                // Only the id is kept, so nothing reads the gift pointer after the request is
                // awaited.
                const int giftId = gift->info.id;
                SendGiftToAllSeatRequest request(_roomId, _ownId, song ? song->song.id : 0, receiverIds, giftId);
                Platform::Log::Info("开始发送礼物 {}",
                                    ToJsonString(SendGiftAllSeatBody{.room_id = _roomId,
                                                                     .user_id = _ownId,
                                                                     .song_id = song ? song->song.id : 0,
                                                                     .recv_ids = receiverIds,
                                                                     .gift_id = giftId}));
                (co_await Send<SendGiftResponse>(std::move(request))).Value();
                SendSucceed.Post(true);
                report.expend_info =
                    fmt::format("senderId:{}, giftId:{}, receiverId:{}", _ownId, giftId, Joined(receiverIds));
                report.succeed = true;
            } catch (...) {
                Platform::Log::Warning("送礼物batch: {}", MessageOf(std::current_exception()));
                ShowToast(std::current_exception());
                report.err_msg = MessageOf(std::current_exception());
            }
        }
        EventReport::Report(std::move(report));
    });
}

// Asks for the outfits of the chosen suit gift and hands them on with that gift's id. The callback
// runs inside the try block, so an exception it throws also becomes a toast. It is not called when
// the request fails.
void GiftPresenter::GetGiftClothesDetail(std::function<void(const SuitDetailResponse&, int giftId)> callback) {
    MainScope([this, callback = std::move(callback)]() -> Task<> {
        try {
            const auto* gift = SelectedGift();
            if (gift == nullptr) {
                throw std::runtime_error("没有选中的礼物");
            }
            const int giftId = gift->info.id;
            auto answer = co_await Send<SuitDetailResponse>(SuitDetailRequest(_roomId, giftId));
            const auto detail = std::move(answer).Value().Data;
            Platform::Log::Info("{}", ToJsonString(detail));
            // The gift asked about, not the one selected now: a tap meanwhile changes nothing.
            callback(detail, giftId);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

// Takes the gift id from the caller instead of the current selection, so the order stays with the
// gift whose outfits were shown even if another cell has been tapped since. Outfit, price and
// validity also come as given and are not checked here.
void GiftPresenter::SendGiftClothes(int receiverId, int giftId, int outfitid, int price, int validtime) {
    MainScope([this, receiverId, giftId, outfitid, price, validtime]() -> Task<> {
        EventReportBody report{.event_name = "送礼物Outfit", .start_time = NowMilliseconds()};
        {
            const auto loading = ScopedLoadingView();
            try {
                (co_await Send<EmptyCmdData>(
                     GiftClothesRequest(_roomId, receiverId, outfitid, giftId, price, validtime)))
                    .Value();
                SendSucceed.Post(true);
                report.expend_info = fmt::format("giftId:{}, receiverId:{}", giftId, receiverId);
                report.succeed = true;
            } catch (...) {
                Platform::Log::Warning("送礼物Outfit: {}", MessageOf(std::current_exception()));
                ShowToast(std::current_exception());
                report.err_msg = MessageOf(std::current_exception());
            }
        }
        EventReport::Report(std::move(report));
    });
}

void GiftPresenter::GetClothesList() {
    // The index now counts in `ClothesList`, so a position left over from the gift grid must not
    // carry over.
    SelectedIndex = 0;
    MainScope([this]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            auto answer = co_await Send<MyOutfitResponse>(MyOutfitRequest(_roomId));
            const auto outfits = std::move(answer).Value().Data;
            Platform::Log::Info("{}", ToJsonString(outfits));
            List<MyOutfitResponseItem> copies;
            for (const auto& outfit : outfits.list) {
                copies.push_back(outfit);
            }
            ClothesList.Post(std::move(copies));
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

// Checks the chosen outfit against `sex` and tells the user why it does not fit. It sends nothing,
// so `ChangeClothes` has to be called separately.
bool GiftPresenter::IsCanChangeClothes(const std::string& sex) {
    const auto& list = ClothesList.Value();
    if (SelectedIndex < 0 || static_cast<std::size_t>(SelectedIndex) >= list.size()) {
        ShowToast("请先购买服装！");
        return false;
    }
    const auto& model = list[static_cast<std::size_t>(SelectedIndex)].model;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits the model name at each underscore, keeping empty parts: "a_b_male" gives "a", "b" and
    // "male". A name without underscores gives a single part and is refused below.
    for (;;) {
        const auto end = model.find('_', start);
        parts.push_back(model.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    if (parts.size() < 3) {
        ShowToast("服装错误 " + model);
        return false;
    }
    // The third part carries the sex, so "a_b_male" passes only when `sex` is "male". The
    // comparison is exact, including case, and later parts are ignored.
    if (parts[2] != sex) {
        ShowToast("性别不符 不能穿戴！");
        return false;
    }
    return true;
}

void GiftPresenter::ChangeClothes() {
    // The outfit is read before the task starts, so a later tap cannot change which one is worn.
    // An invalid index leaves it empty, and the task then fails through the same path as a refused
    // request, which also releases the queue.
    std::optional<int> outfitId;
    const auto& list = ClothesList.Value();
    if (SelectedIndex >= 0 && static_cast<std::size_t>(SelectedIndex) < list.size()) {
        outfitId = list[static_cast<std::size_t>(SelectedIndex)].id;
    }
    MainScope([this, outfitId]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            if (!outfitId) {
                throw std::runtime_error("没有选中的服装");
            }
            (co_await Send<EmptyModel>(ChangeClothesRequest(_roomId, *outfitId))).Value();
        } catch (...) {
            ShowToast(std::current_exception());
            // No outfit change will come to end the wait: the gift queue must not stay held.
            AccountManager::Instance().SetIsMySelfChangeClothes(false);
            // Called after the flag is cleared, as `OwnChangeFailed` expects. If the queue has
            // gone, there is nothing to release.
            if (const auto queue = _giftQueue.lock()) {
                queue->OwnChangeFailed();
            }
        }
    });
}

// One answer fills both the diamond balance and the money level. On failure neither is posted, so
// the values shown before stay.
void GiftPresenter::GetDiamondAmount() {
    MainScope([this]() -> Task<> {
        try {
            auto answer = co_await Send<GetUserDiamondAmountResponse>(GetUserDiamondAmountRequest());
            const auto amount = std::move(answer).Value().Data;
            DiamondCount.Post(amount.diamond_amount);
            MoneyLevelCount.Post(amount.rich_grade);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void GiftPresenter::GetFlowerAmount() {
    MainScope([this]() -> Task<> {
        try {
            auto answer = co_await Send<GetUserFlowerAmountResponse>(GetUserFlowerAmountRequest());
            FlowerCount.Post(std::move(answer).Value().Data.flower_amount);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

}  // namespace Ulvane

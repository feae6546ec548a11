#pragma once
#include "foundation/List.h"
#include "room/api/GiftItem.h"
#include "room/api/MyOutfitRequest.h"
#include "room/api/RoomUserListRequest.h"
#include "room/api/SuitDetailRequest.h"
#include "room/panels/gift/GiftPanelManagers.h"
#include "room/panels/gift/GiftTabType.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/DataEvent.h"
#include "ui/LiveData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

// The gift sheet's work: the gift lists by kind, the receivers, the balances, the sex and stage
// rules, single, batch and outfit sends, and the own outfits with wearing. It plays nothing: a
// sent gift comes back from the server to every device. Operations marked "task" start on the
// main scheduler and return at once; their tasks keep the presenter to their end and use only
// what they copied, so a sheet closed mid-request leaves no harm. Main thread.
class GiftPresenter : public BaseNoneArgumentsPresenter {
public:
    static constexpr int AllGuestsId = -999;
    static constexpr int NoReceiver = -1;

    explicit GiftPresenter(const GiftPanelManagers& managers);

    int SelectedIndex = 0;  // in GiftList on the send tab, in ClothesList on the clothes tab
    LiveData<GiftTabType> GiftTab{GiftTabType::Send};
    LiveData<int> DiamondCount{-1};  // -1: not loaded
    LiveData<int> FlowerCount{-1};
    LiveData<List<GiftItem>> GiftList;
    DataEvent<bool> SendSucceed{false};  // true after a send the server accepted
    LiveData<int> MoneyLevelCount{-1};
    LiveData<List<RoomUserItem>> RoomUserList;  // the receivers the name filter lets through
    List<RoomUserItem> originalUserList;        // NOLINT(readability-identifier-naming)
    LiveData<List<MyOutfitResponseItem>> ClothesList;
    int SelectedUserId = NoReceiver;  // AllGuestsId: all guests
    LiveData<std::string> SearchName;
    DataEvent<std::string> StageRuleAlert;  // the text of an alert the sheet shows

    // The all-guests entry, whose picture lies on the content host.
    static RoomUserItem AllGuestsEntry();

    // Task: the gifts of `gift_type` `type`; `gender` (the receiver's, 1 a woman) picks outfits.
    void LoadData(int type, int gender);
    void GetRoomUserList();     // task: a karaoke or chat-mode room's receivers
    void GetRoomVipSeatList();  // task: a live room's receivers
    void FilterUser(const std::string& keyword);
    // Task: the selected gift to one receiver, after the sex and stage rules.
    void SendGift(int receiverId, int receiverGender);
    // Task: the selected gift to several receivers; no rules apply.
    void SendGiftToAllSeat(List<int> receiverIds);
    // Task: the outfits of the selected suit gift, handed to `callback` with that gift's id.
    void GetGiftClothesDetail(std::function<void(const SuitDetailResponse&, int giftId)> callback);
    // Task: gives (or, to oneself, buys) one outfit of the suit gift `giftId`.
    void SendGiftClothes(int receiverId, int giftId, int outfitid, int price, int validtime);
    void GetClothesList();  // task
    // Whether the selected own outfit fits `sex` ("1" a man, "0" a woman); toasts why not.
    bool IsCanChangeClothes(const std::string& sex);
    // Task: wears the selected own outfit. The caller raised the own-outfit flag; a failure
    // lowers it and lets the gift queue go on.
    void ChangeClothes();
    void GetDiamondAmount();  // task
    void GetFlowerAmount();   // task

    bool IsLive() const { return _roomType == 4; }
    int RoomType() const { return _roomType; }
    const GiftItem* SelectedGift() const;
    const RoomUserItem* FindReceiver(int id) const;

private:
    std::optional<Gift3DData> Definition(int id) const;
    // The refusal toast of the sex rule, or "" when the gift may go.
    std::string SexRuleRefusal(const GiftItem& gift, int receiverGender) const;

    int _roomId;
    int _roomType;
    bool _isCp;
    int _ownId;  // 0 signed out
    bool _isMale;
    SongManager& _songManager;
    std::weak_ptr<GiftPanelQueue> _giftQueue;
    std::weak_ptr<RoomScene> _scene;
    Gift3DLookup _catalogue;
};

}  // namespace Ulvane

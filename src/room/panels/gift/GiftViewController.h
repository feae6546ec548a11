#pragma once
#include "room/panels/diamonds/BoughtFlowerCallback.h"
#include "room/panels/gift/ClothesAdapter.h"
#include "room/panels/gift/GiftAdapter.h"
#include "room/panels/gift/GiftClothesViewController.h"
#include "room/panels/gift/GiftPresenter.h"
#include "room/panels/gift/GiftReceiveAdapter.h"
#include "room/panels/gift/GiftSelectUserAdapter.h"
#include "ui/Animator.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/FixedHeightGridView.h"
#include "ui/ListView.h"

#include <memory>

namespace Ulvane {

// The gift sheet's screen: the Send tab (gift kinds, grid, receiver strip and picker, balances,
// send and buy), the Receive tab (gifts received in this room, with send-back) and the Clothes
// tab (own outfits and wearing). Showing the Send tab binds the grid again, so the highlight is
// always the gift that a send pays for. `parent` and `callback` are held weakly. Main thread.
class GiftViewController : public BaseNoneArgumentsViewController<GiftPresenter>,
                           public GiftAdapterDelegate,
                           public ClothesAdapterDelegate,
                           public GiftSendBackCallback,
                           public GiftSelectUserAdapterCallback {
public:
    static constexpr double PickerSeconds = 0.4;
    static constexpr int SearchLimit = 12;

    GiftViewController(const GiftPanelManagers& managers, std::weak_ptr<BottomPopupView> parent,
                       std::weak_ptr<BoughtFlowerCallback> callback);
    void Destroy() override;

    GiftPresenter& Presenter() { return *_presenter; }
    int GiftSubType() const { return _GiftSubType; }
    bool IsSelectUserShowing() const { return _IsSelectUserShowing; }
    // The outfit popup last opened, while it lives.
    std::shared_ptr<GiftClothesViewController> ClothesPopup() const { return _clothesPopup.lock(); }

    bool IsSelected(GiftAdapter& adapter, const GiftItem& item, int index) override;
    void OnItemClicked(GiftAdapter& adapter, const GiftItem& item, int index) override;
    bool IsSelected(ClothesAdapter& adapter, const MyOutfitResponseItem& item, int index) override;
    void OnItemClicked(ClothesAdapter& adapter, const MyOutfitResponseItem& item, int index) override;
    void sendBack(int receiverId) override;
    bool IsSelected(int index) override;
    void ClickItem(int index, const RoomUserItem& userItem) override;

    void SendGift();       // the send button
    void ChangeClothes();  // the wear button
    void SwitchSendGiftSubType(int subType);
    void ShowSelectUserView();
    void HideSelectUserView();
    void RefreshSelectedUserUI();
    // The default receiver of a first receiver list; -1 for an empty one.
    int GetDefaultUser(const List<RoomUserItem>& list);

protected:
    void ViewDidLoad() override;

private:
    void ShowTab(GiftTabType tab);
    void RefreshLuckyBagRule();
    void RefreshSubTypeLook();
    void UpdateRemainingTime(int expire);
    void OpenSearchKeyboard();

    int _GiftSubType = 1;                            // NOLINT(readability-identifier-naming)
    bool _IsSelectUserShowing = false;               // NOLINT(readability-identifier-naming)
    bool updateIndex = true;                         // NOLINT(readability-identifier-naming)
    std::shared_ptr<AnimatorOf<int>> _ShowAnimator;  // NOLINT(readability-identifier-naming)
    std::shared_ptr<AnimatorOf<int>> _HideAnimator;  // NOLINT(readability-identifier-naming)
    std::shared_ptr<GiftAdapter> _giftAdapter;
    std::shared_ptr<ClothesAdapter> _clothesAdapter;
    std::shared_ptr<GiftReceiveAdapter> _receiveAdapter;
    std::shared_ptr<GiftSelectUserAdapter> _selectUserAdapter;
    std::weak_ptr<BottomPopupView> _parent;
    std::weak_ptr<BoughtFlowerCallback> _callback;
    RoomInfoManager& _roomInfoMgr;
    ChatManager& _chatMgr;
    SongManager& _songMgr;
    std::weak_ptr<GiftPanelQueue> _giftQueue;
    std::weak_ptr<GiftClothesViewController> _clothesPopup;

    std::shared_ptr<Label> _sendGiftLabel, _receiveGiftLabel, _clothesGiftLabel;
    std::shared_ptr<View> _sendGiftContainer, _receiveGiftContainer, _clothesContainer;
    std::shared_ptr<FixedHeightGridView<GiftItemView, GiftItem>> _giftGridView;
    std::shared_ptr<Button> _diamondButton, _flowerButton, _clothesButton, _cpButton;
    std::shared_ptr<View> _recvContainer;
    std::shared_ptr<ImageView> _recvIcon;
    std::shared_ptr<Label> _recvName;
    std::shared_ptr<Button> _sendButton, _buyButton;
    std::shared_ptr<Label> _moneyLabel, _flowerLabel;
    std::shared_ptr<View> _titleContainer, _flowerBalance;
    std::shared_ptr<ImageView> _moneyLevelIcon;
    std::shared_ptr<View> _luckybagRuleContainer;
    std::shared_ptr<Label> _luckybagRuleLabel;
    std::shared_ptr<View> _selectUserRoot, _selectUserBg;
    std::shared_ptr<ListView> _userListView;
    std::shared_ptr<Label> _searchNameLabel;
    std::shared_ptr<View> _clearView;
    std::shared_ptr<ListView> _receiveListView;
    std::shared_ptr<View> _receiveEmptyView;
    std::shared_ptr<FixedHeightGridView<GiftItemView, MyOutfitResponseItem>> _clothesGridView;
    std::shared_ptr<View> _clothesEmptyView;
    std::shared_ptr<Label> _remainingTime;
    std::shared_ptr<Button> _changeClothesButton;
};

}  // namespace Ulvane

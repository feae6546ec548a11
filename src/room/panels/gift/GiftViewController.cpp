/*
 * Runs the gift sheet's screen: it turns taps into presenter calls and presenter data into
 * widgets. ViewDidLoad finds the widgets, builds the adapters, registers the observers and only
 * then starts the first requests. Answers come back through the observers, which refill the grids
 * and the receiver list. The selected index and the receiver live in the presenter and
 * _GiftSubType lives here; SendGift reads all of them, so code that changes one must also refresh
 * the views that show it.
 */
#include "room/panels/gift/GiftViewController.h"

#include "foundation/AccountManager.h"
#include "foundation/AssetsManager.h"
#include "host/NativeUtils.h"
#include "room/panels/song/SheetViews.h"
#include "ui/AlertView.h"
#include "ui/ColorUtils.h"
#include "ui/StringExtension.h"
#include "ui/Toast.h"
#include "ui/Window.h"

#include <fmt/format.h>

#include <algorithm>

namespace Ulvane {
namespace {

constexpr auto KindChosen = ColorUtils::Create(0xFFE6E6);
constexpr auto KindPlain = ColorUtils::Create(0x2B2B35);
constexpr auto KindFill = ColorUtils::Create(0xF7F3F1);
constexpr auto SearchHint = ColorUtils::Create(0x999999);
constexpr auto SearchText = ColorUtils::Create(0x333333);
// Serves both as the _GiftSubType value and as the LoadData type; for diamonds and flowers those
// two numbers differ.
constexpr int OutfitKind = 3;

// Returns 0 when signed out, so callers test for 0 before they compare it with a user id.
int OwnId() {
    const auto account = AccountManager::Instance().GetAccount();
    return account ? account->Id : 0;
}

// Moves the receiver picker: 0 is its open position, 100 its hidden one.
void SetTranslationPercent(View& view, int percent) {
    view.Root().SetStyle({.translateY = Platform::Length::Percent(static_cast<float>(percent))});
}

}  // namespace

GiftViewController::GiftViewController(const GiftPanelManagers& managers, std::weak_ptr<BottomPopupView> parent,
                                       std::weak_ptr<BoughtFlowerCallback> callback)
    : BaseNoneArgumentsViewController(std::make_shared<GiftPresenter>(managers)),
      _parent(std::move(parent)),
      _callback(std::move(callback)),
      _roomInfoMgr(managers.roomInfoManager),
      _chatMgr(managers.chatManager),
      _songMgr(managers.songManager),
      _giftQueue(managers.giftQueue) {
    SetContentView("layout_gift_view_controller", "Common");
}

// Order matters here: widgets first, then adapters, then observers, which use both, and the
// requests last.
void GiftViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _sendGiftLabel = view.FindViewByName<Label>("send_gift_label");
    _receiveGiftLabel = view.FindViewByName<Label>("receive_gift_label");
    _clothesGiftLabel = view.FindViewByName<Label>("clothes_gift_label");
    _sendGiftContainer = view.FindViewByName<View>("send_gift_container");
    _receiveGiftContainer = view.FindViewByName<View>("receive_gift_container");
    _clothesContainer = view.FindViewByName<View>("clothes_container");
    _giftGridView = view.FindViewByName<FixedHeightGridView<GiftItemView, GiftItem>>("gift_grid_view");
    _diamondButton = view.FindViewByName<Button>("diamond_button");
    _flowerButton = view.FindViewByName<Button>("flower_button");
    _clothesButton = view.FindViewByName<Button>("clothes_button");
    _cpButton = view.FindViewByName<Button>("cp_button");
    _recvContainer = view.FindViewByName<View>("recv_container");
    _recvIcon = view.FindViewByName<ImageView>("recv_icon");
    _recvName = view.FindViewByName<Label>("recv_name");
    _sendButton = view.FindViewByName<Button>("send_button");
    _buyButton = view.FindViewByName<Button>("buy_button");
    _moneyLabel = view.FindViewByName<Label>("money_label");
    _titleContainer = view.FindViewByName<View>("title_container");
    _flowerLabel = view.FindViewByName<Label>("flower_label");
    _flowerBalance = view.FindViewByName<View>("flower_balance");
    _moneyLevelIcon = view.FindViewByName<ImageView>("money_level_icon");
    _luckybagRuleContainer = view.FindViewByName<View>("luckybag_rule_container");
    _luckybagRuleLabel = view.FindViewByName<Label>("luckybag_rule_label");
    _selectUserRoot = view.FindViewByName<View>("select_user_root");
    _selectUserBg = view.FindViewByName<View>("select_user_bg");
    _userListView = view.FindViewByName<ListView>("user_list_view");
    _searchNameLabel = view.FindViewByName<Label>("search_name_label");
    _clearView = view.FindViewByName<View>("clear_view");
    _receiveListView = view.FindViewByName<ListView>("receive_list_view");
    _receiveEmptyView = view.FindViewByName<View>("receive_empty_view");
    _clothesGridView =
        view.FindViewByName<FixedHeightGridView<GiftItemView, MyOutfitResponseItem>>("clothes_grid_view");
    _clothesEmptyView = view.FindViewByName<View>("clothes_empty_view");
    _remainingTime = view.FindViewByName<Label>("remainingtime");
    // This button is optional in the layout, so it is probed for first and may stay null; its
    // listener is registered only when it was found.
    if (auto* wear = _clothesContainer->Root().FindByName("changeclothes_button"); wear != nullptr) {
        _changeClothesButton = _clothesContainer->FindViewByName<Button>("changeclothes_button");
    }

    // The adapters' callbacks need a shared pointer to this screen. It is taken here and not in
    // the constructor, where shared_from_this has no owner yet and would throw.
    const auto self = std::static_pointer_cast<GiftViewController>(shared_from_this());
    _giftAdapter = std::make_shared<GiftAdapter>(_roomInfoMgr.IsCp(), self, List<GiftItem>{});
    _clothesAdapter = std::make_shared<ClothesAdapter>(_roomInfoMgr.RoomType(), self, List<MyOutfitResponseItem>{});
    _receiveAdapter = std::make_shared<GiftReceiveAdapter>(List<ReceivedGift>{}, self);
    _selectUserAdapter = std::make_shared<GiftSelectUserAdapter>(_roomInfoMgr.RoomType(), List<RoomUserItem>{},
                                                                 _roomInfoMgr.OwnerId(), self);
    _giftGridView->SetAdapter(_giftAdapter);
    _clothesGridView->SetAdapter(_clothesAdapter);
    _receiveListView->SetAdapter(_receiveAdapter);
    _userListView->SetAdapter(_selectUserAdapter);
    _moneyLabel->SetText("");
    _luckybagRuleLabel->SetText(fmt::format("福袋概率 <color=#3B89FF>{}</color>", "点击查看>>"));

    // Both animators share this step. It holds the picker weakly, so a late tick after the view is
    // gone does nothing.
    const auto slide = [root = std::weak_ptr(_selectUserRoot)](int value) {
        if (const auto shown = root.lock()) {
            SetTranslationPercent(*shown, value);
        }
    };
    _ShowAnimator = Animator::OfInt(100, 0, slide);
    _ShowAnimator->SetDuration(PickerSeconds);
    _HideAnimator = Animator::OfInt(0, 100, slide);
    _HideAnimator->SetDuration(PickerSeconds);
    // The picker starts hidden, at the value from which _ShowAnimator begins.
    SetTranslationPercent(*_selectUserRoot, 100);

    _buyButton->SetOnClickListener([this](Button&) {
        // The local copy keeps the opener reachable after Destroy, when the members of this screen
        // may no longer be touched. The opener is told last, once the sheet is gone.
        const auto callback = _callback;  // destroying the sheet destroys this screen
        if (const auto sheet = _parent.lock()) {
            sheet->Destroy();
        }
        if (const auto opener = callback.lock()) {
            opener->BoughtFlower();
        }
    });
    _sendButton->SetOnClickListener([this](Button&) { SendGift(); });
    SheetViews::OnTap(*_recvContainer, [this] { ShowSelectUserView(); });
    SheetViews::OnTap(*_selectUserBg, [this] { HideSelectUserView(); });
    SheetViews::OnTap(*_sendGiftLabel, [this] { _presenter->GiftTab.Post(GiftTabType::Send); });
    SheetViews::OnTap(*_receiveGiftLabel, [this] { _presenter->GiftTab.Post(GiftTabType::Receive); });
    // Every tap asks for the own outfits again; the tab switches at once and the ClothesList
    // observer fills the grid when the answer arrives.
    SheetViews::OnTap(*_clothesGiftLabel, [this] {
        _presenter->GetClothesList();
        _presenter->GiftTab.Post(GiftTabType::Clothes);
    });
    // Takes the button's kind and the server's list type separately, as they are numbered
    // differently: diamonds are kind 1 but list 2, flowers kind 2 but list 1, and only the cp
    // gifts use 4 for both. The gender is 0 because it matters only for outfits.
    const auto kind = [this](int subType, int listType) {
        SwitchSendGiftSubType(subType);
        _presenter->LoadData(listType, 0);
    };
    _diamondButton->SetOnClickListener([kind](Button&) { kind(1, 2); });
    _flowerButton->SetOnClickListener([kind](Button&) { kind(2, 1); });
    _cpButton->SetOnClickListener([kind](Button&) { kind(4, 4); });
    // Makes no LoadData call of its own: outfits depend on the receiver's gender, so
    // RefreshSelectedUserUI loads them, and only when a receiver is known.
    _clothesButton->SetOnClickListener([this](Button&) { SwitchSendGiftSubType(OutfitKind); });
    SheetViews::OnTap(*_luckybagRuleContainer, [this] {
        if (const auto* gift = _presenter->SelectedGift()) {
            NativeUtils::OpenLuckBagRule(gift->data.id);
        }
    });
    SheetViews::OnTap(*_searchNameLabel, [this] { OpenSearchKeyboard(); });
    SheetViews::OnTap(*_clearView, [this] { _presenter->SearchName.Post(""); });
    if (_changeClothesButton) {
        _changeClothesButton->SetOnClickListener([this](Button&) { ChangeClothes(); });
    }

    // A negative count means not loaded and shows nothing, while a true zero shows "0钻石".
    _presenter->DiamondCount.Observe(this, [](GiftViewController& screen, const int& count) {
        screen._moneyLabel->SetText(count < 0 ? "" : fmt::format("{}钻石", count));
    });
    _presenter->FlowerCount.Observe(this, [](GiftViewController& screen, const int& count) {
        screen._flowerLabel->SetText(count < 0 ? "" : fmt::format("{}鲜花", count));
    });
    // Levels 0 to 7 have a picture: level 3 loads "karaoke_money_lv3". Anything else, such as the
    // -1 of a level not yet loaded, hides the icon.
    _presenter->MoneyLevelCount.Observe(this, [](GiftViewController& screen, const int& level) {
        constexpr int highest = 7;
        const bool shown = level >= 0 && level <= highest;
        SheetViews::SetDisplayed(*screen._moneyLevelIcon, shown);
        if (shown) {
            screen._moneyLevelIcon->SetAssetImage(
                View::GetAssetAddress(fmt::format("karaoke_money_lv{}", level), View::DefaultAssetCollector), nullptr,
                &AssetsManager::Instance().CommonPackage());
        }
    });
    _presenter->GiftList.Observe(this, [](GiftViewController& screen, const List<GiftItem>& list) {
        screen._giftAdapter->SetGridItems(list);
        screen._giftGridView->ReloadData();
        screen.RefreshLuckyBagRule();
    });
    _presenter->RoomUserList.Observe(this, [](GiftViewController& screen, const List<RoomUserItem>& list) {
        // The default receiver is picked from one delivery only. Later lists, such as those
        // narrowed by the search, then leave the user's choice alone. The pick comes before the
        // refresh below, which shows SelectedUserId.
        if (screen.updateIndex) {
            screen._presenter->SelectedUserId = screen.GetDefaultUser(list);
            screen.updateIndex = false;
        }
        screen.RefreshSelectedUserUI();
        screen._selectUserAdapter->DataItems = list;
        screen._userListView->ReloadData();
    });
    _presenter->SendSucceed.Observe(this, [](GiftViewController& screen, const bool& succeeded) {
        if (succeeded) {
            if (const auto sheet = screen._parent.lock()) {
                sheet->Dismiss();
            }
        }
    });
    _presenter->GiftTab.Observe(this, &GiftViewController::ShowTab);
    // The one path for every change of the search text, whether typed, cleared or reset when the
    // picker closes: it updates the label, the clear button and the filter together.
    _presenter->SearchName.Observe(this, [](GiftViewController& screen, const std::string& text) {
        screen._searchNameLabel->SetText(text.empty() ? "搜索" : text);
        SheetViews::SetTextColor(*screen._searchNameLabel, text.empty() ? SearchHint : SearchText);
        SheetViews::SetVisible(*screen._clearView, !text.empty());
        screen._presenter->FilterUser(text);
    });
    _presenter->ClothesList.Observe(this, [](GiftViewController& screen, const List<MyOutfitResponseItem>& list) {
        // Cleared before the reload, because the chosen cell writes its remaining days again
        // through IsSelected; with an empty list the label stays blank.
        screen._remainingTime->SetText("");
        screen._clothesAdapter->SetGridItems(list);
        screen._clothesGridView->ReloadData();
        SheetViews::SetDisplayed(*screen._clothesEmptyView, list.empty());
    });
    // An alert, not a toast: the user must see why the send did not happen.
    _presenter->StageRuleAlert.Observe(this, [](GiftViewController& /*screen*/, const std::string& text) {
        AlertView::Create("提示", text, "我知道了", {})->Show();
    });
    SheetViews::SetVisible(*_clearView, false);

    // In a live room only the owner sees the Receive tab, and nobody gets the outfit tab or the
    // outfit kind.
    if (_presenter->IsLive()) {
        if (OwnId() != _roomInfoMgr.OwnerId()) {
            SheetViews::SetDisplayed(*_receiveGiftLabel, false);
        }
        SheetViews::SetDisplayed(*_clothesGiftLabel, false);
        SheetViews::SetDisplayed(*_clothesButton, false);
    }
    _presenter->LoadData(2, 0);
    _presenter->GetDiamondAmount();
    // Live rooms take their receivers from the VIP seats, other rooms from the user list; both
    // arrive through the RoomUserList observer.
    if (_presenter->IsLive()) {
        _presenter->GetRoomVipSeatList();
    } else {
        _presenter->GetRoomUserList();
    }
    _presenter->GetFlowerAmount();
    // Paints the starting kind. The receiver part of this call does nothing until a receiver is
    // known.
    SwitchSendGiftSubType(_GiftSubType);
}

// The animators are stopped before the base class tears the screen down. They are null if
// ViewDidLoad never ran.
void GiftViewController::Destroy() {
    if (_ShowAnimator) {
        _ShowAnimator->Cancel();
    }
    if (_HideAnimator) {
        _HideAnimator->Cancel();
    }
    BaseNoneArgumentsViewController::Destroy();
}

// Shows one container and dims the other titles to half opacity. Send and Receive also refresh
// their content here; Clothes gets its content from the ClothesList observer.
void GiftViewController::ShowTab(GiftTabType tab) {
    const auto paint = [](Label& title, bool shown) {
        SheetViews::SetTextColor(title, Platform::Color{.r = 1, .g = 1, .b = 1, .a = shown ? 1.0F : 0.5F});
    };
    paint(*_sendGiftLabel, tab == GiftTabType::Send);
    paint(*_receiveGiftLabel, tab == GiftTabType::Receive);
    paint(*_clothesGiftLabel, tab == GiftTabType::Clothes);
    SheetViews::SetDisplayed(*_sendGiftContainer, tab == GiftTabType::Send);
    SheetViews::SetDisplayed(*_receiveGiftContainer, tab == GiftTabType::Receive);
    SheetViews::SetDisplayed(*_clothesContainer, tab == GiftTabType::Clothes);
    if (tab == GiftTabType::Send) {
        // The Clothes tab shares the selection: the gift the grid highlights must be the one sent.
        if (_presenter->SelectedIndex < 0 ||
            static_cast<std::size_t>(_presenter->SelectedIndex) >= _presenter->GiftList.Value().size()) {
            _presenter->SelectedIndex = 0;
        }
        _giftGridView->Refresh();
        RefreshLuckyBagRule();
    } else if (tab == GiftTabType::Receive) {
        // The history is read each time the tab is shown, so gifts that arrive while it is open
        // appear at the next visit. If the queue is gone, the empty view is shown.
        const auto queue = _giftQueue.lock();
        List<ReceivedGift> history;
        if (queue) {
            for (auto& gift : queue->ReceivedGifts()) {
                history.push_back(std::move(gift));
            }
        }
        SheetViews::SetDisplayed(*_receiveEmptyView, history.empty());
        _receiveAdapter->DataItems = std::move(history);
        _receiveListView->ReloadData();
    }
}

// The rule link belongs to gifts whose sub_type is 1. Call this whenever the list or the selected
// index changes.
void GiftViewController::RefreshLuckyBagRule() {
    if (const auto* gift = _presenter->SelectedGift()) {
        SheetViews::SetDisplayed(*_luckybagRuleContainer, gift->info.sub_type == 1);
    }
}

// Only repaints from _GiftSubType and loads nothing, so it can run before the receiver is settled;
// ChangeClothes relies on that.
void GiftViewController::RefreshSubTypeLook() {
    const std::pair<Button*, int> kinds[] = {
        {_diamondButton.get(), 1}, {_flowerButton.get(), 2}, {_clothesButton.get(), 3}, {_cpButton.get(), 4}};
    for (const auto& [button, subType] : kinds) {
        button->SetBorderColor(subType == _GiftSubType ? KindChosen : KindPlain);
        // The chosen kind is filled as well, so that it reads on the white sheet.
        button->SetBackgroundColor(subType == _GiftSubType ? KindChosen : KindFill);
    }
    // The flower balance and the title take turns: kind 2 shows the balance, every other kind the
    // title.
    SheetViews::SetDisplayed(*_flowerBalance, _GiftSubType == 2);
    SheetViews::SetDisplayed(*_titleContainer, _GiftSubType != 2);
}

void GiftViewController::SwitchSendGiftSubType(int subType) {
    _GiftSubType = subType;
    RefreshSubTypeLook();
    RefreshSelectedUserUI();
}

// Shows the chosen receiver and, for outfits, reloads the list to suit them. Call it after
// SelectedUserId or _GiftSubType changes; with no known receiver it leaves the widgets untouched.
void GiftViewController::RefreshSelectedUserUI() {
    const auto* receiver = _presenter->FindReceiver(_presenter->SelectedUserId);
    if (_presenter->SelectedUserId == GiftPresenter::NoReceiver || receiver == nullptr) {
        return;
    }
    const auto user = *receiver;
    _recvName->SetText(StringExtension::EmojiString(user.name, 100));
    SheetViews::ShowPicture(*_recvIcon, user.icon);
    // The button says buy only for an outfit to oneself. The test for 0 keeps a signed-out user
    // from matching an entry with id 0.
    const bool toSelf = OwnId() != 0 && user.id == OwnId();
    _sendButton->SetText(toSelf && _GiftSubType == OutfitKind ? "购买" : "赠送");
    // A new receiver may need other outfits, so each refresh of this kind sends a request. A
    // receiver without a gender counts as 0.
    if (_GiftSubType == OutfitKind) {
        _presenter->LoadData(OutfitKind, user.gender.value_or(0));
    }
}

// Picks the first receiver in this order: the user the sheet was opened for, the current singer if
// a song is on, otherwise the partner in a cp room, then someone other than oneself. The first
// entry is the fallback, and NoReceiver stands for an empty list.
int GiftViewController::GetDefaultUser(const List<RoomUserItem>& list) {
    if (list.empty()) {
        return GiftPresenter::NoReceiver;
    }
    const auto holds = [&](int id) {
        return std::ranges::any_of(list, [id](const RoomUserItem& user) { return user.id == id; });
    };
    if (_songMgr.openGiftUserId != 0 && holds(_songMgr.openGiftUserId)) {
        const int id = _songMgr.openGiftUserId;
        // The request is used up once honoured, so the next sheet starts from the usual default.
        // An id that is not in the list stays set.
        _songMgr.openGiftUserId = 0;
        return id;
    }
    const int own = OwnId();
    if (!_songMgr.CurrentSong()) {
        if (_roomInfoMgr.IsCp()) {
            for (const auto& user : list) {
                if (user.cp_info && user.cp_info->id == own) {
                    return user.id;
                }
            }
        }
        // A signed-out user has no own entry to avoid, so the second entry is taken as it is.
        if (own == 0) {
            if (list.size() > 1) {
                return list[1].id;
            }
        } else {
            // The search starts at the second entry. With own id 7, the ids 5, 7, 9 give 9, while
            // 5, 7 give 5 through the fallback below.
            for (std::size_t index = 1; index < list.size(); ++index) {
                if (list[index].id != own) {
                    return list[index].id;
                }
            }
        }
    } else {
        // While a song is on, the singer is the only candidate; a singer missing from the list
        // leads straight to the first entry.
        const int singer = _songMgr.CurrentSong()->user.id;
        if (holds(singer)) {
            return singer;
        }
    }
    return list[0].id;
}

// Checks the receiver, then takes one of three paths: a batch to all guests, a plain gift, or an
// outfit, which first opens a popup to choose from. The order counts, as the later steps use the
// receiver found at the top.
void GiftViewController::SendGift() {
    const int receiverId = _presenter->SelectedUserId;
    const auto* receiver = _presenter->FindReceiver(receiverId);
    if (receiverId == GiftPresenter::NoReceiver || receiver == nullptr) {
        Toast::Show("请选择用户!");
        return;
    }
    const int own = OwnId();
    // Oneself is refused for every kind but outfits, where sending to oneself means buying.
    if (own != 0 && receiverId == own && _GiftSubType != OutfitKind) {
        Toast::Show("不能给自己送礼物!");
        return;
    }
    if (receiverId == GiftPresenter::AllGuestsId) {
        if (_GiftSubType == OutfitKind) {
            Toast::Show("不允许送服装给所有贵宾!");
            return;
        }
        // The owner (unless that is the user), then every seated guest: the host's seat may
        // hold the owner, who is named once.
        List<int> ids;
        if (!_roomInfoMgr.IsOwner()) {
            ids.push_back(_roomInfoMgr.OwnerId());
        }
        // Empty seats (id 0) and the user are skipped. With own id 7, owner 5 and seats 5, 7, 0, 9
        // the ids are 5, 9. If nobody is left, no request is made.
        for (const auto& guest : _chatMgr.GetAllChatUser()) {
            if (guest.Id != own && guest.Id != 0 && std::ranges::find(ids, guest.Id) == ids.end()) {
                ids.push_back(guest.Id);
            }
        }
        if (!ids.empty()) {
            _presenter->SendGiftToAllSeat(std::move(ids));
        }
        return;
    }
    if (_GiftSubType != OutfitKind) {
        _presenter->SendGift(receiverId, receiver->gender.value_or(0));
        return;
    }
    const bool isMyself = own != 0 && receiverId == own;
    // The answer may come after the sheet has closed, so screen and presenter are held weakly. The
    // receiver is fixed at the tap, and giftId comes with the answer, so the purchase matches the
    // outfits shown even if the selection has moved on.
    _presenter->GetGiftClothesDetail(
        [screen = std::weak_ptr(std::static_pointer_cast<GiftViewController>(shared_from_this())),
         presenter = std::weak_ptr(_presenter), receiverId, isMyself](const SuitDetailResponse& data, int giftId) {
            auto popup = FullScreenPopupView::Create<GiftClothesViewController>(
                isMyself, data, [presenter, receiverId, giftId](const GiftClothesOperate& operate) {
                    if (const auto alive = presenter.lock()) {
                        alive->SendGiftClothes(receiverId, giftId, operate.outfitid, operate.price, operate.validtime);
                    }
                });
            if (const auto shown = screen.lock()) {
                shown->_clothesPopup = popup;
            }
            popup->Show();
        });
}

// Either wears the selected outfit and closes the sheet, or, when the user owns none, turns the
// sheet into a shop for oneself. If outfits exist but the selected one does not fit, the sheet
// stays as it is.
void GiftViewController::ChangeClothes() {
    const auto& own = AccountManager::Instance().MySelf3DData();
    // Missing 3D data or any sex other than "male" counts as "0", a woman.
    const std::string sex = own && own->sex == "male" ? "1" : "0";
    if (_presenter->IsCanChangeClothes(sex)) {
        // Raised before the task starts, since the task lowers the flag again on failure; raised
        // afterwards, it could undo that and stay up.
        AccountManager::Instance().SetIsMySelfChangeClothes(true);
        _presenter->ChangeClothes();
        if (const auto sheet = _parent.lock()) {
            sheet->Dismiss();
        }
        return;
    }
    if (!_clothesAdapter->GridItems().empty()) {
        return;
    }
    // Nothing to wear: turn to buying an outfit for oneself.
    _presenter->GiftTab.Post(GiftTabType::Send);
    // Set directly and not through SwitchSendGiftSubType, which would load outfits for the
    // previous receiver. The single refresh at the end loads them once, for the user's own gender.
    _GiftSubType = OutfitKind;
    RefreshSubTypeLook();
    _presenter->SelectedIndex = 0;
    _presenter->SelectedUserId = OwnId();
    RefreshSelectedUserUI();
}

// The flag makes repeated taps harmless. The opposite animator is cancelled first, because both
// move the same view.
void GiftViewController::ShowSelectUserView() {
    if (_IsSelectUserShowing) {
        return;
    }
    _IsSelectUserShowing = true;
    _HideAnimator->Cancel();
    _ShowAnimator->Start(GetLifetime());
}

void GiftViewController::HideSelectUserView() {
    if (!_IsSelectUserShowing) {
        return;
    }
    _IsSelectUserShowing = false;
    _ShowAnimator->Cancel();
    _HideAnimator->Start(GetLifetime());
    // The rows must be bound again to move the chosen mark. Without a search a reload does it;
    // otherwise clearing the search filters anew, and the RoomUserList observer reloads the rows.
    if (_presenter->SearchName.Value().empty()) {
        _userListView->ReloadData();
    } else {
        _presenter->SearchName.Post("");
    }
}

// Starts from the current search text. The keyboard may outlive the sheet, so its callback holds
// the presenter weakly; the text takes the same SearchName path as every other change.
void GiftViewController::OpenSearchKeyboard() {
    auto* window = Window::Current();
    if (window == nullptr) {
        return;
    }
    window->ShowKeyboard(
        _presenter->SearchName.Value(), SearchLimit,
        [presenter = std::weak_ptr(_presenter)](const std::string& text) {
            if (const auto shown = presenter.lock()) {
                shown->SearchName.Post(text);
            }
        },
        nullptr);
}

bool GiftViewController::IsSelected(GiftAdapter& /*adapter*/, const GiftItem& /*item*/, int index) {
    return index == _presenter->SelectedIndex;
}

// The index is stored before the refresh, because the cells ask IsSelected for their highlight.
void GiftViewController::OnItemClicked(GiftAdapter& /*adapter*/, const GiftItem& /*item*/, int index) {
    _presenter->SelectedIndex = index;
    _giftGridView->Refresh();
    RefreshLuckyBagRule();
}

// Also has a side effect: the cell that finds itself chosen writes its remaining days to the
// label. That is why a tap on an outfit needs only the new index and a grid refresh.
bool GiftViewController::IsSelected(ClothesAdapter& /*adapter*/, const MyOutfitResponseItem& item, int index) {
    if (index != _presenter->SelectedIndex) {
        return false;
    }
    UpdateRemainingTime(item.expire);
    return true;
}

void GiftViewController::OnItemClicked(ClothesAdapter& /*adapter*/, const MyOutfitResponseItem& /*item*/, int index) {
    _presenter->SelectedIndex = index;
    _clothesGridView->Refresh();
}

// 12 gives "有效期剩余:12天"; 0 leaves the label blank.
void GiftViewController::UpdateRemainingTime(int expire) {
    _remainingTime->SetText(expire == 0 ? "" : fmt::format("有效期剩余:{}天", expire));
}

// Goes to the Send tab with the gift's sender as receiver; nothing is sent until the user taps
// send. If FindReceiver does not know the id, SendGift asks for a user instead.
void GiftViewController::sendBack(int receiverId) {
    _presenter->GiftTab.Post(GiftTabType::Send);
    _presenter->SelectedUserId = receiverId;
    RefreshSelectedUserUI();
}

// Unlike the grids' overloads, this one compares user ids, not positions, so the mark survives
// filtering.
bool GiftViewController::IsSelected(int index) {
    return index == _presenter->SelectedUserId;
}

void GiftViewController::ClickItem(int index, const RoomUserItem& /*userItem*/) {
    // Stored before the picker closes, since closing reloads the rows and they ask IsSelected for
    // the mark.
    _presenter->SelectedUserId = index;
    RefreshSelectedUserUI();
    HideSelectUserView();
}

}  // namespace Ulvane

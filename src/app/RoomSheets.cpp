/*
 * Opens the bottom sheets of a room screen and keeps the objects that have to last longer than one
 * sheet. Install hands the entry points to the room code, which then reaches Show with the kind of
 * sheet it wants. The gift sheet also draws on a record per screen, made at its first opening,
 * whose opener leads to the diamond purchase and from there back to Show. The records sit in one
 * static list without a lock, so all calls have to come from the same thread.
 */
#include "app/RoomSheets.h"

#include "foundation/OwnerWatch.h"
#include "room/panels/blacklist/BlackListBottomPopupView.h"
#include "room/panels/diamonds/BuyFlowerBottomPopupView.h"
#include "room/panels/gift/GiftBottomPopupView.h"
#include "room/panels/gift/GiftManagerQueue.h"
#include "room/panels/luckybag/ActivityViewController.h"
#include "room/panels/pickers/ChooseReceiverBottomPopupView.h"
#include "room/panels/pickers/ChooseUserBottomPopupView.h"
#include "room/panels/settings/RoomSettingBottomPopupView.h"
#include "room/panels/song/ChooseRecommendSongParentBottomPopupView.h"
#include "room/screens/actions/ActionListBottomPopupView.h"
#include "room/screens/chat/MessageViewController.h"
#include "room/screens/main/MainScreenChildren.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane {
namespace {

// The gift sheet's buy button: the diamond purchase over the same screen, which brings the
// gift sheet back once the diamonds are bought, so that the user can go on sending.
class DiamondOpener final : public BoughtFlowerCallback,
                            public PaySuccessCallback,
                            public std::enable_shared_from_this<DiamondOpener> {
public:
    // `managers` outlive the screen that `parent` names.
    DiamondOpener(std::weak_ptr<BaseViewController> parent, KaraokeManagers& managers)
        : _parent(std::move(parent)), _managers(&managers) {}
    // Does nothing once the screen is gone. The purchase sheet gets this object weakly as its
    // payment callback, which requires that a shared_ptr owns the opener.
    void BoughtFlower() override {
        if (const auto parent = _parent.lock()) {
            auto sheet = BuyFlowerBottomPopupView::Create(false, weak_from_this());
            _sheet = sheet;
            parent->ShowBottomPopupView(sheet);
        }
    }
    // Builds a fresh gift sheet through Show; it finds the screen's existing record and so
    // continues with the same queue and this same opener.
    void PaySuccess() override {
        if (const auto parent = _parent.lock()) {
            RoomSheets::Show(RoomSheet::Gift, *parent, *_managers);
        }
    }
    // Back from the host's payment: the purchase asks whether it was paid.
    void Resume() const {
        // The sheet may have been closed while the user was paying, so one that is gone or on its
        // way out is left alone.
        if (const auto sheet = _sheet.lock(); sheet && !sheet->IsDismissing()) {
            sheet->Controller().Resume();
        }
    }

private:
    // Weak, because the static list owns this opener through the screen's record. A strong pointer
    // would keep the screen alive, and its record would then never be dropped.
    std::weak_ptr<BaseViewController> _parent;
    // Not owned. It may be used only after the parent has been locked, since the managers are
    // known to live just as long as the screen.
    KaraokeManagers* _managers;
    // Weak, so that a dismissed purchase sheet can be freed; it serves only to find the sheet
    // again on Resume.
    std::weak_ptr<BuyFlowerBottomPopupView> _sheet;
};

// What the sheets of one room screen share across openings: the gift queue's adapter, which
// must outlive a gift sheet whose wear request is still running, and the buy button's opener.
struct ScreenSheets {
    // Only compared as an address, never dereferenced.
    const BaseViewController* screen = nullptr;
    OwnerWatch owner;  // the screen's lifetime: an ended one's address may be reused
    // Stays null when the managers have no gift manager.
    std::shared_ptr<GiftManagerQueue> queue;
    std::shared_ptr<DiamondOpener> diamonds;
};

// Drops the records of ended screens on every access, before anyone can search the list. Otherwise
// a new screen at the address of an old one would be given the old queue and opener. Erasing moves
// the remaining records, so a reference or pointer to one must not be kept across another call.
std::vector<ScreenSheets>& Screens() {
    static std::vector<ScreenSheets> screens;
    std::erase_if(screens, [](const ScreenSheets& screen) { return screen.owner.Ended(); });
    return screens;
}

// Returns a pointer into the vector, meant for immediate use: a later call may erase or add
// records and leave it dangling.
ScreenSheets* Find(const BaseViewController& parent) {
    for (auto& screen : Screens()) {
        if (screen.screen == &parent) {
            return &screen;
        }
    }
    return nullptr;
}

// Finds the screen's record or makes it, so that repeated openings of the gift sheet share one
// queue and one opener. The result is a reference into the list and is good only until the list
// changes.
ScreenSheets& SheetsOf(BaseViewController& parent, KaraokeManagers& managers) {
    if (auto* found = Find(parent)) {
        return *found;
    }
    auto& screens = Screens();
    auto& screen = screens.emplace_back();
    screen.screen = &parent;
    screen.owner = OwnerWatch(parent.GetLifetime());
    if (auto* manager = managers.GetGiftManager(); manager != nullptr) {
        screen.queue = std::make_shared<GiftManagerQueue>(*manager, parent.GetLifetime());
    }
    // The opener turns this into a weak pointer. The screen must already be owned by a shared_ptr,
    // so this cannot run from its constructor.
    screen.diamonds = std::make_shared<DiamondOpener>(
        std::static_pointer_cast<BaseViewController>(parent.shared_from_this()), managers);
    return screen;
}

}  // namespace

void RoomSheets::Install() {
    RoomSheetOpener::Install(
        [](RoomSheet sheet, BaseViewController& parent, KaraokeManagers& managers) { Show(sheet, parent, managers); },
        [](BaseViewController& parent) {
            // Searches without creating: a screen that never opened its gift sheet has no purchase
            // to resume. A record that is found has its opener, as SheetsOf sets it before
            // returning.
            if (const auto* screen = Find(parent)) {
                screen->diamonds->Resume();
            }
        });
    RoomSheetOpener::InstallUserPicker(&RoomSheets::ShowChooseUser);
    // Unlike Show, this only makes the sheet and returns it; putting it on the screen is left to
    // the caller.
    MessageViewController::SetReceiverPicker(
        [](KaraokeManagers& managers, std::function<void(std::string)> chosen) -> std::shared_ptr<BottomPopup> {
            return ChooseReceiverBottomPopupView::Create(managers.GetRoomInfoManager(), std::move(chosen));
        });
    MainScreenChildren::SetActivityMaker([](KaraokeManagers& managers) -> std::shared_ptr<BaseViewController> {
        return std::make_shared<ActivityViewController>(managers.GetRoomInfoManager());
    });
}

std::shared_ptr<BottomPopupView> RoomSheets::Show(RoomSheet sheet, BaseViewController& parent,
                                                  KaraokeManagers& managers) {
    std::shared_ptr<BottomPopupView> shown;
    // Without a default case, a value not listed here leaves the pointer null; then no sheet is
    // shown and the caller gets null.
    switch (sheet) {
        case RoomSheet::RoomSetting:
            shown = std::make_shared<RoomSettingBottomPopupView>(
                RoomSettingManagers{.roomInfoManager = managers.GetRoomInfoManager(),
                                    .imManager = managers.GetImManager(),
                                    .rtcManager = &managers.GetRtcManager(),
                                    .karaokeScene = managers.Scene()});
            break;
        case RoomSheet::ChooseRecommendSong:
            shown = ChooseRecommendSongParentBottomPopupView::Create(
                SongSheetManagers{.roomInfoManager = managers.GetRoomInfoManager(),
                                  .songManager = managers.GetSongManager(),
                                  .scene = managers.Scene()});
            break;
        case RoomSheet::Gift:
            shown = Gift(parent, managers);
            break;
        case RoomSheet::ActionList:
            shown = ActionListBottomPopupView::Create(managers);
            break;
        case RoomSheet::BlackList:
            shown = BlackListBottomPopupView::Create(managers.GetRoomInfoManager());
            break;
    }
    if (shown) {
        parent.ShowBottomPopupView(shown);
    }
    return shown;
}

// Only builds the sheet, Show presents it. The queue and the opener come from the screen's record,
// not from the sheet, and so survive its closing.
std::shared_ptr<BottomPopupView> RoomSheets::Gift(BaseViewController& parent, KaraokeManagers& managers) {
    const auto& shared = SheetsOf(parent, managers);
    return GiftBottomPopupView::Create(GiftPanelManagers{.roomInfoManager = managers.GetRoomInfoManager(),
                                                         .songManager = managers.GetSongManager(),
                                                         .chatManager = managers.GetChatManager(),
                                                         .giftQueue = shared.queue,
                                                         .scene = managers.Scene()},
                                       shared.diamonds);
}

void RoomSheets::ShowChooseUser(UserPickerRequest request, BaseViewController& parent, KaraokeManagers& managers) {
    const auto type = request.type;
    // Every type other than the two invitations falls back to picking among all users.
    const auto mode = type == SeatUserPicker::VIPSeatInvite  ? ChooseUserType::VIPSeatInvite
                      : type == SeatUserPicker::ChorusInvite ? ChooseUserType::ChorusInvite
                                                             : ChooseUserType::AllUser;
    parent.ShowBottomPopupView(
        ChooseUserBottomPopupView::Create(ChooseUserManagers{.roomInfoManager = managers.GetRoomInfoManager(),
                                                             .chatManager = managers.GetChatManager(),
                                                             .imManager = managers.GetImManager()},
                                          mode, request.seatIndex, std::move(request.choosenSongItem)));
}

}  // namespace Ulvane

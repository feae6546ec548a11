/*
 * Shows the current song of a live room: tip line, lyrics, download error and the layer for gift
 * movies. `ViewDidLoad` finds the views, observes the presenter and registers for notifications.
 * From then on data runs in a circle: a notification goes to the presenter, whose events come back
 * to the refresh methods here. Views missing from the layout stay null, so the display code checks
 * them before use. `Destroy` cuts the notifications before it ends the presenter.
 */
#include "live/LivebroadcastSongViewController.h"

#include "live/LiveLyricsView.h"
#include "live/Livebroadcast.h"

#include "foundation/AccountManager.h"
#include "foundation/Notification.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Log.h"
#include "platform/toolkit/Element.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/ISongSheetFactory.h"
#include "room/music/screens/SongStageManagers.h"
#include "room/music/screens/SongStageViewController.h"
#include "room/music/stage/ISongStageChannel.h"
#include "ui/BottomPopupView.h"
#include "ui/Label.h"

namespace Ulvane {
namespace {

using Platform::Display;
using Platform::Visibility;

// "Shown" keeps the place in the layout and makes it visible; "removed" gives up the place.
void SetDisplayed(const std::shared_ptr<View>& view, bool displayed) {
    if (view) {
        view->Root().SetStyle({.display = displayed ? Display::Flex : Display::None});
    }
}

void SetVisible(const std::shared_ptr<View>& view, bool visible) {
    if (view) {
        view->Root().SetStyle({.visibility = visible ? Visibility::Visible : Visibility::Hidden});
    }
}

void ShowTipLine(const std::shared_ptr<Label>& tip) {
    // Sets both styles, so the line comes back whether it was removed from the layout or merely
    // made invisible.
    if (tip) {
        tip->Root().SetStyle({.display = Display::Flex, .visibility = Visibility::Visible});
    }
}

void ShowTip(const std::shared_ptr<Label>& tip, std::string text) {
    if (tip) {
        ShowTipLine(tip);
        tip->SetText(std::move(text));
    }
}

// Gives 0 when nobody is signed in; `InitLyricsView` treats 0 as matching no singer.
int OwnAccountId() {
    const auto account = AccountManager::Instance().GetAccount();
    return account ? account->Id : 0;
}

// Picks the managers a song stage needs out of the bundle. `stage` is null because the live room
// cues no 3D stage.
SongStageRoom LiveRoom(KaraokeManagers& managers) {
    return SongStageManagers{.roomInfoManager = managers.GetRoomInfoManager(),
                             .songManager = managers.GetSongManager(),
                             .imManager = managers.GetImManager(),
                             .rtcManager = managers.GetRtcManager(),
                             .chatManager = managers.GetChatManager(),
                             .scene = managers.Scene(),
                             .stage = nullptr}
        .MakeRoom();
}

}  // namespace

LivebroadcastSongViewController::LivebroadcastSongViewController(KaraokeManagers& karaokeManagers)
    : LivebroadcastSongViewController(LiveRoom(karaokeManagers)) {}

LivebroadcastSongViewController::LivebroadcastSongViewController(SongStageRoom room)
    : BaseNoneArgumentsViewController(std::make_shared<LivebroadcastSongPresenter>(std::move(room))) {
    SetContentView(std::string(Layout), "Live");
}

void LivebroadcastSongViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    // With 15 % on the left and 70 % of width, 15 % remains on the right: in a host 1000 wide the
    // stage runs from 150 to 850.
    auto& view = GetView();
    // Centred across its host, so that the lyrics stand in the middle of the picture.
    view.Root().SetStyle({.position = Platform::Position::Absolute,
                          .left = Platform::Length::Percent(15),
                          .width = Platform::Length::Percent(70),
                          .height = Platform::Length::Percent(70)});
    // The stage lies over the live picture: taps between its parts reach what is beneath.
    view.Root().SetPicking(Platform::PickingMode::Ignore);
    // The lyrics view shares ownership of the element found. If there is none, `_lyricsView` stays
    // null and the stage works on without lyrics.
    if (auto* lyrics = view.Root().FindByName("lyrics")) {
        _lyricsView = std::make_shared<LiveLyricsView>(lyrics->shared_from_this());
    } else {
        Platform::Log::Error("LiveSongStage: the layout has no lyrics");
    }
    _tipLabel = view.FindViewByName<Label>("tip_label");
    _errorView = view.FindViewByName<View>("error_view");
    _refreshLabel = view.FindViewByName<Label>("refresh_label");
    _svgaView = view.FindViewByName<View>("svgaview");

    using Self = LivebroadcastSongViewController;
    _presenter->RefreshPrepareUIEvent.Observe(this, [](Self& self) { self.RefreshPrepareUI(); });
    _presenter->LyricsModelEvent.Observe(this, [](Self& self, const std::optional<LyricsModel>& model) {
        if (model) {
            self.InitLyricsView(model);
        }
    });
    _presenter->UpdateAudioProgressEvent.Observe(
        this, [](Self& self, const std::int64_t& position) { self.UpdateAudioProgress(position); });
    // Only the end of the songs is handled here. What a new song shows comes through the prepare,
    // lyrics and progress events.
    _presenter->CurrentSong.Observe(this, [](Self& self, const std::optional<ChoosenSongItem>& song) {
        if (!song) {
            self.RefreshEmptyUI();
        }
    });
    _presenter->DownloadError.Observe(this, [](Self& self, const bool& failed) { self.RefreshErrorUI(failed); });
    // The live stage shows neither the queue place nor the score.
    _presenter->SongIndex.Observe(this, [](Self&, const int&) {});
    _presenter->giftScore.Observe(this, [](Self&, const int&) {});

    if (_refreshLabel) {
        _refreshLabel->Root().AddListener(Platform::PointerEventType::Click,
                                          [this](Platform::PointerEvent&) { _presenter->ErrorRefresh(); });
    }
    // Registered after the views are looked up, because a notification may lead straight to a
    // refresh. `Destroy` removes all of these at once.
    auto& center = NotificationCenter::Default();
    for (const auto name : {SongManager::ChoosenSongListChangeNotification, SongManager::CurrentSongChangeNotification,
                            SongManager::PlayerAudioTrackChange, RoomInfoManager::OwnerChangeNotification,
                            SongFeedbackNotification, RoomInfoManager::SwitchRoleBroadCaster}) {
        center.AddObserver(this, name);
    }
    if (auto* scene = Livebroadcast::Instance(); scene != nullptr && _svgaView) {
        scene->SetShowLyricsView(_svgaView->RootPointer());
    }
    // Starts with the error view hidden, whatever the layout says. With `false` the tip and the
    // lyrics are left alone.
    RefreshErrorUI(false);
}

void LivebroadcastSongViewController::RefreshPrepareUI() {
    ShowTip(_tipLabel, PrepareTip);
    SetDisplayed(_errorView, false);
    if (_lyricsView) {
        _lyricsView->Reset(false);
    }
}

void LivebroadcastSongViewController::RefreshEmptyUI() {
    // An empty tip still keeps its line in the layout, unlike the error case, which removes it.
    ShowTip(_tipLabel, "");
    SetDisplayed(_errorView, false);
    if (_lyricsView) {
        _lyricsView->Reset(false);
    }
}

void LivebroadcastSongViewController::RefreshErrorUI(bool error) {
    SetDisplayed(_errorView, error);
    if (!error) {
        return;
    }
    // The tip gives its place up to the error view; the next `ShowTipLine` brings it back.
    SetDisplayed(_tipLabel, false);
    if (_lyricsView) {
        _lyricsView->Reset(false);
    }
}

void LivebroadcastSongViewController::InitLyricsView(const std::optional<LyricsModel>& lyricsModel) {
    if (!lyricsModel) {
        return;
    }
    const auto& room = _presenter->Room();
    const auto& song = room.songs.CurrentSong();
    // The owner starts such a song: until it plays there is nothing to read.
    if (room.songs.NextSongType() == 1 && (room.roomInfo.IsOwner() || room.roomInfo.IsAdmin())) {
        // The lyrics keep their place unseen while the tip loses its own. `UpdateAudioProgress`
        // brings both back at the first position above 0.
        SetVisible(_lyricsView, false);
        SetDisplayed(_tipLabel, false);
    } else {
        SetVisible(_lyricsView, true);
        ShowTipLine(_tipLabel);
    }
    // A song without lyrics puts its notice into the tip and hands no model to the lyrics view.
    // The text is set even while the tip is hidden, so it is ready when playing starts.
    if (lyricsModel->lines.empty()) {
        if (_tipLabel) {
            _tipLabel->SetText(SongStageViewController::NoLyricsTip(song));
        }
        return;
    }
    // Clears an earlier tip, such as the preparing text, now that there are lyrics to read.
    if (_tipLabel) {
        _tipLabel->SetText("");
    }
    if (_lyricsView) {
        const int own = OwnAccountId();
        // The flag says whether the signed-in user is the singer. Account 7 with a song of user 7
        // gives true; with no account `own` is 0 and the result is false, even for a song whose
        // user id is 0.
        _lyricsView->ResetModel(*lyricsModel, song && own != 0 && song->user.id == own);
    }
}

void LivebroadcastSongViewController::UpdateAudioProgress(std::int64_t progress) {
    // A position of 0 is no proof of playing: it leaves hidden lyrics hidden, while 40 reveals
    // them. The lyrics view is given the position either way.
    if (progress > 0) {
        SetVisible(_lyricsView, true);
        ShowTipLine(_tipLabel);
    }
    if (_lyricsView) {
        _lyricsView->UpdateAudioProgress(progress);
    }
}

void LivebroadcastSongViewController::ShowSheet(std::shared_ptr<BottomPopupView> sheet) {
    const auto parent = Parent();
    if (parent && sheet) {
        parent->ShowBottomPopupView(std::move(sheet));
    }
}

void LivebroadcastSongViewController::ShowChooseSongView(SongSheetTab tabType) {
    // The parent is checked before the sheet is made, so that none is built with no screen to show
    // it.
    if (const auto& sheets = _presenter->Room().sheets; sheets && Parent()) {
        ShowSheet(sheets->SongList(tabType));
    }
}

void LivebroadcastSongViewController::ShowAudioEffectView() {
    if (const auto& sheets = _presenter->Room().sheets; sheets && Parent()) {
        ShowSheet(sheets->AudioEffect());
    }
}

void LivebroadcastSongViewController::OnNotification(const Notification& notification) {
    const auto& name = notification.Name;
    if (name == SongManager::CurrentSongChangeNotification) {
        _presenter->OnLivebroadcastSongChanged();
    } else if (name == SongManager::ChoosenSongListChangeNotification) {
        // Data of another type gives null and the notification is ignored. An empty queue clears
        // the stage, and `CheckSongIndex` still runs with the empty list.
        if (const auto* answer = notification.Data<ChoosenSongListRequestResonse>()) {
            if (answer->total == 0) {
                RefreshEmptyUI();
            }
            _presenter->CheckSongIndex(answer->list);
        }
    } else if (name == RoomInfoManager::OwnerChangeNotification) {
        // Acts only if this user is the new owner. Becoming owner again is harmless to the
        // watchdog, which the presenter starts once.
        if (_presenter->Room().roomInfo.IsOwner()) {
            _presenter->CheckMusicPlayState();
            _presenter->ChangeRoleBroadCaster();
        }
    } else if (name == SongFeedbackNotification) {
        if (const auto& sheets = _presenter->Room().sheets; sheets && Parent()) {
            ShowSheet(sheets->SongFeedback());
        }
    } else if (name == RoomInfoManager::SwitchRoleBroadCaster) {
        // The arguments are fixed; the notification serves as a signal and its data is not read.
        _presenter->Room().channel->SwitchRole(1, true);
    }
}

void LivebroadcastSongViewController::Destroy() {
    // Comes first, so that no notification reaches a presenter that has already ended.
    NotificationCenter::Default().RemoveObserver(this);
    _presenter->Destroy();
    BaseNoneArgumentsViewController::Destroy();
    _lyricsView.reset();  // its slide and countdown end with it
}

}  // namespace Ulvane

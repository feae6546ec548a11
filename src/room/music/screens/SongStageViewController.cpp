/*
 * Shows the current song on the stage and turns taps into calls on the presenter, the song manager
 * or the sheets. Its state arrives by two routes: the presenter's observed values drive the
 * lyrics, time, error and queue position, while notifications drive the buttons, the queue count
 * and the track picture. The refresh methods switch tip, lyrics, error view and play button
 * together, so that one state replaces another. `ViewDidLoad` finds the views before it attaches
 * anything that writes to them, and `Destroy` takes the registrations down again.
 */
#include "room/music/screens/SongStageViewController.h"

#include "foundation/AccountManager.h"
#include "foundation/AssetsManager.h"
#include "foundation/Notification.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Log.h"
#include "platform/toolkit/Element.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/RoomScene.h"
#include "room/core/SongManager.h"
#include "room/music/IPrompter.h"
#include "room/music/ISongSheetFactory.h"
#include "room/music/stage/ISongStageChannel.h"
#include "room/music/views/LyricsView.h"
#include "ui/BottomPopupView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/StringExtension.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

using Platform::Display;
using Platform::Visibility;

constexpr int RecordingRoom = 6;

// Shown takes its place in the layout; hidden gives it up.
void SetShown(const std::shared_ptr<View>& view, bool shown) {
    // Views that the layout lacks, or that chat mode does not look up, are null; ignoring them
    // here spares the callers a check.
    if (!view) {
        return;
    }
    if (shown) {
        view->Root().SetStyle({.display = Display::Flex, .visibility = Visibility::Visible});
    } else {
        view->Root().SetStyle({.display = Display::None});
    }
}

bool IsShown(const std::shared_ptr<View>& view) {
    // Only the inline style is read, which is what `SetShown` writes. A view without an inline
    // display value counts as shown, and a null view as hidden.
    return view && view->Root().InlineStyle().display.value_or(Display::Flex) != Display::None;
}

void SetText(const std::shared_ptr<Label>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

// The song's name stands on a pill of its own, which must not show as a dark blot without a
// name; hidden rather than taken out, so that the time beside it stays put.
void SetName(const std::shared_ptr<Label>& label, std::string text) {
    if (label) {
        label->Root().SetStyle({.visibility = text.empty() ? Visibility::Hidden : Visibility::Visible});
        label->SetText(std::move(text));
    }
}

int OwnAccountId() {
    const auto account = AccountManager::Instance().GetAccount();
    // 0 stands for no account; `InitLyricsView` tests for it before comparing ids.
    return account ? account->Id : 0;
}

}  // namespace

// `room` is passed to the presenter without a move because `_sheets` is still read from it
// afterwards.
SongStageViewController::SongStageViewController(SongStageRoom room, std::weak_ptr<GameModeCallback> callback,
                                                 bool chatMode)
    : BaseNoneArgumentsViewController(std::make_shared<SongPresenter>(room)),
      _chatMode(chatMode),
      _callback(std::move(callback)),
      _sheets(room.sheets) {}

std::string SongStageViewController::NextSongText(const ChoosenSongItem& song) {
    return fmt::format("确定切换 <color=#FF5543> {} </color> 点的 <color=#FF5543> {} </color>",
                       StringExtension::EmojiString(song.user.name, 100), song.song.name);
}

std::optional<std::string> SongStageViewController::RemainingText(double duration, std::int64_t position) {
    // The position is cut to whole seconds before the subtraction. With a duration of 200 and a
    // position of 61500, 61 is taken off, 139 remain and the text is "02:19". Position 200999
    // still gives "00:00"; from 201000 on the result is negative, there is no text, and the caller
    // leaves the label as it was.
    const double remaining = duration - static_cast<double>(position / 1000);
    if (remaining < 0) {
        return std::nullopt;
    }
    const auto seconds = static_cast<std::int64_t>(remaining);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string SongStageViewController::NoLyricsTip(const std::optional<ChoosenSongItem>& song) {
    // No song gives an empty text, which clears the tip. Song type 3 shows the song's name, and
    // the other types share one fixed text.
    if (!song) {
        return "";
    }
    return song->song.song_type == 3 ? song->song.name : "清唱中";
}

void SongStageViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    view.SetAbsolutePosition();
    // The stage lies over the room: taps between its controls reach what is beneath.
    view.Root().SetPicking(Platform::PickingMode::Ignore);
    // The screen works on without lyrics: the code that uses `_lyricsView` checks it for null
    // first.
    if (auto* lyrics = view.Root().FindByName("lyrics")) {
        _lyricsView = std::make_shared<LyricsView>(lyrics->shared_from_this());
    } else {
        Platform::Log::Error("SongStage: the layout has no lyrics");
    }
    _waitPlayListLabel = view.FindViewByName<Label>("wait_play_list_label");
    _musicDurationLabel = view.FindViewByName<Label>("music_duration_label");
    _selectMusicButton = view.FindViewByName<Button>("select_music_button");
    _switchMusicButton = view.FindViewByName<Button>("switch_music_button");
    _tipLabel = view.FindViewByName<Label>("tip_label");
    _errorView = view.FindViewByName<View>("error_view");
    _refreshLabel = view.FindViewByName<Label>("refresh_label");
    _nextMusicButton = view.FindViewByName<Button>("next_music_button");
    _playButton = view.FindViewByName<Button>("play_button");
    _songIndexLabel = view.FindViewByName<Label>("song_index_label");
    _scoreLabel = view.FindViewByName<Label>("score_label");
    _svgaView = view.FindViewByName<View>("svgaview");

    const auto& roomInfo = _presenter->Room().roomInfo;
    if (!_chatMode) {
        // These three are looked up only outside chat mode. In chat mode they stay null, and the
        // helpers and `Wire` pass over them.
        _musicNameLabel = view.FindViewByName<Label>("music_name_label");
        _audioEffectButton = view.FindViewByName<Button>("audio_effect_button");
        _choosenButton = view.FindViewByName<Button>("choosen_button");
        SetShown(_audioEffectButton, false);
        SetText(_waitPlayListLabel, "已点（0）");
        SetText(_musicDurationLabel, "00:00");
        SetName(_musicNameLabel, "");
    }
    // An inspector loses the select button in both modes, whereas the recording room hides it only
    // outside chat mode.
    if (roomInfo.IsInspector() || (!_chatMode && roomInfo.RoomType() == RecordingRoom)) {
        SetShown(_selectMusicButton, false);
    }
    // Attached after the lookups above: a handler that ran earlier would find null views, and its
    // update would be lost without a trace.
    ObservePresenter();
    Wire();
    if (!_chatMode && roomInfo.RoomType() == RecordingRoom) {
        SetShown(_choosenButton, false);
        SetShown(_waitPlayListLabel, false);
    }
    auto& center = NotificationCenter::Default();
    // Each name listed here has its branch in `OnNotification`; a name added to one place needs
    // the other as well.
    for (const auto name : {SongManager::CurrentSongChangeNotification, SongManager::ChoosenSongListChangeNotification,
                            SongManager::PlayerAudioTrackChange, RoomInfoManager::OwnerChangeNotification,
                            SongFeedbackNotification, RoomInfoManager::SwitchRoleBroadCaster}) {
        center.AddObserver(this, name);
    }

    // The state of a room before its first song change.
    SetShown(_playButton, false);
    RefreshErrorUI(false);
    // Shown by hand with the value held now, so that a screen opened in the middle of a song has
    // its name and time at once. Without a song this brings up the empty state.
    ShowSong(_presenter->CurrentSong.Value());
    UpdateSongControls();
    UpdateNextMusicButtonUI();
    UpdateTrackImage();
    // Gift movies for the singer play over the lyrics, where the singer looks.
    if (const auto& layer = _presenter->Room().receiverGiftLayer; layer && _svgaView) {
        layer(_svgaView->RootPointer());
    }
}

void SongStageViewController::ObservePresenter() {
    using Self = SongStageViewController;
    _presenter->RefreshPrepareUIEvent.Observe(this, [](Self& self) { self.RefreshPrepareUI(); });
    _presenter->LyricsModelEvent.Observe(
        this, [](Self& self, const std::optional<LyricsModel>& model) { self.InitLyricsView(model); });
    // One position feeds two displays: the lyrics' progress and the remaining time.
    _presenter->UpdateAudioProgressEvent.Observe(this, [](Self& self, const std::int64_t& position) {
        self.UpdateAudioProgress(position);
        self.UpdateMusicDuration(position);
    });
    _presenter->CurrentSong.Observe(
        this, [](Self& self, const std::optional<ChoosenSongItem>& song) { self.ShowSong(song); });
    _presenter->DownloadError.Observe(this, [](Self& self, const bool& failed) { self.RefreshErrorUI(failed); });
    _presenter->SongIndex.Observe(this, [](Self& self, const int& index) { self.ShowSongIndex(index); });
    _presenter->giftScore.Observe(
        this, [](Self& self, const int& score) { SetText(self._scoreLabel, fmt::format("(积分：{}）", score)); });
}

void SongStageViewController::Wire() {
    auto& songs = _presenter->Room().songs;
    if (_selectMusicButton) {
        _selectMusicButton->SetOnClickListener([this](Button&) { OpenSongList(SongSheetTab::Select); });
    }
    if (_audioEffectButton) {
        _audioEffectButton->SetOnClickListener([this](Button&) { OpenSheet(&ISongSheetFactory::AudioEffect); });
    }
    if (_switchMusicButton) {
        // The tap only flips the setting. The button's picture is redrawn when
        // `PlayerAudioTrackChange` arrives, so it also follows changes made elsewhere that post
        // this notification.
        _switchMusicButton->SetOnClickListener([&songs](Button&) { songs.SetAccompaniment(!songs.Accompaniment()); });
    }
    if (_choosenButton) {
        _choosenButton->SetOnClickListener([this](Button&) { OpenSongList(SongSheetTab::Selected); });
    }
    // The count label doubles as a second way into the selected songs. Chat mode finds the label
    // too but leaves it without a listener.
    if (_waitPlayListLabel && !_chatMode) {
        _waitPlayListLabel->Root().AddListener(Platform::PointerEventType::Click, [this](Platform::PointerEvent&) {
            OpenSongList(SongSheetTab::Selected);
        });
    }
    if (_refreshLabel) {
        _refreshLabel->Root().AddListener(Platform::PointerEventType::Click,
                                          [this](Platform::PointerEvent&) { _presenter->ErrorRefresh(); });
    }
    if (_nextMusicButton) {
        _nextMusicButton->SetOnClickListener([this](Button&) { AskNextSong(); });
    }
    if (_playButton) {
        _playButton->SetOnClickListener([this](Button&) { _presenter->PlayWaitingSong(); });
    }
}

void SongStageViewController::OpenSongList(SongSheetTab tab) {
    if (_chatMode) {
        Platform::Log::Info("点击已点 {}", static_cast<int>(tab));
    }
    const auto parent = Parent();
    // The parent, the sheet factory and the sheet itself may each be missing; the tap then does
    // nothing.
    if (parent && _sheets) {
        if (auto sheet = _sheets->SongList(tab)) {
            parent->ShowBottomPopupView(std::move(sheet));
        }
    }
}

// Takes a pointer to a factory method so that the sheets made without arguments share one path:
// `&ISongSheetFactory::AudioEffect` ends up as `_sheets->AudioEffect()`.
void SongStageViewController::OpenSheet(std::shared_ptr<BottomPopupView> (ISongSheetFactory::*make)()) {
    const auto parent = Parent();
    if (parent && _sheets) {
        if (auto sheet = ((*_sheets).*make)()) {
            parent->ShowBottomPopupView(std::move(sheet));
        }
    }
}

void SongStageViewController::RefreshEmptyUI() {
    SetShown(_tipLabel, true);
    SetText(_tipLabel, EmptyTip);
    // With false this hides the error view and returns before it touches the tip, so the tip set
    // just above stays visible.
    RefreshErrorUI(false);
    SetShown(_playButton, false);
    EmptyLyrics();
}

// The state while a song is being prepared. `InitLyricsView` replaces it once a lyrics model
// arrives, or `RefreshErrorUI(true)` if the download fails.
void SongStageViewController::RefreshPrepareUI() {
    SetShown(_tipLabel, true);
    SetText(_tipLabel, PrepareTip);
    RefreshErrorUI(false);
    SetShown(_playButton, false);
    EmptyLyrics();
}

void SongStageViewController::EmptyLyrics() {
    if (_lyricsView) {
        _lyricsView->Reset(false);
    }
    // Empty rows would only push the tip off the middle.
    SetShown(_lyricsView, false);
}

void SongStageViewController::RefreshErrorUI(bool show) {
    SetShown(_errorView, show);
    // Hiding the error leaves the tip and lyrics to the caller, who knows which state comes next.
    // Showing it removes both, so that they do not stand beside the error.
    if (!show) {
        return;
    }
    SetShown(_tipLabel, false);
    EmptyLyrics();
}

void SongStageViewController::InitLyricsView(const std::optional<LyricsModel>& lyricsModel) {
    // An event without a model changes nothing on the stage.
    if (!lyricsModel) {
        return;
    }
    const auto& room = _presenter->Room();
    const auto& song = room.songs.CurrentSong();
    // With next-song type 1, the owner and admins get the play button in place of tip and lyrics
    // until the music moves. Everyone else sees the lyrics right away, or the tip alone when the
    // model has no lines.
    const bool hostStart = room.songs.NextSongType() == 1 && (room.roomInfo.IsOwner() || room.roomInfo.IsAdmin());
    SetShown(_playButton, hostStart);
    SetShown(_lyricsView, !hostStart && !lyricsModel->lines.empty());
    SetShown(_tipLabel, !hostStart);
    if (lyricsModel->lines.empty()) {
        // Written even while `hostStart` hides the tip, because `UpdateAudioProgress` later shows
        // the tip without setting its text.
        SetText(_tipLabel, NoLyricsTip(song));
        return;
    }
    SetText(_tipLabel, "");
    if (_lyricsView) {
        const int own = OwnAccountId();
        // The model is loaded even while the lyrics are hidden behind the play button, so they are
        // ready when it goes. The test `own != 0` keeps a missing account from matching an entry
        // whose user id is 0.
        _lyricsView->ResetModel(*lyricsModel, song && own != 0 && song->user.id == own);
    }
}

void SongStageViewController::UpdateAudioProgress(std::int64_t position) {
    // A position above 0 shows that the music is running, so the play button gives way to lyrics
    // and tip. Position 0 leaves the button in place. Once it is hidden the block is skipped, and
    // later positions do not restyle the views.
    if (position > 0 && IsShown(_playButton)) {
        SetShown(_playButton, false);
        SetShown(_lyricsView, true);
        SetShown(_tipLabel, true);
    }
    if (_lyricsView) {
        _lyricsView->UpdateAudioProgress(position);
    }
}

void SongStageViewController::UpdateMusicDuration(std::int64_t position) {
    const auto& song = _presenter->CurrentSong.Value();
    // `ShowSong` has already put the label back to "00:00"; a position that arrives after the song
    // is gone must not overwrite it.
    if (!song) {
        return;
    }
    if (auto text = RemainingText(song->song.duration, position)) {
        SetText(_musicDurationLabel, std::move(*text));
    }
}

void SongStageViewController::ShowSong(const std::optional<ChoosenSongItem>& song) {
    if (song) {
        // Position 0 gives the full length: a song of 215 seconds starts at "03:35".
        UpdateMusicDuration(0);
        SetName(_musicNameLabel, song->song.name);
        return;
    }
    // Also hides the play button and empties the lyrics, so nothing of the last song stays on the
    // stage; the three labels below are not covered by it.
    RefreshEmptyUI();
    SetText(_musicDurationLabel, "00:00");
    SetName(_musicNameLabel, "");
    SetText(_scoreLabel, "");
    const auto& roomInfo = _presenter->Room().roomInfo.GetRoomInfo();
    const auto scene = _presenter->Room().scene.lock();
    // The scene is held weakly and may be gone. Without it, or without a video address for the
    // room, whatever is playing is left alone.
    if (scene && roomInfo && roomInfo->mv_url && !roomInfo->mv_url->empty()) {
        scene->PlayVideo(*roomInfo->mv_url, 0);
        scene->SetLoop(true);
    }
}

void SongStageViewController::ShowSongIndex(int index) {
    // Zero and negative values clear the label, 1 has a wording of its own, and from 2 on the
    // number goes into the text: index 3 gives "你前面还有3位".
    if (index <= 0) {
        SetText(_songIndexLabel, "");
    } else if (index == 1) {
        SetText(_songIndexLabel, "下一首是你的歌");
    } else {
        SetText(_songIndexLabel, fmt::format("你前面还有{}位", index));
    }
}

void SongStageViewController::OnNotification(const Notification& notification) {
    const auto& name = notification.Name;
    if (name == SongManager::CurrentSongChangeNotification) {
        OnSongChanged();
    } else if (name == SongManager::ChoosenSongListChangeNotification) {
        // A notification that carries no answer of this type is ignored, and the count keeps its
        // last value.
        if (const auto* answer = notification.Data<ChoosenSongListRequestResonse>()) {
            OnSongListChanged(*answer);
        }
    } else if (name == SongManager::PlayerAudioTrackChange) {
        UpdateTrackImage();
    } else if (name == RoomInfoManager::OwnerChangeNotification) {
        // Whether this user may skip songs depends on being the owner, so the button is worked out
        // anew.
        UpdateNextMusicButtonUI();
        _presenter->OnOwnerChanged();
    } else if (name == SongFeedbackNotification) {
        OpenSheet(&ISongSheetFactory::SongFeedback);
    } else if (name == RoomInfoManager::SwitchRoleBroadCaster) {
        Platform::Log::Info("设为主播1");
        _presenter->Room().channel->SwitchRole(1, true);
    }
}

void SongStageViewController::OnSongChanged() {
    _presenter->OnSongChanged();
    // Both updates read the song manager directly and not the presenter's `CurrentSong`, so they
    // depend on the manager already holding the new song when it posts the change.
    UpdateSongControls();
    UpdateNextMusicButtonUI();
}

void SongStageViewController::OnSongListChanged(const ChoosenSongListRequestResonse& answer) {
    if (!_chatMode) {
        SetText(_waitPlayListLabel, fmt::format("已点（{}）", answer.total));
    }
    // An empty queue brings up the empty state by itself, without waiting for a song change. The
    // presenter still gets the empty list below, so that it can work out the queue position again.
    if (answer.total == 0) {
        RefreshEmptyUI();
    }
    _presenter->CheckSongIndex(answer.list);
}

void SongStageViewController::UpdateSongControls() {
    const auto& songs = _presenter->Room().songs;
    const bool singing = songs.IsBoradCaster() || songs.IsChorus();
    SetShown(_switchMusicButton, singing);
    if (!_chatMode) {
        SetShown(_audioEffectButton, singing);
    }
}

void SongStageViewController::UpdateNextMusicButtonUI() {
    const auto& room = _presenter->Room();
    // Owners and admins may skip another user's song, but only while there is one. `IsBoradCaster`
    // is enough without that check. Outside chat mode the recording room overrides both and hides
    // the button from everyone.
    const bool manager = (room.roomInfo.IsOwner() || room.roomInfo.IsAdmin()) && room.songs.CurrentSong();
    bool shown = room.songs.IsBoradCaster() || manager;
    if (!_chatMode && room.roomInfo.RoomType() == RecordingRoom) {
        shown = false;
    }
    SetShown(_nextMusicButton, shown);
}

void SongStageViewController::UpdateTrackImage() {
    // Without packages (a module started without content) the button shows its colour alone.
    if (!_switchMusicButton || AssetsManager::Instance().Packages().empty()) {
        return;
    }
    // The picture stands for the track a tap would switch to, not the one in use: with the
    // accompaniment on, it is `karaoke_music_origin`.
    const bool accompaniment = _presenter->Room().songs.Accompaniment();
    // A package picture draws only while loaded: the button holds it.
    _switchMusicButton->SetAssetImage(View::GetAssetAddress(
        accompaniment ? "karaoke_music_origin" : "karaoke_music_accompaniment", View::DefaultAssetCollector));
}

void SongStageViewController::AskNextSong() {
    const auto& song = _presenter->Room().songs.CurrentSong();
    if (!song) {
        return;
    }
    // The alert may outlive this screen; its button acts on the entry it names, and only while
    // the presenter lives.
    const std::weak_ptr<SongPresenter> presenter = _presenter;
    // The lambda holds its own copy of the entry, since the reference `song` follows the manager
    // and may change while the alert is open. The alert is kept so that `Destroy` can dismiss it.
    _nextSongAlert = _presenter->Room().prompter->AskRich("提示", NextSongText(*song), "取消", {}, "切换",
                                                          [presenter, named = *song] {
                                                              if (const auto self = presenter.lock()) {
                                                                  self->ConfirmNextSong(named);
                                                              }
                                                          });
}

void SongStageViewController::Destroy() {
    // Removed first, because `OnNotification` works through the presenter, which is destroyed
    // further down; no notification may reach the screen while it is being taken apart.
    NotificationCenter::Default().RemoveObserver(this);
    if (_nextSongAlert) {
        _nextSongAlert->Dismiss();
    }
    _presenter->Destroy();
    BaseNoneArgumentsViewController::Destroy();
    _lyricsView.reset();  // its slide and countdown end with it
}

}  // namespace Ulvane

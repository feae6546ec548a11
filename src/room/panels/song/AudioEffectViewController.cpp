/*
 * Connects the audio layout to the presenter in both directions. Taps and bar movements call
 * presenter operations, and the values these post come back through observers that redraw the
 * labels, bars and preset cells. `ViewDidLoad` sets this up in order: find the views, build the
 * cells, register observers and input actions, then announce the current values. Switching ear
 * monitoring on takes a detour through a headset check before it reaches the presenter.
 */
#include "room/panels/song/AudioEffectViewController.h"

#include "foundation/BaseException.h"
#include "host/NativeUtils.h"
#include "platform/base/Log.h"
#include "room/panels/song/SheetViews.h"
#include "ui/Toast.h"
#include "ui/UlvaneColor.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

// Shared by the track and ear monitoring labels, so both show on in red and off in black.
void ShowSwitch(Label& label, bool on) {
    label.SetText(on ? "开" : "关");
    SheetViews::SetTextColor(label, on ? UlvaneColor::TextRed : UlvaneColor::TextBlack);
}

}  // namespace

AudioEffectViewController::AudioEffectViewController(const SongSheetManagers& managers,
                                                     std::weak_ptr<BottomPopupView> parent)
    : BaseNoneArgumentsViewController(std::make_shared<AudioEffectPresenter>(managers)), _parent(std::move(parent)) {
    SetContentView("layout_audio_effect_view_controller", "Common");
}

void AudioEffectViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _switchTrackButton = view.FindViewByName<Button>("switch_track_button");
    _trackStateLabel = view.FindViewByName<Label>("track_state_label");
    _earMonitoringButton = view.FindViewByName<Button>("ear_monitoring_button");
    _earMonitoringStateLabel = view.FindViewByName<Label>("ear_monitoring_state_label");
    // These strings are lookup keys into the layout, so their spelling can only change together
    // with the view names there.
    _pitchAddButton = view.FindViewByName<Button>("picth_add_button");
    _pitchSubButton = view.FindViewByName<Button>("picth_sub_button");
    _pitchStateLabel = view.FindViewByName<Label>("pitch_state_label");
    _volumeBar = view.FindViewByName<VolumeBar>("volume_bar");
    _musicVolumeBar = view.FindViewByName<VolumeBar>("music_volume_bar");
    _effectScrollView = view.FindViewByName<ScrollView>("effect_scrollview");

    // The index is at once the picture number, the preset number sent on a tap and the position in
    // `_cells`. Cell 3 shows `karaoke_audio_effect_3`, sends 3 and is framed when the preset is 3.
    for (int i = 0; i < PresetCount; ++i) {
        auto cell = std::make_shared<AudioEffectView>();
        cell->SetAssetImage(
            View::GetAssetAddress(fmt::format("karaoke_audio_effect_{}", i), View::DefaultAssetCollector));
        // The outer edges get 11 px and the gaps between cells 7 px: with nine cells the margins
        // add up to 11 + 8 * 7 + 11 = 78 px.
        cell->Root().SetStyle({.marginLeft = Platform::Length::Px(i == 0 ? 11 : 7)});
        if (i == PresetCount - 1) {
            cell->Root().SetStyle({.marginRight = Platform::Length::Px(11)});
        }
        // `i` is captured by value because the tap comes after the loop has ended.
        cell->IconButton->SetOnClickListener([this, i](Button&) { _presenter->SetAudioEffect(i); });
        _effectScrollView->AddSubView(cell);
        _cells.push_back(std::move(cell));
    }

    // The observers capture nothing and reach the controller through the `screen` argument they
    // are handed.
    _presenter->Volume.Observe(
        this, [](AudioEffectViewController& screen, const float& volume) { screen._volumeBar->SetVolume(volume); });
    _presenter->MusicVolume.Observe(this, [](AudioEffectViewController& screen, const float& volume) {
        screen._musicVolumeBar->SetVolume(volume);
    });
    _presenter->IsOriginal.Observe(
        this, [](AudioEffectViewController& screen, const bool& on) { ShowSwitch(*screen._trackStateLabel, on); });
    _presenter->EarMonitoring.Observe(this, [](AudioEffectViewController& screen, const bool& on) {
        ShowSwitch(*screen._earMonitoringStateLabel, on);
    });
    // Zero is the neutral pitch and is drawn in black; any other value, such as -2, is drawn in
    // red with its sign.
    _presenter->Pitch.Observe(this, [](AudioEffectViewController& screen, const int& pitch) {
        screen._pitchStateLabel->SetText(fmt::format("{}", pitch));
        SheetViews::SetTextColor(*screen._pitchStateLabel, pitch != 0 ? UlvaneColor::TextRed : UlvaneColor::TextBlack);
    });
    _presenter->AudioEffect.Observe(this, [](AudioEffectViewController& screen, const int& preset) {
        // Every cell is set again, so the previously selected one loses its frame without being
        // remembered. A preset outside 0 to 8 leaves no cell framed.
        for (std::size_t i = 0; i < screen._cells.size(); ++i) {
            screen._cells[i]->SetSelected(static_cast<int>(i) == preset);
        }
    });

    // The ratio posted by the presenter also returns to the bar through the volume observer above.
    _volumeBar->SetVolumeChangeAction([this](float ratio) { _presenter->SetVolume(ratio); });
    _musicVolumeBar->SetVolumeChangeAction([this](float ratio) { _presenter->SetMusicVolume(ratio); });
    _switchTrackButton->SetOnClickListener([this](Button&) { _presenter->ToggleTrackState(); });
    _earMonitoringButton->SetOnClickListener([this](Button&) { ToggleEarMonitoring(); });
    _pitchAddButton->SetOnClickListener([this](Button&) { _presenter->AddPitch(); });
    _pitchSubButton->SetOnClickListener([this](Button&) { _presenter->SubPitch(); });

    // The presenter read its values in its constructor, before these observers existed. Announcing
    // each one here, after registration, draws the opening state through the same code as later
    // changes.
    _presenter->Volume.ForceNotifyAsync();
    _presenter->MusicVolume.ForceNotifyAsync();
    _presenter->IsOriginal.ForceNotifyAsync();
    _presenter->Pitch.ForceNotifyAsync();
    _presenter->EarMonitoring.ForceNotifyAsync();
    _presenter->AudioEffect.ForceNotifyAsync();
}

// Switching on needs a headset; switching off never asks the host.
void AudioEffectViewController::ToggleEarMonitoring() {
    if (!_presenter->EarMonitoring.Value()) {
        bool headset = false;
        try {
            // When the host call throws, the switch stays off and only a warning is logged; the
            // toast is kept for a definite answer that no headset is present.
            headset = NativeUtils::GetHeadsetStatus();
        } catch (const std::exception& error) {
            Platform::Log::Warning("AudioEffect: no headset status: {}", error.what());
            return;
        }
        if (!headset) {
            Toast::Show("请先佩戴耳机!");
            return;
        }
    }
    // Reached directly when monitoring is on, and only with a headset confirmed when it is off.
    _presenter->ToggleEarMonitoringState();
}

}  // namespace Ulvane

/*
 * Copies the song manager's sound settings into observable values and keeps the two in step. Each
 * operation works out the new setting from the value shown here, writes it to the manager and then
 * posts it to the observers. The manager is held by reference and must outlive the presenter.
 */
#include "room/panels/song/AudioEffectPresenter.h"

namespace Ulvane {
namespace {

constexpr float Percent = 100;

}  // namespace

// The manager keeps volumes as whole percents, so 80 is shown as 0.8. `IsOriginal` is the inverse
// of its accompaniment flag.
AudioEffectPresenter::AudioEffectPresenter(const SongSheetManagers& managers)
    : IsOriginal(!managers.songManager.Accompaniment()),
      EarMonitoring(managers.songManager.EarMonitoring()),
      Pitch(managers.songManager.MusicPitch()),
      Volume(static_cast<float>(managers.songManager.RecorindingVolume()) / Percent),
      MusicVolume(static_cast<float>(managers.songManager.MusicVolume()) / Percent),
      AudioEffect(managers.songManager.AudioEffect()),
      _songManager(managers.songManager) {}

void AudioEffectPresenter::ToggleTrackState() {
    // With vocals playing, `original` is true, so accompaniment is switched on and false is
    // posted.
    const bool original = IsOriginal.Value();
    _songManager.SetAccompaniment(original);
    IsOriginal.Post(!original);
}

void AudioEffectPresenter::ToggleEarMonitoringState() {
    const bool enabled = !EarMonitoring.Value();
    _songManager.SetEarMonitoring(enabled);
    EarMonitoring.Post(enabled);
}

void AudioEffectPresenter::AddPitch() {
    // Both lines read `Pitch` before the post, so the manager and the observers get the same
    // number: from 2, both get 3.
    _songManager.SetMusicPitch(Pitch.Value() + 1);
    Pitch.Post(Pitch.Value() + 1);
}

void AudioEffectPresenter::SubPitch() {
    _songManager.SetMusicPitch(Pitch.Value() - 1);
    Pitch.Post(Pitch.Value() - 1);
}

void AudioEffectPresenter::SetVolume(float volume) {
    // The cast drops the fraction: 0.756 is stored as 75, while observers still receive 0.756.
    _songManager.SetRecorindingVolume(static_cast<int>(volume * Percent));
    Volume.Post(volume);
}

void AudioEffectPresenter::SetMusicVolume(float volume) {
    _songManager.SetMusicVolume(static_cast<int>(volume * Percent));
    MusicVolume.Post(volume);
}

void AudioEffectPresenter::SetAudioEffect(int audioEffect) {
    _songManager.SetAudioEffect(audioEffect);
    _songManager.SelectAudioEffect = audioEffect;
    AudioEffect.Post(audioEffect);
}

}  // namespace Ulvane

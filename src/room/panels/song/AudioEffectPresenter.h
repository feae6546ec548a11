#pragma once
#include "room/panels/song/SongSheetManagers.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/LiveData.h"

namespace Ulvane {

// The singer's sound settings as the song manager holds them at opening; each operation
// writes the song manager (which applies it) and then shows the new value. Changes made
// elsewhere while the panel is open are not shown. Main thread; operations act at once.
class AudioEffectPresenter : public BaseNoneArgumentsPresenter {
public:
    explicit AudioEffectPresenter(const SongSheetManagers& managers);

    LiveData<bool> IsOriginal;  // the track with vocals plays
    LiveData<bool> EarMonitoring;
    LiveData<int> Pitch;
    LiveData<float> Volume;       // voice, 0..1
    LiveData<float> MusicVolume;  // accompaniment, 0..1
    LiveData<int> AudioEffect;    // the preset cell

    void ToggleTrackState();
    void ToggleEarMonitoringState();
    void AddPitch();
    void SubPitch();
    void SetVolume(float volume);
    void SetMusicVolume(float volume);
    void SetAudioEffect(int audioEffect);

private:
    SongManager& _songManager;
};

}  // namespace Ulvane

/*
 * Declares the audio panel's controller, which holds the widgets found at load and the preset
 * cells it builds, while the sound values themselves live in its presenter.
 */
#pragma once
#include "room/panels/song/AudioEffectPresenter.h"
#include "room/panels/song/AudioEffectView.h"
#include "room/panels/song/VolumeBar.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

#include <memory>
#include <vector>

namespace Ulvane {

// A forward declaration is enough because this header only names the sheet inside a weak pointer.
class BottomPopupView;

// The singer's audio panel: track, in-ear monitoring, pitch, the two volumes and nine voice
// presets. Main thread.
class AudioEffectViewController : public BaseNoneArgumentsViewController<AudioEffectPresenter> {
public:
    // Presets are numbered 0 to 8; each number needs a matching picture in the package.
    static constexpr int PresetCount = 9;

    AudioEffectViewController(const SongSheetManagers& managers, std::weak_ptr<BottomPopupView> parent);

    AudioEffectPresenter& Presenter() { return *_presenter; }
    // Dereferences a pointer that is filled in `ViewDidLoad`, so it must not be called before the
    // view has loaded.
    VolumeBar& VoiceBar() { return *_volumeBar; }

protected:
    void ViewDidLoad() override;

private:
    void ToggleEarMonitoring();

    // Weak because the sheet owns this controller; a shared pointer back would keep both alive.
    std::weak_ptr<BottomPopupView> _parent;
    std::shared_ptr<Button> _switchTrackButton;
    std::shared_ptr<Label> _trackStateLabel;
    std::shared_ptr<Button> _earMonitoringButton;
    std::shared_ptr<Label> _earMonitoringStateLabel;
    std::shared_ptr<Button> _pitchAddButton;
    std::shared_ptr<Button> _pitchSubButton;
    std::shared_ptr<Label> _pitchStateLabel;
    std::shared_ptr<VolumeBar> _volumeBar;
    std::shared_ptr<VolumeBar> _musicVolumeBar;
    std::shared_ptr<ScrollView> _effectScrollView;
    // In preset order: the position of a cell is its preset number.
    std::vector<std::shared_ptr<AudioEffectView>> _cells;
};

}  // namespace Ulvane

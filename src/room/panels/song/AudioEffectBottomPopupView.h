#pragma once
#include "room/panels/song/AudioEffectViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The singer's audio sheet, 410 units high. Made with `Create`. Main thread.
class AudioEffectBottomPopupView : public BottomPopupView {
public:
    static constexpr float Height = 410;

    static std::shared_ptr<AudioEffectBottomPopupView> Create(const SongSheetManagers& managers);
    AudioEffectBottomPopupView();
    void Destroy() override;

    AudioEffectViewController& Controller() { return *_audioEffectViewController; }

private:
    std::shared_ptr<AudioEffectViewController> _audioEffectViewController;
};

}  // namespace Ulvane

#pragma once
#include "room/panels/song/SongFeedbackViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The song wish sheet, 65 % of the screen high. Made with `Create`: the form holds the sheet
// weakly to close it after a submit. Main thread.
class SongFeedbackBottomPopupView : public BottomPopupView {
public:
    static std::shared_ptr<SongFeedbackBottomPopupView> Create(const SongSheetManagers& managers);
    SongFeedbackBottomPopupView();
    void Destroy() override;

    SongFeedbackViewController& Controller() { return *_songFeedbackViewController; }

private:
    std::shared_ptr<SongFeedbackViewController> _songFeedbackViewController;
};

}  // namespace Ulvane

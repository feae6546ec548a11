#pragma once
#include "room/panels/song/ChooseRecommendSongParentViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The recommended-song editor sheet, 75 % of the screen high. Made with `Create`. Main thread.
class ChooseRecommendSongParentBottomPopupView : public BottomPopupView {
public:
    static std::shared_ptr<ChooseRecommendSongParentBottomPopupView> Create(const SongSheetManagers& managers);
    ChooseRecommendSongParentBottomPopupView();
    void Destroy() override;

    ChooseRecommendSongParentViewController& Controller() { return *_chooseRecommendSongParentViewController; }

private:
    std::shared_ptr<ChooseRecommendSongParentViewController> _chooseRecommendSongParentViewController;
};

}  // namespace Ulvane

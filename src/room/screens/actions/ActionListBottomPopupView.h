#pragma once
#include "room/screens/KaraokeManagers.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

class ActionListViewController;

// The action sheet: 416 units high with rounded top corners, over the action grid. Made with
// `Create`; the screen that shows it holds it. The bundle must outlive it.
class ActionListBottomPopupView : public BottomPopupView {
public:
    static constexpr float Height = 416;

    static std::shared_ptr<ActionListBottomPopupView> Create(KaraokeManagers& karaokeManagers);
    // Public for `std::make_shared`; use `Create`.
    ActionListBottomPopupView();

    const std::shared_ptr<ActionListViewController>& Controller() const { return _controller; }

    // The sheet's view, then the grid's screen.
    void Destroy() override;

private:
    std::shared_ptr<ActionListViewController> _controller;
};

}  // namespace Ulvane

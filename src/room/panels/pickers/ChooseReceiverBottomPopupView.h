#pragma once
#include "room/panels/pickers/BChooseReceiverViewCallback.h"
#include "room/panels/pickers/ChooseReceiverViewController.h"
#include "ui/BottomPopupView.h"

#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

// The receiver picker: a sheet half the screen high over the room's users, for a mention in a
// chat message. A tapped row hands its user's name to `chooseName` and closes the sheet;
// dismissing it otherwise calls nothing. The opener shows it and holds it; the room's managers
// outlive it. Main thread.
class ChooseReceiverBottomPopupView : public BottomPopupView, public BChooseReceiverViewCallback {
public:
    static constexpr int HeightPercent = 50;
    using ChooseName = std::function<void(std::string)>;

    static std::shared_ptr<ChooseReceiverBottomPopupView> Create(const RoomInfoManager& roomInfoManager,
                                                                 ChooseName chooseName);

    ChooseReceiverBottomPopupView();  // public for `std::make_shared`; use `Create`
    void Destroy() override;

    void ClosePopupView(const std::string& parm) override;
    ChooseReceiverViewController& Controller() { return *_chooserUserViewController; }

private:
    std::shared_ptr<ChooseReceiverViewController> _chooserUserViewController;
    ChooseName _chooseNameCallback;
};

}  // namespace Ulvane

#pragma once
#include "room/screens/seats/SeatManagers.h"
#include "ui/BaseNoneArgumentsPresenter.h"

namespace Ulvane {

// The leave-seat sheet's presenter: only the room's managers, which must outlive it.
class LeaveChatSeatPresenter : public BaseNoneArgumentsPresenter {
public:
    explicit LeaveChatSeatPresenter(SeatManagers karaokeManagers) : KaraokeManagers(std::move(karaokeManagers)) {}
    SeatManagers KaraokeManagers;
};

}  // namespace Ulvane

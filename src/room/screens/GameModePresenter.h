#pragma once
#include "room/screens/KaraokeManagers.h"

#include "ui/BaseNoneArgumentsPresenter.h"

namespace Ulvane {

// The presenter of the light game's screen form (`LightViewController`): it holds the room's
// bundle and nothing more. `karaokeManagers` must outlive it. Main thread only.
class GameModePresenter : public BaseNoneArgumentsPresenter {
public:
    explicit GameModePresenter(KaraokeManagers& karaokeManagers) : _karaokeManagers(karaokeManagers) {}

    KaraokeManagers& GetKaraokeManagers() const { return _karaokeManagers; }

private:
    KaraokeManagers& _karaokeManagers;
};

}  // namespace Ulvane

#pragma once
#include "room/screens/GameModePresenter.h"
#include "room/screens/KaraokeManagers.h"

#include "ui/BaseNoneArgumentsViewController.h"

namespace Ulvane {

class ImManager;

// The light game as a screen of its own, which no room screen builds: the seats light their
// lamps through `LightView` on the main screen. It keeps the bundle's messaging manager for a
// host that binds it, loads no layout of its own and destroys itself as its base does.
// `karaokeManagers` must outlive it. Main thread only.
class LightViewController final : public BaseNoneArgumentsViewController<GameModePresenter> {
public:
    explicit LightViewController(KaraokeManagers& karaokeManagers);

    ImManager& GetImManager() const { return _imManager; }

private:
    ImManager& _imManager;
};

}  // namespace Ulvane

/*
 * Creates the screen's own `GameModePresenter` from the bundle and keeps a reference to the
 * bundle's messaging manager.
 */
#include "room/screens/LightViewController.h"

#include <memory>

namespace Ulvane {

LightViewController::LightViewController(KaraokeManagers& karaokeManagers)
    : BaseNoneArgumentsViewController(std::make_shared<GameModePresenter>(karaokeManagers)),
      _imManager(karaokeManagers.GetImManager()) {}

}  // namespace Ulvane

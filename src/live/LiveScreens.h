#pragma once
#include "live/LivebroadcastVideoManager.h"

namespace Ulvane {

// The live room's screens for its video engine: the main screen (with its seat strip, song stage
// and song sheet) and the beauty settings screen, each shown as the root of the live window. The window that a screen
// replaces goes with its screen; the last one goes with the engine. Main thread only.
class LiveScreens {
public:
    static LivebroadcastVideoManager::Screens Make();
    // Every video engine made afterwards without screens of its own gets these, and every live
    // main screen its children.
    static void Install();
};

}  // namespace Ulvane

#pragma once
#include "foundation/Async.h"

namespace Ulvane {

// The signed-in user's collected songs, as both song lists change them.
class SongCollection {
public:
    // Collects (`collected` true) or uncollects the song; a failure is thrown.
    static Task<> Set(int songId, bool collected);
};

}  // namespace Ulvane

#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// Data of "/chorus/invite/ask": an invitation to sing a queued song as a chorus.
struct IMUserChorusInviteAskData {
    int song_id = 0;
    std::string song_name;  // shown to the invited user
    int user_id = 0;        // who chose the entry; the answer goes there
};
ULVANE_RECORD(IMUserChorusInviteAskData, song_id, song_name, user_id)

}  // namespace Ulvane

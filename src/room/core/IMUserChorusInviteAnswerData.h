#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// Data of "/chorus/invite/answer"; the song members come back unchanged.
struct IMUserChorusInviteAnswerData {
    int song_id = 0;
    std::string song_name;
    bool agree = false;
};
ULVANE_RECORD(IMUserChorusInviteAnswerData, song_id, song_name, agree)

}  // namespace Ulvane

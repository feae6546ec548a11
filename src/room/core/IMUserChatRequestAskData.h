#pragma once
#include "foundation/Character3DData.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// Data of "/chat/request/ask": an application for a free guest seat, to the owner or
// the proxy host. Only `seatIndex` is required.
struct IMUserChatRequestAskData {
    int seatIndex = 0;                         // 0 to 7
    std::optional<Character3DData> character;  // the outfit of the user who takes the seat
    std::optional<int> microphone_state;       // a MiconphoneState value
    std::optional<int> cp_id;                  // the CP partner's account; 0 for none
    std::optional<std::string> cp_icon;
    std::optional<std::string> cp_sex;
    std::optional<int> cp_grade;
    std::optional<std::string> avatar_frame_name;
};
ULVANE_RECORD(IMUserChatRequestAskData, seatIndex, character, microphone_state, cp_id, cp_icon, cp_sex, cp_grade,
              avatar_frame_name)

}  // namespace Ulvane

#pragma once
#include "foundation/Character3DData.h"
#include "foundation/GiftSendCmdDataUser.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The user on a guest seat; `Id` 0 in a seat list marks a free seat. The first three members
// are capitalised on the wire; reading also takes them in lower case. Never changed once
// stored: a change is a copy.
struct ChatUser {
    int Id = 0;
    std::string Name;
    std::string Icon;
    int follow_state = 0;  // a FollowState value, as received
    std::optional<Character3DData> character;
    std::optional<int> microphone_state;  // a MiconphoneState value
    std::optional<GiftSendCmdDataUser> cp_info;
    std::optional<bool> is_cp;
    std::optional<int> cp_grade;  // level 1 when absent
    std::optional<int> receive_diamond_amount;
    std::optional<int> offset_position;  // 5 and -5 on the two seats of a partner pair
    std::optional<std::string> avatar_frame_name;
};
ULVANE_RECORD(ChatUser, Id, Name, Icon, follow_state, character, microphone_state, cp_info, is_cp, cp_grade,
              receive_diamond_amount, offset_position, avatar_frame_name)

}  // namespace Ulvane

#pragma once
#include "foundation/GiftSendCmdDataUser.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// Data of "/room/cp/establish": two users have formed a CP.
struct CpMessage {
    GiftSendCmdDataUser initiator;
    GiftSendCmdDataUser receive;
    int cp_grade = 0;
    std::string message;  // shown as it comes
};
ULVANE_RECORD(CpMessage, initiator, receive, cp_grade, message)

}  // namespace Ulvane

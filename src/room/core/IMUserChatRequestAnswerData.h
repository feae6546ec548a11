#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Data of "/chat/request/answer": the answer to an application.
struct IMUserChatRequestAnswerData {
    int seatIndex = 0;
    bool agree = false;
};
ULVANE_RECORD(IMUserChatRequestAnswerData, seatIndex, agree)

}  // namespace Ulvane

#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// The lucky bag a gift came out of.
struct GiftSendCmdDataLuckyBag {
    int id = 0;  // carried only
    std::string name;
    bool send_message = false;  // true: the chat list adds a win line
};
ULVANE_RECORD(GiftSendCmdDataLuckyBag, id, name, send_message)

}  // namespace Ulvane

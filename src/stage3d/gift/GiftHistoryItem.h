#pragma once
#include "room/core/GiftSendCmdData.h"

#include <chrono>
#include <string>

namespace Ulvane {

// A gift the signed-in user received, as the gift panel lists it.
struct GiftHistoryItem {
    GiftSendCmdData GiftData;
    std::chrono::system_clock::time_point GiftTime;  // when it arrived
    std::string name;                                // the catalogue's name, else the message's gift name, else ""
};

}  // namespace Ulvane

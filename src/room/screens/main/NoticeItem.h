#pragma once
#include "room/core/GiftRoomData.h"

#include <string>

namespace Ulvane {

// One marquee entry: a gift sent in another room, with the room it leads to.
struct NoticeItem {
    GiftRoomData roomData;
    std::string contentText;
    int Count = 1;
};

}  // namespace Ulvane

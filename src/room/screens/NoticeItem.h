#pragma once
#include "room/core/GiftRoomData.h"

#include <string>
#include <utility>

namespace Ulvane {

// One entry of the gift marquee: the room the gift was sent in, so that a tap can go there,
// and its rich text.
class NoticeItem {
public:
    NoticeItem(GiftRoomData data, std::string pText, int pCount)
        : roomData(std::move(data)), contentText(std::move(pText)), Count(pCount) {}

    GiftRoomData roomData;    // NOLINT(readability-identifier-naming)
    std::string contentText;  // NOLINT(readability-identifier-naming)
    int Count = 1;            // every producer sets 1
};

}  // namespace Ulvane

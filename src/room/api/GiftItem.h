#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/Gift3DData.h"
#include "room/api/GiftListRequest.h"

#include <functional>
#include <optional>

namespace Ulvane {

// A listed gift with its effect definition; made in memory, never sent or read.
struct GiftItem {
    GiftListResponseItem info;
    Gift3DData data;
};
ULVANE_RECORD(GiftItem, info, data)

// The gift catalogue's look-up by definition id: the definition, or nothing.
using Gift3DLookup = std::function<std::optional<Gift3DData>(int id)>;

// The key of a listed gift's definition: `id` × 10 + 1 for an outfit gift, `id` otherwise;
// nothing when that key does not fit in an int.
std::optional<int> Gift3DDataKey(const GiftListResponseItem& gift);

// The gifts a room can offer: each listed gift that has a definition, in list order.
List<GiftItem> JoinGiftList(const List<GiftListResponseItem>& gifts, const Gift3DLookup& lookup);

}  // namespace Ulvane

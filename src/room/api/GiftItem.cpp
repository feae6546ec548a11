#include "room/api/GiftItem.h"

#include <cstdint>
#include <limits>

namespace Ulvane {

std::optional<int> Gift3DDataKey(const GiftListResponseItem& gift) {
    // The id comes from the back end; an outfit key beyond int's range names no definition.
    const std::int64_t key = gift.gift_type == 3 ? std::int64_t{gift.id} * 10 + 1 : gift.id;
    if (key < std::numeric_limits<int>::min() || key > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(key);
}

List<GiftItem> JoinGiftList(const List<GiftListResponseItem>& gifts, const Gift3DLookup& lookup) {
    List<GiftItem> offered;
    for (const auto& gift : gifts) {
        const auto key = Gift3DDataKey(gift);
        if (!key) {
            continue;
        }
        if (auto data = lookup(*key)) {
            offered.push_back({.info = gift, .data = std::move(*data)});
        }
    }
    return offered;
}

}  // namespace Ulvane

/*
 * Checks how JoinGiftList pairs listed gifts with definitions from a lookup: which ids it asks
 * for, which gifts it drops and in which order the rest come out.
 */
#include "room/api/GiftItem.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace Ulvane {
namespace {

TEST(GiftItemTest, ListedGiftsJoinTheirDefinitionsInListOrder) {
    const std::map<int, Gift3DData> catalogue = {
        {7, {.id = 7, .name = "玫瑰", .sprite = "rose", .icon = "rose", .animation_type = 0}},
        {71, {.id = 71, .name = "西装", .sprite = "suit", .icon = "suit", .animation_type = 3}},
        {9, {.id = 9, .name = "火箭", .sprite = "rocket", .icon = "rocket", .animation_type = 1}},
    };
    std::vector<int> asked;
    const Gift3DLookup lookup = [&](int id) -> std::optional<Gift3DData> {
        asked.push_back(id);
        const auto found = catalogue.find(id);
        return found == catalogue.end() ? std::nullopt : std::optional(found->second);
    };
    // With a 32-bit int this is 214748365, and 214748365 × 10 + 1 = 2147483651, just above
    // 2147483647.
    const int huge = std::numeric_limits<int>::max() / 10 + 1;  // × 10 + 1 leaves int's range
    const List<GiftListResponseItem> listed = {
        {.id = 9, .name = "火箭", .price = 100, .gift_type = 2, .sub_type = 0},
        {.id = 7, .name = "西装", .price = 520, .gift_type = 3, .sub_type = 2},
        {.id = 8, .name = "无定义", .price = 1, .gift_type = 1, .sub_type = 0},
        {.id = 7, .name = "玫瑰", .price = 1, .gift_type = 1, .sub_type = 0},
        {.id = huge, .name = "越界", .price = 1, .gift_type = 3, .sub_type = 2},
    };

    const auto offered = JoinGiftList(listed, lookup);

    // Gift 7 with sub_type 2 is looked up as 7 × 10 + 1 = 71, while the plain gift 7 keeps its id.
    // The huge id is never asked for, as its product would overflow.
    EXPECT_EQ(asked, (std::vector<int>{9, 71, 8, 7}));
    // Gift 8 was asked for but has no definition, so it drops out like the huge one: five listed,
    // three offered.
    ASSERT_EQ(offered.size(), 3U);
    EXPECT_EQ(offered[0].info, listed[0]);
    EXPECT_EQ(offered[0].data, catalogue.at(9));
    EXPECT_EQ(offered[1].info, listed[1]);
    EXPECT_EQ(offered[1].data, catalogue.at(71));
    EXPECT_EQ(offered[2].info, listed[3]);
    EXPECT_EQ(offered[2].data, catalogue.at(7));
}

}  // namespace
}  // namespace Ulvane

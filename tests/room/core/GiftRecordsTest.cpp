/*
 * Checks how the gift, outfit and couple records are read from JSON and written back. The first
 * test sends complete texts through both conversions and expects the very same text, which pins
 * member names, member order and the writing of nulls. The second leaves members out one case at a
 * time and separates those that may be absent from those whose absence makes the conversion throw.
 */
#include "room/core/ClothesChangeCmdData.h"
#include "room/core/CpMessage.h"
#include "room/core/GiftMessage.h"
#include "room/core/GiftSendCmdData.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

// Reads the text into a T and writes it again. The comparison is on the text, not on parsed
// values, so an expected text must be compact and list its members in the order the writer uses;
// one added space would fail.
template <typename T>
void ExpectRoundTrip(std::string_view text) {
    EXPECT_EQ(ToJsonString(FromJsonString<T>(text)), text);
}

// Holds both forms of an optional member: the sender's character is a full object, while the
// receiver's character and the owner are null. A null has to be written back as null, because
// leaving the member out would change the text.
constexpr std::string_view kGiftSend =
    R"({"sender":{"id":2,"name":"小明","icon":"i2","character":{"sex":"male","face":"f","hair":"h","eyebrow":"e",)"
    R"("beard":"b","accessories":"a","suit":"s"}},"receiver":{"id":1,"name":"房主","icon":"i1","character":null},)"
    R"("singer":{"id":1,"name":"房主","icon":"i1","character":null},"owner":null,)"
    R"("song":{"id":445417,"name":"歌","icon":"c"},"gift":{"id":7,"name":"玫瑰","selected_id":0},)"
    R"("outfit":{"id":3,"gift_id":12,"name":"西装","icon":"o","model":"suit_12","colour":3},)"
    R"("lucky_bag":{"id":1,"name":"福袋","send_message":true},"cp_info":{"id":5,"name":"伴","icon":"i5",)"
    R"("character":null},"is_cp":true,"cp_grade":4,"intimacy_amount":52})";

TEST(GiftRecordsTest, GiftAndOutfitCommandsTravelUnchanged) {
    ExpectRoundTrip<GiftSendCmdData>(kGiftSend);
    ExpectRoundTrip<ClothesChangeCmdData>(
        R"({"user":{"id":2,"name":"n","icon":"i","character":null},"outfit":{"id":3,"gift_id":12,"name":"西装",)"
        R"("icon":"o","model":"suit_12","colour":3}})");
    ExpectRoundTrip<GiftMessage>(
        R"({"room":{"id":88,"name":"K歌房"},"sender":{"id":2,"name":"a","icon":"i","character":null},)"
        R"("receiver":{"id":3,"name":"b","icon":"j","character":null},"gift":{"id":9,"name":"火箭","selected_id":9}})");
    ExpectRoundTrip<CpMessage>(
        R"({"initiator":{"id":2,"name":"a","icon":"i","character":null},"receive":{"id":3,"name":"b","icon":"j",)"
        R"("character":null},"cp_grade":1,"message":"恭喜 <b>a</b> 与 b"})");
    // Two deliveries of one message are equal records.
    EXPECT_EQ(FromJsonString<GiftSendCmdData>(kGiftSend), FromJsonString<GiftSendCmdData>(kGiftSend));
}

TEST(GiftRecordsTest, OnlyTheMarkedMembersAreRequired) {
    const auto bare = FromJsonString<GiftSendCmdData>(
        R"({"sender":{"id":2,"name":"a","icon":"i"},"receiver":{"id":3,"name":"b","icon":"j"},"is_cp":false,)"
        R"("cp_grade":0,"intimacy_amount":0})");
    // Members absent from the text read as empty, just as an explicit null does, so callers must
    // test each of these before use.
    EXPECT_FALSE(bare.gift || bare.singer || bare.owner || bare.song || bare.outfit || bare.lucky_bag || bare.cp_info);
    EXPECT_FALSE(FromJsonString<ClothesChangeCmdData>(R"({"user":{"id":2,"name":"a","icon":"i"}})").outfit);

    // Each text breaks one rule: no sender, no is_cp, a null intimacy_amount, a sender without
    // icon, a character with nothing but sex, a gift without selected_id, an outfit without model.
    // The last three show that an optional object, once present, must be complete.
    const std::string required[] = {
        R"({"receiver":{"id":3,"name":"b","icon":"j"},"is_cp":false,"cp_grade":0,"intimacy_amount":0})",
        R"({"sender":{"id":2,"name":"a","icon":"i"},"receiver":{"id":3,"name":"b","icon":"j"},"cp_grade":0,)"
        R"("intimacy_amount":0})",
        R"({"sender":{"id":2,"name":"a","icon":"i"},"receiver":{"id":3,"name":"b","icon":"j"},"is_cp":false,)"
        R"("cp_grade":0,"intimacy_amount":null})",
        R"({"sender":{"id":2,"name":"a"},"receiver":{"id":3,"name":"b","icon":"j"},"is_cp":false,"cp_grade":0,)"
        R"("intimacy_amount":0})",
        R"({"sender":{"id":2,"name":"a","icon":"i","character":{"sex":"male"}},"receiver":{"id":3,"name":"b",)"
        R"("icon":"j"},"is_cp":false,"cp_grade":0,"intimacy_amount":0})",
        R"({"sender":{"id":2,"name":"a","icon":"i"},"receiver":{"id":3,"name":"b","icon":"j"},"is_cp":false,)"
        R"("cp_grade":0,"intimacy_amount":0,"gift":{"id":7,"name":"玫瑰"}})",
        R"({"sender":{"id":2,"name":"a","icon":"i"},"receiver":{"id":3,"name":"b","icon":"j"},"is_cp":false,)"
        R"("cp_grade":0,"intimacy_amount":0,"outfit":{"id":3,"gift_id":12,"name":"x","icon":"o","colour":3}})",
    };
    for (const auto& text : required) {
        EXPECT_THROW(FromJsonString<GiftSendCmdData>(text), ModelConvertExecption) << text;
    }
    // Room and gift are both missing here, and the message is missing in the next case; neither
    // record has a default for them.
    EXPECT_THROW(FromJsonString<GiftMessage>(
                     R"({"sender":{"id":2,"name":"a","icon":"i"},"receiver":{"id":3,"name":"b","icon":"j"}})"),
                 ModelConvertExecption);
    EXPECT_THROW(FromJsonString<CpMessage>(R"({"initiator":{"id":2,"name":"a","icon":"i"},)"
                                           R"("receive":{"id":3,"name":"b","icon":"j"},"cp_grade":1})"),
                 ModelConvertExecption);
}

}  // namespace
}  // namespace Ulvane

/*
 * Pins the JSON form of the small records that carry room operations: text read into a record and
 * written again must come out identical, and a member that is missing, null or of the wrong type
 * must make the reading throw.
 */
#include "room/core/GiftClothesOperate.h"
#include "room/core/IMUserChorusInviteAnswerData.h"
#include "room/core/IMUserChorusInviteAskData.h"
#include "room/core/MicophoneOperate.h"
#include "room/core/RoomGameOperate.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

// Starts from text and compares text, so it fixes key names, key order and spacing as well as
// values, and the records need no comparison operator.
template <typename T>
void ExpectRoundTrip(std::string_view text) {
    EXPECT_EQ(ToJsonString(FromJsonString<T>(text)), text);
}

TEST(RoomOperateRecordsTest, RoomOperationsTravelUnchanged) {
    ExpectRoundTrip<IMUserChorusInviteAskData>(R"({"song_id":445417,"song_name":"晴天","user_id":5})");
    ExpectRoundTrip<IMUserChorusInviteAnswerData>(R"({"song_id":445417,"song_name":"晴天","agree":true})");
    ExpectRoundTrip<RoomGameOperate>(R"({"userId":8,"mode":2,"operate":23})");
    ExpectRoundTrip<MicophoneOperate>(R"({"index":-1,"operate":1})");
    ExpectRoundTrip<GiftClothesOperate>(R"({"outfitid":3,"price":520,"validtime":7})");
}

TEST(RoomOperateRecordsTest, EveryMemberIsRequired) {
    // In turn: song_id absent, song_name null, user_id absent. Null counts as missing even for a
    // text member.
    const char* missing[] = {R"({"song_name":"x","user_id":5})", R"({"song_id":1,"song_name":null,"user_id":5})",
                             R"({"song_id":1,"song_name":"x"})"};
    for (const auto* text : missing) {
        EXPECT_THROW(FromJsonString<IMUserChorusInviteAskData>(text), ModelConvertExecption) << text;
    }
    EXPECT_THROW(FromJsonString<IMUserChorusInviteAnswerData>(R"({"song_id":1,"song_name":"x"})"),
                 ModelConvertExecption);
    EXPECT_THROW(FromJsonString<RoomGameOperate>(R"({"userId":8,"mode":2})"), ModelConvertExecption);
    // All keys are present here, but "1" is text: a number in quotes is not converted.
    EXPECT_THROW(FromJsonString<MicophoneOperate>(R"({"index":0,"operate":"1"})"), ModelConvertExecption);
}

}  // namespace
}  // namespace Ulvane

/*
 * Checks that a room setting survives the trip through JSON, compares member by member, and hides
 * its entry code when printed. Most tests start from a fresh Sample(), change one member and
 * compare.
 */
#include "foundation/RoomSetting.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

// Leaves is_inspector, family_vice_leader_id and notice unset, because the equality test sets them
// to make a difference.
RoomSetting Sample() {
    return RoomSetting{.id = 42,
                       .scene = "ChatRoom",
                       .channel = "room-42",
                       .name = "夜歌",
                       .owner_id = 1,
                       .chat_mode = 2,
                       .chat_background_index = 5,
                       .game_type = 3,
                       .code = 864213,
                       .cp_info_name = "partner",
                       .song_id = 445417,
                       .mv_url = "https://127.0.0.1/mv.mp4"};
}

TEST(RoomSettingTest, AbsentOptionalsAreWrittenAsNullAndReadBackEqual) {
    const RoomSetting setting{.id = 9, .scene = "Default"};
    const auto text = ToJsonString(setting);
    // An absent optional is written as null and not left out, so its key is present in the text.
    for (const auto* member :
         {"room_type", "code", "is_inspector", "super_admin", "cp_info_id", "family_vice_leader_id", "cp_info_name",
          "avatar_frame_name", "mv_url", "bottom_background_url"}) {
        EXPECT_NE(text.find(std::string("\"") + member + "\":null"), std::string::npos) << member;
    }
    EXPECT_EQ(FromJsonString<RoomSetting>(text), setting);
    EXPECT_EQ(FromJsonString<RoomSetting>(ToJsonString(Sample())), Sample());
}

TEST(RoomSettingTest, EqualityCoversEveryMemberIncludingAbsentOptionals) {
    EXPECT_EQ(Sample(), Sample());
    auto other = Sample();
    other.is_inspector = false;  // absent differs from false
    EXPECT_NE(other, Sample());
    other = Sample();
    // An optional holding 0 is not equal to an empty one, although both might read as "none".
    other.family_vice_leader_id = 0;
    EXPECT_NE(other, Sample());
    other = Sample();
    other.notice = "x";
    EXPECT_NE(other, Sample());
}

TEST(RoomSettingTest, ItsTextFormNeverShowsTheEntryCode) {
    const auto text = ToString(Sample());
    // The digits must occur in no other member of Sample(), or this search would find them there.
    EXPECT_EQ(text.find("864213"), std::string::npos) << text;
    EXPECT_NE(text.find("code = ***"), std::string::npos) << text;
    EXPECT_NE(text.find("id = 42"), std::string::npos) << text;
    EXPECT_NE(text.find("song_id = 445417"), std::string::npos) << text;

    auto without = Sample();
    without.code.reset();
    // An absent code prints as nothing before the comma, so the text still shows whether a code is
    // set.
    EXPECT_NE(ToString(without).find("code = ,"), std::string::npos);
}

TEST(RoomSettingTest, AMissingRequiredMemberIsRefused) {
    // `id` alone is not enough: reading throws and does not fill the gaps with defaults.
    EXPECT_THROW(FromJsonString<RoomSetting>(R"({"id": 1})"), ModelConvertExecption);
}

}  // namespace
}  // namespace Ulvane

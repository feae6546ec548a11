#include "host/GetRoomInfoResult.h"
#include "host/JoinRoomResponse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Ulvane {
namespace {

// A complete host description as text, with one member replaced, or removed for `std::nullopt`.
std::string RoomInfo(const std::string& member, std::optional<nlohmann::json> value) {
    auto room = nlohmann::json::parse(ToJsonString(GetRoomInfoResult{}));
    if (value) {
        room[member] = *value;
    } else {
        room.erase(member);
    }
    return room.dump();
}

TEST(RoomRecordsTest, HostDescriptionNeedsEveryTextButNotTheOptionalMembers) {
    EXPECT_THROW(FromJsonString<GetRoomInfoResult>(RoomInfo("cp_info_name", nullptr)), ModelConvertExecption);
    EXPECT_THROW(FromJsonString<GetRoomInfoResult>(RoomInfo("is_kg_mode", std::nullopt)), ModelConvertExecption);
    EXPECT_FALSE(FromJsonString<GetRoomInfoResult>(RoomInfo("mv_url", std::nullopt)).mv_url);
    EXPECT_EQ(FromJsonString<GetRoomInfoResult>(RoomInfo("room_type", 5)).room_type, 5);
}

TEST(RoomRecordsTest, JoinAnswerNeedsTheActingOwnerButNotFirstOrPartner) {
    const std::string base =
        R"({"room_id":1,"channel":"c","name":"n","icon":"i","notice":"","scene":"Default","is_admin":false,)"
        R"("next_song_type":0,"mute":false,"owner":{"id":2,"name":"o","icon":""},"created_id":2,"game_mode":0,)"
        R"("chat_mode":0,"chat_background_index":0,"owner_receive_diamond_amount":0,"game_type":0,)"
        R"("owner_online":true,"is_owner":false,"family_id":0,"is_family_member":false,"is_cp":false,"cp_grade":0)";
    const auto join = FromJsonString<JoinRoomResponse>(base + R"(,"proxy_owner":{"id":3,"name":"p","icon":""}})");
    EXPECT_FALSE(join.first);
    EXPECT_FALSE(join.cp_info);
    EXPECT_FALSE(join.is_kg_mode);
    EXPECT_EQ(join.proxy_owner.id, 3);
    EXPECT_THROW(FromJsonString<JoinRoomResponse>(base + "}"), ModelConvertExecption);
}

}  // namespace
}  // namespace Ulvane

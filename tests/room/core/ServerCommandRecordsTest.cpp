/*
 * Feeds server command texts to their record types and checks whether each one parses or throws
 * ModelConvertExecption. The cases sit in one table that pairs a reader for the type with a text
 * and the expected outcome, and a single loop runs them. Two checks after the loop look at the
 * value of an omitted member and at the written form of a message.
 */
#include "room/core/PrivateRoomRemind.h"
#include "room/core/RoomForceLeaveCmdData.h"
#include "room/core/RoomInfoUpdateCmdData.h"
#include "room/core/RoomOwnerChangeCmdData.h"
#include "room/core/SongChooseCmdData.h"
#include "room/core/UserJoinCmdData.h"
#include "room/core/UserLeaveCmdData.h"

#include <gtest/gtest.h>

#include <functional>

namespace Ulvane {
namespace {

// Hides the record type behind one function signature, so readers of different types fit in the
// same table. The parsed record is discarded; only whether parsing throws matters to the caller.
template <Record T>
std::function<void(std::string_view)> Reads() {
    return [](std::string_view text) { FromJsonString<T>(text); };
}

// Which members may be left out is part of the wire contract with the back end.
TEST(ServerCommandRecordsTest, OnlyTheOptionalMembersMayBeLeftOut) {
    constexpr auto character =
        R"("character":{"sex":"1","face":"","hair":"","eyebrow":"","beard":"","accessories":"","suit":""})";
    const std::string join = std::string(R"({"id":3,"name":"n","icon":"i","singer_grade":8,"rich_grade":0,)") +
                             character + R"(,"car_privilege":0})";
    // The rows work in pairs where possible: {"id":5} fits a leave command, {"chat_count":5} does
    // not, so id is required and chat_count is not. In the owner change, avatar_frame_name is left
    // out for one user and null for the other, and both are accepted.
    const struct {
        const char* name;
        std::function<void(std::string_view)> read;
        std::string text;
        bool fits;
    } cases[] = {
        {"leave with id only", Reads<UserLeaveCmdData>(), R"({"id":5})", true},
        {"leave without id", Reads<UserLeaveCmdData>(), R"({"chat_count":5})", false},
        {"join without the optional members", Reads<UserJoinCmdData>(), join, true},
        {"join without character", Reads<UserJoinCmdData>(),
         R"({"id":3,"name":"n","icon":"i","singer_grade":1,"rich_grade":0,"car_privilege":0})", false},
        {"song choice", Reads<SongChooseCmdData>(), R"({"user_name":"a","user_icon":"b","song_name":"c"})", true},
        {"room update without an unread member", Reads<RoomInfoUpdateCmdData>(),
         R"({"name":"","notice":"","next_song_type":1,"mute":true,"game_mode":0,"game_type":2,"chat_mode":0})", false},
        {"owner change", Reads<RoomOwnerChangeCmdData>(),
         R"({"owner":{"id":1,"name":"o","icon":"i"},"owner_online":false,"proxy_owner":{"id":2,"name":"p","icon":"j","avatar_frame_name":null}})",
         true},
        {"owner change without proxy", Reads<RoomOwnerChangeCmdData>(),
         R"({"owner":{"id":1,"name":"o","icon":"i"},"owner_online":true})", false},
        {"force leave", Reads<RoomForceLeaveCmdData>(), R"({"message":"m"})", true},
        {"remind without end time", Reads<PrivateRoomRemind>(), R"({"message":"m"})", false},
    };
    for (const auto& test : cases) {
        if (test.fits) {
            EXPECT_NO_THROW(test.read(test.text)) << test.name;
        } else {
            EXPECT_THROW(test.read(test.text), ModelConvertExecption) << test.name;
        }
    }
    const auto leave = FromJsonString<UserLeaveCmdData>(R"({"id":5})");
    EXPECT_FALSE(leave.chat_count.has_value());
    EXPECT_EQ(ToJsonString(RoomForceLeaveCmdData{.message = "主播已离开， 确定退出房间。"}),
              R"({"message":"主播已离开， 确定退出房间。"})");
}

}  // namespace
}  // namespace Ulvane

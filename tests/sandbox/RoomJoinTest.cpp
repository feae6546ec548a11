/*
 * Signs sample accounts into rooms over HTTP and checks the JSON that the join call answers. The
 * requests go through one helper, which logs the user in and posts the room with a code; the tests
 * then read the status from `meta` and the room from `data`. Each test gets a server and a data
 * folder of its own from the fixture, but within a test the joins add up: one can bring an owner
 * online or move a user between rooms, so the order of the calls matters.
 */
#include "SandboxFixture.h"
#include "sandbox/Accounts.h"

namespace Ulvane::Sandbox {
namespace {

class JoinFixture : public SandboxFixture {
protected:
    // An omitted `code` is sent as 0, while `std::nullopt` is sent as JSON null, so the tests can
    // tell a zero code from no code. A new login is made on each call, even for a user who has
    // joined before.
    nlohmann::json Join(int user, int room, std::optional<int> code = 0) {
        nlohmann::json body{{"room_id", room}, {"code", code ? nlohmann::json(*code) : nlohmann::json()}};
        return Post("/karaoke/karaoke/room/join/v2", body.dump(), Login(user));
    }
};

TEST_F(JoinFixture, AnswersEveryMemberOfTheJoinAnswer) {
    const auto answer = Join(1, 101, std::nullopt);
    ASSERT_EQ(answer["meta"]["status"], 200);
    const auto& data = answer["data"];
    for (const char* member : {"room_id",
                               "channel",
                               "name",
                               "icon",
                               "notice",
                               "scene",
                               "is_admin",
                               "next_song_type",
                               "mute",
                               "owner",
                               "created_id",
                               "game_mode",
                               "chat_mode",
                               "chat_background_index",
                               "owner_receive_diamond_amount",
                               "first",
                               "game_type",
                               "room_type",
                               "code",
                               "is_inspector",
                               "super_admin",
                               "owner_online",
                               "proxy_owner",
                               "is_owner",
                               "family_id",
                               "is_family_member",
                               "cp_info",
                               "is_cp",
                               "cp_grade",
                               "song_id",
                               "is_kg_mode",
                               "avatar_frame_name",
                               "user_avatar_frame_name",
                               "mv_url",
                               "bottom_background_url",
                               "family_vice_leader_id"}) {
        EXPECT_TRUE(data.contains(member)) << member;
    }
    // The loop proves that the 36 names are there; the same count here proves that nothing else
    // is. A member added to the answer must go into the list and raise this number.
    EXPECT_EQ(data.size(), 36u);
    EXPECT_EQ(data["room_id"], 101);
    EXPECT_EQ(data["scene"], "Default");
    EXPECT_EQ(data["owner"]["id"], 10001);
    EXPECT_TRUE(data["is_owner"]);
    EXPECT_TRUE(data["owner_online"]);
    EXPECT_EQ(data["proxy_owner"], (nlohmann::json{{"id", 0}, {"name", ""}, {"icon", ""}}));
    // Account 1's partner is account 4, carried with the whole outfit.
    EXPECT_EQ(data["cp_info"]["id"], 10004);
    for (const char* part : {"sex", "face", "hair", "eyebrow", "beard", "accessories", "suit"}) {
        EXPECT_TRUE(data["cp_info"]["character"][part].is_string()) << part;
    }
}

TEST_F(JoinFixture, EachSampleRoomHasItsKind) {
    struct Case {
        int room;
        const char* scene;
        int type;
        bool recording;
    };
    for (const auto& c :
         {Case{101, "Default", 1, false}, Case{102, "ChatRoom", 5, false}, Case{103, "Default", 3, false},
          Case{104, "Default", 6, true}, Case{105, "Live", 4, false}, Case{106, "Default", 1, true},
          Case{107, "Default", 2, false}, Case{108, "RoomQMR", 1, false}}) {
        SCOPED_TRACE(c.room);
        // Indexing the temporary answer gives a reference into it, so `data` has to be a copy; a
        // `const auto&` would dangle after this line.
        const auto data = Join(1, c.room)["data"];
        EXPECT_EQ(data["scene"], c.scene);
        EXPECT_EQ(data["room_type"], c.type);
        EXPECT_EQ(data["is_kg_mode"], c.recording);
        EXPECT_EQ(data["owner"]["id"], 10001);
    }
    EXPECT_NE(Join(1, 104)["data"]["song_id"], 0);
    EXPECT_EQ(Join(1, 999)["meta"]["status"], 404);
}

TEST_F(JoinFixture, SeesTheRoomAsTheSignedInUser) {
    const auto guest = Join(3, 107)["data"];
    EXPECT_FALSE(guest["is_owner"]);
    EXPECT_FALSE(guest["is_admin"]);
    EXPECT_TRUE(guest["is_family_member"]);
    EXPECT_FALSE(guest["is_cp"]);
    EXPECT_TRUE(guest["cp_info"].is_null());
    // The owner is account 1, who has not joined room 107 yet in this test.
    EXPECT_FALSE(guest["owner_online"]);
    EXPECT_EQ(guest["proxy_owner"]["id"], 10002);
    EXPECT_TRUE(Join(2, 107)["data"]["is_admin"]);
    EXPECT_FALSE(Join(9, 107)["data"]["is_family_member"]);
    // Called for its effect alone: after account 1 joins, the same guest sees the owner as online,
    // so this must stay after the check for false.
    Join(1, 107);
    EXPECT_TRUE(Join(3, 107)["data"]["owner_online"]);
}

TEST_F(JoinFixture, APrivateRoomAsksForItsCodeUnlessOwnedOrAdministered) {
    // Code 0, null and the wrong 1111 get the same refusal, and 2468 opens the room. Accounts 1
    // and 2 get in below although `Join` sends 0 for them.
    EXPECT_EQ(Join(3, 103)["meta"]["status"], 403);
    EXPECT_EQ(Join(3, 103, std::nullopt)["meta"]["status"], 403);
    EXPECT_EQ(Join(3, 103, 1111)["meta"]["status"], 403);
    EXPECT_EQ(Join(3, 103, 2468)["meta"]["status"], 200);
    EXPECT_EQ(Join(1, 103)["meta"]["status"], 200);
    EXPECT_EQ(Join(2, 103)["meta"]["status"], 200);
}

TEST_F(JoinFixture, JoiningAnotherRoomCountsTheUserOutOfTheLast) {
    const auto online = [&](int room) {
        return Post("/karaoke/karaoke/room/user/online", nlohmann::json{{"room_id", room}}.dump())["data"]["online"];
    };
    // The counts are compared with these starting values, so the test doesn't depend on who is in
    // the rooms already. Account 10 raises room 101 by one, and moving to 102 brings 101 back to
    // its start while 102 goes up by one.
    const auto before101 = online(101);
    const auto before102 = online(102);
    EXPECT_EQ(Join(10, 101)["meta"]["status"], 200);
    EXPECT_EQ(online(101), before101.get<int>() + 1);
    // Joining the same room again counts once.
    EXPECT_EQ(Join(10, 101)["meta"]["status"], 200);
    EXPECT_EQ(online(101), before101.get<int>() + 1);

    EXPECT_EQ(Join(10, 102)["meta"]["status"], 200);
    EXPECT_EQ(online(101), before101);
    EXPECT_EQ(online(102), before102.get<int>() + 1);
    const auto users = Get("/karaoke/karaoke/room/user/list?room_id=101")["data"]["list"];
    for (const auto& user : users) {
        EXPECT_NE(user["id"], Accounts::IdOfNumber(10));
    }
}

}  // namespace
}  // namespace Ulvane::Sandbox

/*
 * Drives the sandbox server over real HTTP: sign-in, the token and body checks before a room join,
 * route matching and the request log. Sign-in yields a token, later requests carry it bare in the
 * Authorization header, and answers come back in an envelope of meta and data. Refusals are judged
 * by meta, with data left null.
 */
#include "SandboxFixture.h"

namespace Ulvane::Sandbox {
namespace {

using ApiTest = SandboxFixture;

TEST_F(ApiTest, RefusesBadTokensAndBodiesWithAnErrorEnvelope) {
    const auto token = Login(1);
    struct Case {
        const char* what;
        // Sent as it stands. The case with "Bearer " before a good token shows that a scheme word
        // is not stripped.
        std::string token;
        std::string body;
        int status;
    };
    // 5000000000 exceeds what 32 bits hold, so it must be refused and not wrapped to 705032704.
    const Case cases[] = {
        {"missing token", "", R"({"room_id": 101})", 401},
        {"unknown token", "0123456789abcdef0123456789abcdef", R"({"room_id": 101})", 401},
        {"token with a scheme word", "Bearer " + token, R"({"room_id": 101})", 401},
        {"cut body", token, R"({"room_id": 1)", 400},
        {"body not an object", token, "[101]", 400},
        {"member missing", token, R"({"code": 0})", 400},
        {"member of the wrong kind", token, R"({"room_id": "101"})", 400},
        {"member out of range", token, R"({"room_id": 5000000000})", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = Post("/karaoke/karaoke/room/join/v2", c.body, c.token);
        EXPECT_EQ(answer["meta"]["status"], c.status);
        EXPECT_FALSE(answer["meta"]["msg"].get<std::string>().empty());
        EXPECT_TRUE(answer["data"].is_null());
    }
    // The message ends with the name of the member at fault, here the missing room_id.
    EXPECT_EQ(Post("/karaoke/karaoke/room/join/v2", R"({"code": 0})", token)["meta"]["msg"], "参数错误：room_id");
}

TEST_F(ApiTest, AnswersOnlyOnTheBaseAndMethodOfARoute) {
    const auto token = Login(1);
    auto client = Client();
    // The same path under another base is an unknown route, so 404; a known route with another
    // method gives 405.
    const auto wrongBase =
        client.Post("/main/karaoke/room/join/v2", {{"Authorization", token}}, "{}", "application/json");
    ASSERT_TRUE(wrongBase);
    EXPECT_EQ(wrongBase->status, 404);
    const auto wrongMethod = client.Get("/karaoke/karaoke/room/join/v2", {{"Authorization", token}});
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 405);
    EXPECT_EQ(nlohmann::json::parse(wrongMethod->body)["meta"]["status"], 405);
}

TEST_F(ApiTest, SignInMakesFreshTokensAndRefusesUnknownAccounts) {
    const auto first = Post("/sandbox/login", R"({"user": 2})")["data"];
    EXPECT_EQ(first["id"], 10002);
    EXPECT_EQ(first["user_name"], "周亦辰");
    EXPECT_EQ(first["user_image"], _server->Origin() + "/pictures/user_2.png");
    EXPECT_EQ(first["token"].get<std::string>().size(), 32u);
    EXPECT_NE(first["token"], Login(3));
    EXPECT_EQ(Post("/sandbox/login", R"({"user": 13})")["meta"]["status"], 404);

    // Port 0 lets the system pick a free port, so this server can run beside the fixture's on the
    // same folders.
    SandboxServer another({.port = 0, .data = Data(), .content = Content()});
    another.Start();
    httplib::Client client("127.0.0.1", another.Port());
    const auto answer = client.Post("/sandbox/login", R"({"user": 2})", "application/json");
    ASSERT_TRUE(answer);
    // The same account gets another token from another server, so a token does not follow from the
    // account alone.
    EXPECT_NE(nlohmann::json::parse(answer->body)["data"]["token"], first["token"]);

    const auto hosts = Get("/sandbox/hosts")["data"];
    EXPECT_EQ(hosts["karaoke_host"], _server->Origin() + "/karaoke/");
    EXPECT_EQ(hosts["cdn_url"], _server->Origin() + "/");
    const auto rooms = Get("/sandbox/rooms")["data"]["list"];
    ASSERT_EQ(rooms.size(), 8u);
    EXPECT_EQ(rooms[0]["option"], "karaoke");

    const auto picture = Client().Get("/pictures/user_2.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    // A PNG starts with one non-letter byte, so the letters are at offsets 1 to 3.
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");
}

TEST_F(ApiTest, RecordsWhatWasAskedWithItsUserBaseAndExactQuery) {
    const auto token = Login(4);
    auto client = Client();
    // Without this the client could re-encode the query, and the log could not be compared with
    // the text written here.
    client.set_url_encode(false);
    ASSERT_TRUE(client.Get("/karaoke/karaoke/room/list/v2?count=1&seq=", {{"Authorization", token}}));
    // A request with an unknown token is still recorded, under user 0.
    Post("/api/ulvane/diamond/getUserDiamondAccount", "", "not-a-token");
    Post("/karaoke/karaoke/room/join/v2", R"({"room_id":101,"code":0})", token);

    const auto list = Requests();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["user"], 10004);
    EXPECT_EQ(list[0]["method"], "GET");
    EXPECT_EQ(list[0]["base"], "karaoke");
    EXPECT_EQ(list[0]["path"], "karaoke/room/list/v2");
    EXPECT_EQ(list[0]["query"], "count=1&seq=");
    EXPECT_EQ(list[1]["user"], 0);
    EXPECT_EQ(list[1]["base"], "api");
    EXPECT_EQ(list[1]["path"], "ulvane/diamond/getUserDiamondAccount");
    EXPECT_EQ(list[2]["body"], R"({"room_id":101,"code":0})");
    // The bound is exclusive: asking since the second entry returns just the third.
    EXPECT_EQ(Get("/sandbox/requests?since=" + list[1]["seq"].dump())["data"]["list"].size(), 1u);
}

}  // namespace
}  // namespace Ulvane::Sandbox

/*
 * Plants faults in the sandbox server through its fault route and checks what a client then sees.
 * A fault names part of a path and an action; requests that match it are counted, and the chosen
 * one is spoiled. The tests then repeat the request to see that the fault is spent and normal
 * service is back.
 */
#include "SandboxFixture.h"

namespace Ulvane::Sandbox {
namespace {

class FaultTest : public SandboxFixture {
protected:
    void SetUp() override {
        _token = Login(1);
        // A body of one repeated byte makes both altered content and a wrong length easy to tell.
        Write(Content() / "files/song.bin", std::string(1000, 's'));
    }

    void AddFault(const nlohmann::json& fault) {
        EXPECT_EQ(Post("/sandbox/fault", fault.dump())["meta"]["status"], 200);
    }

    // Returns the bare result, because a cut answer gives no response and a garbled one does not
    // parse.
    httplib::Result Join() {
        return Client().Post("/karaoke/karaoke/room/join/v2", {{"Authorization", _token}}, R"({"room_id": 101})",
                             "application/json");
    }

    static bool Joined(const httplib::Result& result) {
        if (!result || result->status != 200) {
            return false;
        }
        // Parsing without exceptions turns a garbled body into a plain false.
        const auto json = nlohmann::json::parse(result->body, nullptr, false);
        return !json.is_discarded() && json["meta"]["status"] == 200;
    }

    std::string _token;
};

TEST_F(FaultTest, FailsOnlyTheNthMatchingRequest) {
    // The first join passes, the picture is not counted, the second join gets 503 and the third
    // passes again.
    AddFault({{"path", "room/join/v2"}, {"nth", 2}, {"action", "fail"}, {"status", 503}});
    EXPECT_TRUE(Joined(Join()));
    EXPECT_EQ(Client().Get("/pictures/user_1.png")->status, 200);  // does not match, is not counted
    const auto failed = Join();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 503);
    EXPECT_TRUE(Joined(Join()));
}

TEST_F(FaultTest, EachActionSpoilsTheAnswerItsWay) {
    AddFault({{"path", "room/join"}, {"action", "refuse"}, {"status", 403}, {"msg", "房间已关闭"}});
    const auto refused = nlohmann::json::parse(Join()->body);
    EXPECT_EQ(refused["meta"]["status"], 403);
    EXPECT_EQ(refused["meta"]["msg"], "房间已关闭");

    AddFault({{"path", "room/join"}, {"action", "garble"}});
    EXPECT_TRUE(nlohmann::json::parse(Join()->body, nullptr, false).is_discarded());

    AddFault({{"path", "room/join"}, {"action", "cut"}});
    EXPECT_FALSE(Join());

    AddFault({{"path", "song.bin"}, {"action", "garble"}});
    const auto garbled = Client().Get("/unity/assets/files/song.bin");
    ASSERT_TRUE(garbled);
    // Garbling keeps the length, so a size check alone would not notice it.
    EXPECT_EQ(garbled->body.size(), 1000u);
    EXPECT_NE(garbled->body, std::string(1000, 's'));

    // The cut hits the first ranged request only. The second resumes at byte 200 and gets the
    // remaining 1000 - 200 = 800 bytes.
    AddFault({{"path", "song.bin"}, {"method", "GET"}, {"action", "cut"}});
    EXPECT_FALSE(Client().Get("/unity/assets/files/song.bin", {{"Range", "bytes=200-"}}));
    const auto resumed = Client().Get("/unity/assets/files/song.bin", {{"Range", "bytes=200-"}});
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->body, std::string(800, 's'));
}

TEST_F(FaultTest, AStallOutlastsTheClientAndEndsWithTheServer) {
    AddFault({{"path", "room/join"}, {"action", "stall"}, {"seconds", 600}});
    auto client = Client();
    // 300000 microseconds are 0.3 s, far below the stall of 600 s, so the client gives up first.
    client.set_read_timeout(0, 300000);
    EXPECT_FALSE(client.Post("/karaoke/karaoke/room/join/v2", {{"Authorization", _token}}, R"({"room_id": 101})",
                             "application/json"));
    // The destructor releases the stalled answer; a stall that held on would hang here.
    _server.reset();
}

TEST_F(FaultTest, RefusesMalformedFaultsAndClearsThemAll) {
    for (const auto* fault : {R"({"nth": 1})", R"({"path": "x", "action": "explode"})", R"({"path": "x", "nth": 0})",
                              R"({"path": "x", "method": "PUT"})", "not json"}) {
        SCOPED_TRACE(fault);
        EXPECT_EQ(Post("/sandbox/fault", fault)["meta"]["status"], 400);
    }
    AddFault({{"path", "room/join"}, {"action", "fail"}});
    // Clearing needs no path and drops the fault planted just before, so the join below succeeds.
    AddFault({{"action", "clear"}});
    EXPECT_TRUE(Joined(Join()));
}

}  // namespace
}  // namespace Ulvane::Sandbox

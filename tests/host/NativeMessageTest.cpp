#include "host/AsyncNativeMessageHandler.h"
#include "host/Bridge.h"
#include "host/NativeRecords.h"
#include "host/SyncNativeMessageHandler.h"

#include "host/FakeHost.h"
#include "platform/base/MainScheduler.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

class EchoHandler : public SyncNativeMessageHandler {
public:
    std::string Handle(std::string paramJsonString) override {
        received.push_back(paramJsonString);
        if (paramJsonString == R"({"fail":12})") {
            throw NativeException(12, "twelve");
        }
        if (paramJsonString == R"({"fail":1})") {
            throw std::runtime_error("plain");
        }
        return R"({"ok":true})";
    }
    std::vector<std::string> received;
};

// Answers later, from wherever the test calls `callback`.
class LaterHandler : public AsyncNativeMessageHandlerOf<GetVersionResult, ShareResult> {
public:
    using AsyncNativeMessageHandlerOf::Handle;
    Callback<ShareResult> callback;

protected:
    void Handle(GetVersionResult, Callback<ShareResult> answer) override { callback = std::move(answer); }
};

class VersionHandler : public SyncNativeMessageHandlerOf<GetVersionResult, ShareResult> {
protected:
    ShareResult Handle(GetVersionResult param) override { return {.path = std::to_string(param.version)}; }
};

class NativeMessageTest : public Testing::FakeHostTest {
protected:
    void Send(const std::string& message) {
        Platform::HostObjects::SendToReceiver("NativeMessageReceiver", "Message", message);
        Platform::MainScheduler::Instance().RunPending();
    }
    // The replies sent so far, read back.
    std::vector<NativeMessageResult> Replies() {
        std::vector<NativeMessageResult> replies;
        for (const auto& command : commands) {
            const auto param = FromJsonString<ActionParam<NativeMessageResult>>(command);
            EXPECT_EQ(param.path, "/karaoke/unity/callback");
            replies.push_back(param.arguments.value());
        }
        return replies;
    }
};

TEST_F(NativeMessageTest, SyncHandlerResultsAndFailuresAreRepliedUnderTheMessageId) {
    auto handler = std::make_shared<EchoHandler>();
    Bridge::Instance().RegisterNativeMessageHandler("/host/echo", handler);
    Send(R"({"id":"m1","path":"/host/echo"})");
    Send(R"({"id":"m2","path":"/host/echo","arguments":"{\"fail\":12}"})");
    Send(R"({"id":"m3","path":"/host/echo","arguments":"{\"fail\":1}"})");
    Send(R"({"id":"m4","path":"/host/nobody","arguments":"{}"})");  // no handler: no reply
    EXPECT_EQ(handler->received, (std::vector<std::string>{"{}", R"({"fail":12})", R"({"fail":1})"}));
    const auto replies = Replies();
    ASSERT_EQ(replies.size(), 3U);
    EXPECT_EQ(replies[0], (NativeMessageResult{.id = "m1", .code = 0, .result = R"({"ok":true})"}));
    EXPECT_EQ(replies[1], (NativeMessageResult{.id = "m2", .code = 12, .message = "twelve"}));
    EXPECT_EQ(replies[2], (NativeMessageResult{.id = "m3", .code = -1, .message = "plain"}));
    EXPECT_EQ(
        commands[1],
        R"({"path":"/karaoke/unity/callback","arguments":{"id":"m2","code":12,"result":null,"message":"twelve"}})");
}

TEST_F(NativeMessageTest, TypedSyncHandlerReadsItsArgumentsAndWritesItsResult) {
    Bridge::Instance().RegisterNativeMessageHandler("/host/version", std::make_shared<VersionHandler>());
    Send(R"({"id":"v1","path":"/host/version","arguments":"{\"version\":3}"})");
    Send(R"({"id":"v2","path":"/host/version","arguments":null})");
    const auto replies = Replies();
    ASSERT_EQ(replies.size(), 2U);
    EXPECT_EQ(replies[0], (NativeMessageResult{.id = "v1", .code = 0, .result = R"({"path":"3"})"}));
    EXPECT_EQ(replies[1].id, "v2");  // "{}" lacks `version`: a failure of this message
    EXPECT_EQ(replies[1].code, -1);
}

TEST_F(NativeMessageTest, UnreadableMessagesGetOneReplyWithoutId) {
    auto handler = std::make_shared<LaterHandler>();
    Bridge::Instance().RegisterNativeMessageHandler("/host/later", handler);
    Send("{not json");
    Send(R"({"id":"m5","path":"/host/later","arguments":"{\"version\":\"seven\"}"})");
    const auto replies = Replies();
    ASSERT_EQ(replies.size(), 2U);
    for (const auto& reply : replies) {
        EXPECT_EQ(reply.id, "");
        EXPECT_EQ(reply.code, -1);
        EXPECT_FALSE(reply.result);
        EXPECT_FALSE(reply.message.value_or("").empty());
    }
}

TEST_F(NativeMessageTest, AsyncHandlerRepliesWhenItAnswersFromAnyThread) {
    auto handler = std::make_shared<LaterHandler>();
    Bridge::Instance().RegisterNativeMessageHandler("/host/later", handler);
    Send(R"({"id":"m6","path":"/host/later","arguments":"{\"version\":1}"})");
    EXPECT_TRUE(commands.empty());
    std::thread([&] { handler->callback(ShareResult{.path = "/x"}); }).join();
    Send(R"({"id":"m7","path":"/host/later","arguments":"{\"version\":2}"})");
    handler->callback(NativeException(4, "no"));
    const auto replies = Replies();
    ASSERT_EQ(replies.size(), 2U);
    EXPECT_EQ(replies[0], (NativeMessageResult{.id = "m6", .code = 0, .result = R"({"path":"/x"})"}));
    EXPECT_EQ(replies[1], (NativeMessageResult{.id = "m7", .code = 4, .message = "no"}));
}

TEST_F(NativeMessageTest, RejectedReplyOfASyncHandlerIsFollowedByOneReplyWithoutId) {
    Bridge::Instance().RegisterNativeMessageHandler("/host/echo", std::make_shared<EchoHandler>());
    answer = [](const std::string&) { return std::string(R"({"code":2,"message":"refused"})"); };
    Testing::ExpectErrorLog("NativeException: refused");  // the second reply fails too
    Send(R"({"id":"m8","path":"/host/echo"})");
    const auto replies = Replies();
    ASSERT_EQ(replies.size(), 2U);
    EXPECT_EQ(replies[0].id, "m8");
    EXPECT_EQ(replies[1], (NativeMessageResult{.id = "", .code = -1, .message = "refused"}));
}

}  // namespace
}  // namespace Ulvane

/*
 * Drives a real ImManager against a loopback back end and an in-memory messaging hub, checking the
 * login chain, chat delivery, group sending and error toasts. Each test gets its manager from
 * NewManager, which also points `client` at the manager's own client. The tests then join through
 * Join or InitTask, act, and read the result from the hub, the server's request log or the
 * recorded toasts. Delivery and login finish later, so those results are awaited with PollUntil.
 * What the hub has accepted is in several places read straight after a send.
 */
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/ImFixture.h"
#include "room/core/RoomForceLeaveCmdData.h"
#include "support/LogGuard.h"

namespace Ulvane::Testing {
namespace {

using Platform::ConnectionState;
using Platform::ConversationType;

class ImManagerTest : public ImFixture {};

TEST_F(ImManagerTest, LoginFetchesTheSignatureLogsInAndJoinsTheRoomsGroup) {
    auto manager = NewManager();
    std::optional<bool> joined;
    lifetime.Start([&]() -> Task<> { joined = co_await manager->InitTask(Group); });
    ASSERT_TRUE(PollUntil([&] { return joined.has_value(); }));
    EXPECT_TRUE(*joined);
    EXPECT_EQ(client->UserId(), "7");
    EXPECT_EQ(client->State(), ConnectionState::Connected);
    EXPECT_EQ(manager->GroupId(), Group);
    EXPECT_EQ(manager->CommandManager().GroupId(), Group);
    // The header holds the bare token with no scheme word before it. The fixture's server looks
    // the signature up by this exact value, so a prefix would earn "no-such-signature".
    ASSERT_EQ(server.Requests("/karaoke/user/login"), 1);
    EXPECT_EQ(server.Received("/karaoke/user/login")[0].find("Authorization")->second, "token-7");
    EXPECT_EQ(manager->GetAppId(), ImSettings::DefaultTestAppId);

    // Login handles two secrets, the token and the signature fetched with it. The success lines
    // must be in the log, while neither secret may appear in a logged line.
    const auto logged = LoggedSince(Platform::LogLevel::Debug);
    EXPECT_TRUE(std::ranges::count(logged, "ImSdk 登录结果 0"));
    EXPECT_TRUE(std::ranges::count(logged, std::string("加入组 结果:") + Group));
    for (const auto& line : logged) {
        EXPECT_EQ(line.find("sig-7"), std::string::npos) << line;
        EXPECT_EQ(line.find("token-7"), std::string::npos) << line;
    }

    // `client` is only a view of an object handed to the manager, so the state is read after
    // Destroy but while `manager` still exists.
    manager->Destroy();
    EXPECT_EQ(client->State(), ConnectionState::Disconnected);
}

// Each case breaks one step and states how many signature requests should have been made by then.
// An unusable application id stops the chain before the request, hence 0. With nobody signed in
// the request is still sent, and the chain ends with a messaging error instead.
TEST_F(ImManagerTest, EachFailingStepEndsTheChainWithItsError) {
    struct Case {
        const char* name;
        std::function<void(ImSettings&)> arrange;
        const char* error;
        int signatureRequests;
    };
    const Case cases[] = {
        {"unusable application id", [](ImSettings& settings) { settings.TestAppId = "room/1"; },
         "IMResult:InvalidArgument", 0},
        {"refused signature request",
         [this](ImSettings&) { signatureAnswer = R"({"meta":{"status":401,"msg":"请先登录"}})"; }, "请先登录", 1},
        {"answer without a signature",
         [this](ImSettings&) { signatureAnswer = R"({"data":{"sig":null},"meta":{"status":200}})"; },
         "Required property 'sig'", 1},
        {"wrong signature", [this](ImSettings&) { signatures["token-7"] = "forged"; }, "IMResult:4", 1},
        {"nobody signed in", [this](ImSettings&) { SignIn({}); }, "IMResult:1", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Undoes what the previous case changed: the account, the signature for token-7 and the
        // canned answer. The server's thread reads the last two, and changing them here is allowed
        // because Join has already waited for the earlier chain to end.
        SignIn(7);
        signatures["token-7"] = "sig-7";
        signatureAnswer.clear();
        ImSettings settings;
        // Must run before NewManager, which receives a copy of the settings.
        test.arrange(settings);
        // The server's count runs on through all the cases, so only the difference belongs to this
        // one.
        const int before = server.Requests("/karaoke/user/login");
        auto manager = NewManager(settings);
        const auto error = Join(*manager);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(MessageOf(error).find(test.error), std::string::npos) << MessageOf(error);
        EXPECT_EQ(server.Requests("/karaoke/user/login") - before, test.signatureRequests);
        EXPECT_NE(client->State(), ConnectionState::Connected);
        manager->Destroy();
    }
}

TEST_F(ImManagerTest, InitTaskThrowsTheFirstError) {
    // The back end now hands out "forged" while the hub still expects "sig-7", so the request
    // succeeds and the login itself fails.
    signatures["token-7"] = "forged";
    auto manager = NewManager();
    std::string failure;
    lifetime.Start([&]() -> Task<> {
        try {
            co_await manager->InitTask(Group);
            // Reached only if nothing was thrown. It ends the wait below at once, and the
            // comparison then fails with a readable value instead of a timeout.
            failure = "joined";
        } catch (const BaseException& error) {
            failure = error.Message();
        }
    });
    ASSERT_TRUE(PollUntil([&] { return !failure.empty(); }));
    EXPECT_EQ(failure, "IMResult:4");
}

TEST_F(ImManagerTest, ChatComesFromTheRoomsGroupAndDirectMessagesButNotFromOtherGroups) {
    auto manager = NewManager();
    ASSERT_EQ(Join(*manager), nullptr);
    // An earlier room's group that was never left.
    ASSERT_TRUE(Settle(client->JoinGroup("room-41")).Ok());
    auto member = Peer("8", "sig-8");
    ASSERT_TRUE(Settle(member->JoinGroup("room-41")).Ok());

    std::vector<IMUserMessage> first;
    std::vector<std::string> second;
    auto secondOwner = std::make_unique<Lifetime>();
    manager->RegisterIMCallback(lifetime, [&](const IMUserMessage& message) { first.push_back(message); });
    const int id = manager->RegisterIMCallback(
        *secondOwner, [&](const IMUserMessage& message) { second.push_back(message.content); });

    // Sent first on purpose: both clients are in room-41, so if the manager let it through it
    // would take first[0] ahead of "hello".
    ASSERT_TRUE(Settle(member->SendText("room-41", "from the old room")).Ok());
    ASSERT_TRUE(Settle(member->SendText(Group, "hello")).Ok());
    ASSERT_TRUE(Settle(member->Send(ConversationType::OneToOne, "7", Platform::MessageKind::Text, "psst")).Ok());
    ASSERT_TRUE(PollUntil([&] { return first.size() == 2; }));
    EXPECT_EQ(first[0], (IMUserMessage{.user = {"8", "name of 8", "icon of 8"}, .content = "hello"}));
    EXPECT_EQ(first[1].content, "psst");
    EXPECT_EQ(second, (std::vector<std::string>{"hello", "psst"}));

    // A receiver whose owner is gone, or that was removed, hears nothing more.
    secondOwner.reset();
    ASSERT_TRUE(Settle(member->SendText(Group, "again")).Ok());
    ASSERT_TRUE(PollUntil([&] { return first.size() == 3; }));
    // Neither call has a live receiver to remove: the owner behind `id` is already gone, and 12345
    // is an arbitrary number. Both must be harmless.
    manager->UnregisterIMCallback(id);
    manager->UnregisterIMCallback(12345);
    EXPECT_EQ(second.size(), 2U);

    // Own texts and commands go to the room's group.
    const auto before = hub.Accepted().size();
    manager->SendGroupMessage("hi all");
    manager->SendGroupCommand(IMUserCommand::LiveRoomOwnerLeave, 0, RoomForceLeaveCmdData{.message = "bye"});
    // There is no polling before this check, so a joined manager has to hand both sends to the hub
    // within the calls themselves.
    ASSERT_EQ(hub.Accepted().size(), before + 2);
    const auto text = hub.Accepted()[before];
    const auto command = hub.Accepted()[before + 1];
    EXPECT_EQ(text.conversationId, Group);
    EXPECT_EQ(text.payload, "hi all");
    EXPECT_EQ(command.kind, Platform::MessageKind::Custom);
    EXPECT_EQ(command.payload, R"({"command":"live/room/leave","send_id":7,"recv_id":0,"data":{"message":"bye"}})");
    // The caller's send_id of 99 is replaced by the signed-in account's 7, and data that was not
    // set travels as null.
    manager->SendGroupCommand(UserMessageOf<RoomForceLeaveCmdData>{.command = "/chat/stop", .send_id = 99});
    ASSERT_EQ(hub.Accepted().size(), before + 3);
    EXPECT_EQ(hub.Accepted().back().payload, R"({"command":"/chat/stop","send_id":7,"recv_id":0,"data":null})");
}

TEST_F(ImManagerTest, AManagerClosedMidLoginOrByAChatReceiverStopsThere) {
    // Closed while the back end signs: the login goes no further and never answers.
    auto closed = NewManager();
    bool answered = false;
    closed->Init(Group, [&](std::exception_ptr) { answered = true; });
    // Destroys the manager with the login under way. The wait that follows is expected to run out
    // its half second, because the callback must not be called.
    closed.reset();
    EXPECT_FALSE(PollUntil([&] { return answered; }, 0.5));

    // The first receiver closes the room: those after it hear nothing.
    auto manager = NewManager();
    ASSERT_EQ(Join(*manager), nullptr);
    std::vector<std::string> heard;
    manager->RegisterIMCallback(lifetime, [&](const IMUserMessage& message) {
        heard.push_back("first " + message.content);
        // Destroys the manager from inside its own dispatch, so the delivery loop may not touch
        // the manager or go on to the next receiver once this returns.
        manager.reset();
    });
    manager->RegisterIMCallback(lifetime, [&](const IMUserMessage& message) { heard.push_back(message.content); });
    auto member = Peer("8", "sig-8");
    ASSERT_TRUE(Settle(member->SendText(Group, "bye")).Ok());
    ASSERT_TRUE(PollUntil([&] { return !heard.empty(); }));
    EXPECT_FALSE(PollUntil([&] { return heard.size() > 1; }, 0.3));
    EXPECT_EQ(heard, (std::vector<std::string>{"first bye"}));
}

TEST_F(ImManagerTest, BeingKickedOfflineOnlyToasts) {
    auto manager = NewManager();
    ASSERT_EQ(Join(*manager), nullptr);
    // Logs the same account in on a second client, which makes the hub disconnect the first. The
    // pointer is kept so that the second client lives through the checks.
    auto elsewhere = Peer("7", "sig-7");
    ASSERT_TRUE(PollUntil([&] { return !toasts->shown.empty(); }));
    EXPECT_EQ(toasts->shown, (std::vector<std::string>{"您的IM已在其它地方登录，请退出稍后在重试!"}));
    EXPECT_EQ(client->State(), ConnectionState::Disconnected);
}

// The room sends its first state while the login is still under way: it goes out once joined.
TEST_F(ImManagerTest, WhatIsSentDuringTheLoginGoesOutOnceTheGroupIsJoined) {
    auto manager = NewManager();
    std::optional<bool> joined;
    lifetime.Start([&]() -> Task<> { joined = co_await manager->InitTask(Group); });
    // These go through two different entry points, yet the hub must accept them in the order they
    // were called.
    manager->SendGroupMessage("first");
    manager->SendCustomGroupMessage(R"({"command":"second"})");
    ASSERT_TRUE(PollUntil([&] { return joined.has_value(); }));
    ASSERT_TRUE(PollUntil([&] { return hub.Accepted().size() >= 2; }));
    EXPECT_EQ(hub.Accepted()[0].payload, "first");
    EXPECT_EQ(hub.Accepted()[1].payload, R"({"command":"second"})");
    // Gives work queued on the main scheduler three rounds to run, so that a late failure toast
    // would show before the list is checked for being empty.
    for (int frame = 0; frame < 3; ++frame) {
        Platform::MainScheduler::Instance().RunPending();
    }
    EXPECT_EQ(toasts->shown, std::vector<std::string>{});
}

TEST_F(ImManagerTest, AFailedSendToastsItsCodeOutsideRelease) {
    auto manager = NewManager();
    ASSERT_EQ(Join(*manager), nullptr);
    // One byte above the default limit, the smallest payload that is refused for its size.
    const std::string tooLarge(Platform::MessagingSettings{}.maxPayloadBytes + 1, 'x');
    manager->SendCustomGroupMessage(tooLarge);
    ASSERT_TRUE(PollUntil([&] { return !toasts->shown.empty(); }));
    EXPECT_EQ(toasts->shown, (std::vector<std::string>{"消息发送失败, code = 8, desc = over the limit"}));

    // Changes only the host's environment and reloads the services; the manager stays joined. The
    // same oversized text must now fail without a toast.
    SignIn(7, "Release");
    manager->SendGroupMessage(tooLarge);
    // An ordinary text sent after the refused one. Its arrival shows that the failure did not
    // block later sends.
    manager->SendGroupMessage("the fence");
    ASSERT_FALSE(hub.Accepted().empty());
    EXPECT_EQ(hub.Accepted().back().payload, "the fence");
    for (int frame = 0; frame < 3; ++frame) {
        Platform::MainScheduler::Instance().RunPending();
    }
    // The one toast is the earlier one from the Dev environment.
    EXPECT_EQ(toasts->shown.size(), 1U);
}

}  // namespace
}  // namespace Ulvane::Testing

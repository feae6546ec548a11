/*
 * Checks how the command manager routes JSON envelopes to registered handlers, using fake
 * messaging clients. A joined manager listens while two peers send into the same group: the
 * service sends reports, which are server commands, and account 8 sends custom messages, which are
 * user commands. Tests register handlers that append to a local list, send envelopes, call Drain,
 * and then compare the list. Drain is what makes checks for absent entries meaningful, since
 * without it a message might simply not have arrived yet.
 */
#include "room/api/EmptyCmdData.h"
#include "room/core/IMServerCommandAction.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/IMUserCommandActionOf.h"
#include "room/core/ImFixture.h"
#include "room/core/RoomForceLeaveCmdData.h"
#include "room/core/UserLeaveCmdData.h"
#include "support/LogGuard.h"

#include <stdexcept>

namespace Ulvane::Testing {
namespace {

// Joins one manager to the group, adds the two senders and registers a counting handler for each
// sender's fence command. A test that unregistered these handlers would leave Drain waiting until
// it fails.
class ImCommandManagerTest : public ImFixture {
protected:
    void SetUp() override {
        ImFixture::SetUp();
        manager = NewManager();
        ASSERT_EQ(Join(*manager), nullptr);
        service = Peer("service", "service-password");
        member = Peer("8", "sig-8");
        // The last message of each sender: once it is handled, everything before it was.
        manager->CommandManager().RegisterServerCommand(
            IMServerCommand::PrivateRoomEndTime,
            std::make_shared<IMServerCommandActionOf<EmptyCmdData>>(lifetime, [this](EmptyCmdData) { ++fences; }));
        manager->CommandManager().RegisterUserCommand(
            IMUserCommand::Action, std::make_shared<IMUserCommandActionOf<EmptyCmdData>>(
                                       lifetime, [this](int, const IMUserProfile&, EmptyCmdData) { ++fences; }));
    }

    void Push(const std::string& envelope) { EXPECT_TRUE(Settle(service->SendSystemReport(Group, envelope)).Ok()); }
    void Say(const std::string& envelope) { EXPECT_TRUE(Settle(member->SendCustom(Group, envelope)).Ok()); }

    // Waits until both senders' earlier messages have been routed.
    void Drain() {
        // One fence is expected per sender, since a fence vouches just for the messages its own
        // sender sent before it. The target is taken relative to the current count so that a test
        // can drain repeatedly: the first call waits for 2, the second for 4.
        const int expected = fences + 2;
        Push(R"({"command":"/private/room/remind","recv_id":0})");
        Say(R"({"command":"/action","send_id":8,"recv_id":0})");
        ASSERT_TRUE(PollUntil([&] { return fences == expected; }));
    }

    std::unique_ptr<ImManager> manager;
    std::unique_ptr<FakeMessagingClient> service;
    std::unique_ptr<FakeMessagingClient> member;
    // Raised by both fence handlers and compared in Drain.
    int fences = 0;
};

TEST_F(ImCommandManagerTest, ServerCommandsReachTheHandlersOfTheirExactWireString) {
    auto& router = manager->CommandManager();
    std::vector<std::string> seen;
    router.RegisterServerCommand(IMServerCommand::UserLeave,
                                 std::make_shared<IMServerCommandActionOf<UserLeaveCmdData>>(
                                     lifetime, [&](UserLeaveCmdData data) { seen.push_back(ToString(data)); }));
    router.RegisterServerCommand(IMServerCommand::RoomChatChange,
                                 std::make_shared<IMServerCommandActionOf<EmptyCmdData>>(
                                     lifetime, [&](EmptyCmdData) { seen.push_back("chat"); }));
    // This action type takes no payload, so whatever the envelope carries in data is ignored.
    const auto songUpdate = std::make_shared<IMServerCommandAction>(lifetime, [&] { seen.push_back("song"); });
    router.RegisterServerCommand(IMServerCommand::SongUpdate, songUpdate);
    // Registering the same handler twice is deliberate: the list keeps both entries, and one
    // update must add "song" two times.
    router.RegisterServerCommand(IMServerCommand::SongUpdate, songUpdate);

    // The unknown member extra is ignored, and the absent chat_count prints as an empty value.
    Push(R"({"command":"/user/leave","recv_id":0,"data":{"id":5,"extra":[1]}})");
    Push(R"({"command":"/room/chat/change","recv_id":0})");
    Push(R"({"command":"/song/update","recv_id":0,"data":{"anything":true}})");
    // Matching is exact: neither the capital S here nor the missing slash in the next envelope
    // reaches the song handler.
    Push(R"({"command":"/Song/update","recv_id":0})");
    Push(R"({"command":"song/update","recv_id":0})");
    // Receiver 7 is the manager's own account, so this one is handled like receiver 0. The next,
    // for 9, is dropped.
    Push(R"({"command":"/user/leave","recv_id":7,"data":{"id":6,"chat_count":3}})");
    Push(R"({"command":"/user/leave","recv_id":9,"data":{"id":9}})");
    Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"UserLeaveCmdData { id = 5, chat_count =  }", "chat", "song", "song",
                                              "UserLeaveCmdData { id = 6, chat_count = 3 }"}));

    // One removal takes both entries; removing what was never there changes nothing.
    router.UnregisterServerCommand(IMServerCommand::SongUpdate, songUpdate);
    router.UnregisterServerCommand(IMServerCommand::SongUpdate, songUpdate);
    router.UnregisterServerCommand(IMServerCommand::RoomChatChange, songUpdate);
    seen.clear();
    Push(R"({"command":"/song/update","recv_id":0})");
    // A null payload is accepted by a handler with empty data. The chat handler still runs because
    // the removal above named a different handler for that command.
    Push(R"({"command":"/room/chat/change","recv_id":0,"data":null})");
    Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"chat"}));
}

TEST_F(ImCommandManagerTest, UserCommandsRunOnlyForTheirReceiverAndFromTheirTrueSender) {
    std::vector<std::string> seen;
    manager->CommandManager().RegisterUserCommand(
        IMUserCommand::LiveRoomOwnerLeave,
        std::make_shared<IMUserCommandActionOf<RoomForceLeaveCmdData>>(
            lifetime, [&](int sendId, const IMUserProfile& sender, RoomForceLeaveCmdData data) {
                // The envelopes carry no name or picture, so the ones noted here come from the
                // sender's profile.
                seen.push_back(std::to_string(sendId) + " " + sender.name + " " + sender.icon + " " + data.message);
            }));
    int chatLines = 0;
    manager->RegisterIMCallback(lifetime, [&](const IMUserMessage&) { ++chatLines; });

    Say(R"({"command":"live/room/leave","send_id":8,"recv_id":0,"data":{"message":"all"}})");
    // All of these are sent by account 8. A send_id of 9 or 0 does not match that account, so this
    // message and the next are dropped even though they are addressed to everyone.
    Say(R"({"command":"live/room/leave","send_id":9,"recv_id":0,"data":{"message":"as another"}})");
    Say(R"({"command":"live/room/leave","send_id":0,"recv_id":0,"data":{"message":"as nobody"}})");
    Say(R"({"command":"live/room/leave","send_id":8,"recv_id":9,"data":{"message":"for another"}})");
    // The wire string of this user command has no leading slash, so adding one makes it an unknown
    // command.
    Say(R"({"command":"/live/room/leave","send_id":8,"recv_id":0,"data":{"message":"misspelt"}})");
    Say(R"({"command":"live/room/leave","send_id":8,"recv_id":7,"data":{"message":"for me"}})");
    // The service's reports are server commands, never user commands.
    Push(R"({"command":"live/room/leave","send_id":8,"recv_id":0,"data":{"message":"as a report"}})");
    Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"8 name of 8 icon of 8 all", "8 name of 8 icon of 8 for me"}));
    // Custom messages must not show up as chat, whether their command was handled or dropped.
    EXPECT_EQ(chatLines, 0);
}

TEST_F(ImCommandManagerTest, AFailureEndsOnlyItsOwnMessageAndAGoneOwnerIsSkipped) {
    auto& router = manager->CommandManager();
    std::vector<std::string> seen;
    auto handler = [&](std::string name, bool throwOnce) {
        return std::make_shared<IMServerCommandActionOf<UserLeaveCmdData>>(
            lifetime, [&seen, name, throwOnce, thrown = false](UserLeaveCmdData data) mutable {
                seen.push_back(name + std::to_string(data.id));
                if (throwOnce && !std::exchange(thrown, true)) {
                    throw std::runtime_error("handler broke");
                }
            });
    };
    auto owner = std::make_unique<Lifetime>();
    router.RegisterServerCommand(IMServerCommand::UserLeave,
                                 std::make_shared<IMServerCommandActionOf<UserLeaveCmdData>>(
                                     *owner, [&](UserLeaveCmdData) { seen.push_back("gone"); }));
    router.RegisterServerCommand(IMServerCommand::UserLeave, handler("a", false));
    router.RegisterServerCommand(IMServerCommand::UserLeave, handler("b", true));
    router.RegisterServerCommand(IMServerCommand::UserLeave, handler("c", false));
    // The owner ends before anything is sent. Its handler stands first in the list, so it must be
    // passed over without holding up a, b and c.
    owner.reset();

    Push(R"({"command":"/user/leave","recv_id":0,"data":{"id":1}})");
    Push(R"({"command":"/user/leave","recv_id":0,"data":{"chat_count":2}})");  // `id` is required
    Push(R"({"command":"/user/leave","recv_id":0,"data":{"id":3}})");
    Drain();
    // For id 1, b notes its entry and then throws, so c is not reached. The second envelope has no
    // id and no handler runs. For id 3 b no longer throws, and all three run in order of
    // registration.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a3", "b3", "c3"}));
    EXPECT_TRUE(LoggedSince(Platform::LogLevel::Warning).empty()) << "failures are information";
    const auto logged = LoggedSince(Platform::LogLevel::Info);
    // One line comes from b's exception and one from the missing id. The count is per failed
    // message; a line for each waiting handler would give more than 2.
    EXPECT_EQ(std::ranges::count_if(logged, [](const std::string& line) { return line.starts_with("login error:"); }),
              2);
}

TEST_F(ImCommandManagerTest, AHandlerThatChangesItsOwnListEndsThatDispatch) {
    auto& router = manager->CommandManager();
    std::vector<std::string> seen;
    // Declared before the first handler and captured by reference, because it is assigned only
    // after that handler has been registered. It must be set before the first envelope is sent.
    std::shared_ptr<IMServerCommand> second;
    router.RegisterServerCommand(
        IMServerCommand::UserLeave,
        std::make_shared<IMServerCommandActionOf<UserLeaveCmdData>>(lifetime, [&](UserLeaveCmdData data) {
            seen.push_back("first" + std::to_string(data.id));
            // Removing and adding the same handler leaves the list with the same entries in the
            // same order, so it is the change itself that ends the dispatch, not a missing
            // handler.
            router.UnregisterServerCommand(IMServerCommand::UserLeave, second);
            router.RegisterServerCommand(IMServerCommand::UserLeave, second);
        }));
    second = std::make_shared<IMServerCommandActionOf<UserLeaveCmdData>>(
        lifetime, [&](UserLeaveCmdData data) { seen.push_back("second" + std::to_string(data.id)); });
    router.RegisterServerCommand(IMServerCommand::UserLeave, second);

    Push(R"({"command":"/user/leave","recv_id":0,"data":{"id":1}})");
    Drain();
    // The second handler is registered again by now but does not run for this envelope.
    EXPECT_EQ(seen, (std::vector<std::string>{"first1"}));
}

TEST_F(ImCommandManagerTest, GarbageIsLoggedAsInformationAndTheNextCommandIsHandled) {
    int handled = 0;
    manager->CommandManager().RegisterUserCommand(
        IMUserCommand::LiveRoomOwnerLeave,
        std::make_shared<IMUserCommandActionOf<RoomForceLeaveCmdData>>(
            lifetime, [&](int, const IMUserProfile&, RoomForceLeaveCmdData) { ++handled; }));
    // The texts run from no JSON at all, through wrong top-level kinds, to envelopes with one
    // missing or mistyped member. The 20000 nested brackets are valid JSON, yet could exhaust the
    // stack of a parser that recurses without a depth limit.
    const std::string garbage[] = {
        "not json",
        "[1]",
        "null",
        std::string(20000, '[') + std::string(20000, ']'),
        R"({"command":"live/room/leave","send_id":8})",
        R"({"command":"live/room/leave","send_id":"8","recv_id":0,"data":{"message":"x"}})",
        R"({"command":"live/room/leave","send_id":8,"recv_id":0,"data":5})",
        R"({"command":"live/room/leave","send_id":8,"recv_id":0,"data":{"message":7}})",
        R"({"command":"live/room/leave","send_id":8,"recv_id":0})",
        R"({"command":"/no/such/command","send_id":8,"recv_id":0,"data":{}})",
    };
    // Each text goes out through both senders, so the user route and the server route each have to
    // survive it.
    for (const auto& text : garbage) {
        Say(text);
        Push(text);
    }
    Say(R"({"command":"live/room/leave","send_id":8,"recv_id":0,"data":{"message":"good"}})");
    Drain();
    // The one good command is the last sent before the fences. A count of 1 shows that no garbage
    // reached the handler and that routing still worked after it.
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(LoggedSince(Platform::LogLevel::Warning).empty());
    const auto logged = LoggedSince(Platform::LogLevel::Info);
    // Malformed texts are logged; a command nobody handles goes silently.
    EXPECT_GE(std::ranges::count_if(logged, [](const std::string& line) { return line.starts_with("login error:"); }),
              std::size(garbage));
    EXPECT_FALSE(std::ranges::any_of(
        logged, [](const std::string& line) { return line.find("/no/such/command") != std::string::npos; }));
}

}  // namespace
}  // namespace Ulvane::Testing

/*
 * Runs room messaging against a real broker process instead of a fake client. The fixture starts
 * the broker with the fixture's accounts and points the settings at its address; managers and
 * plain messaging clients then log in to it and share one group. Messages arrive asynchronously,
 * so each check first polls until the expected entries have come in. One test covers commands
 * between two rooms and a service report, the other covers which name and picture a receiver is
 * given for a sender.
 */
#include "platform/messaging/MessagingClient.h"
#include "room/api/EmptyCmdData.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/IMUserCommandActionOf.h"
#include "room/core/IMUserMessage.h"
#include "room/core/ImFixture.h"
#include "room/core/RoomForceLeaveCmdData.h"
#include "sandbox/broker/BrokerProcess.h"
#include "support/ScratchFolder.h"

namespace Ulvane::Testing {
namespace {

using Sandbox::BrokerAccount;
using Sandbox::BrokerProcess;
using Sandbox::BrokerSettings;

class ImBrokerTest : public ImFixture {
protected:
    void SetUp() override {
        ImFixture::SetUp();
        std::vector<BrokerAccount> accounts;
        for (const auto& [user, password] : Accounts()) {
            accounts.push_back({user, password});
        }
        // The broker starts here with a fixed list of accounts, and its address is known only
        // afterwards. Managers copy or read the settings when they are built, so the address must
        // be filled in before any JoinAs call.
        broker.emplace(folder.Path(), BrokerSettings{.accounts = accounts});
        settings.TestBrokerUrl = broker->Url();
    }

    // One process holds one signed-in account, so each room's turn signs its own account in.
    std::unique_ptr<ImManager> JoinAs(int id) {
        // The sign-in comes before the manager joins, so that the join runs under this id. The
        // check below is an EXPECT because the plain return in ASSERT does not compile in a
        // function that returns a value.
        SignIn(id);
        auto manager = std::make_unique<ImManager>(settings);
        EXPECT_EQ(Join(*manager), nullptr);
        return manager;
    }

    // Members are destroyed in reverse order, so the broker object goes before the folder whose
    // path it was given. Keep the folder declared first.
    ScratchFolder folder;
    std::optional<BrokerProcess> broker;
    ImSettings settings;
};

TEST_F(ImBrokerTest, TwoRoomsLogInJoinAndExchangeCommandsThroughTheBroker) {
    auto seven = JoinAs(7);
    auto eight = JoinAs(8);

    struct Heard {
        std::vector<std::string> commands;
        int reports = 0;
    };
    // The handlers registered below hold raw pointers to these two records, so both must stay in
    // place for as long as commands can arrive.
    Heard heardBySeven;
    Heard heardByEight;
    for (auto [manager, heard] : {std::pair{seven.get(), &heardBySeven}, std::pair{eight.get(), &heardByEight}}) {
        manager->CommandManager().RegisterUserCommand(
            IMUserCommand::LiveRoomOwnerLeave,
            std::make_shared<IMUserCommandActionOf<RoomForceLeaveCmdData>>(
                lifetime, [heard](int sendId, const IMUserProfile& sender, RoomForceLeaveCmdData data) {
                    heard->commands.push_back(std::to_string(sendId) + " " + sender.name + ": " + data.message);
                }));
        manager->CommandManager().RegisterServerCommand(IMServerCommand::RoomChatChange,
                                                        std::make_shared<IMServerCommandActionOf<EmptyCmdData>>(
                                                            lifetime, [heard](EmptyCmdData) { ++heard->reports; }));
    }

    // Eight is the signed-in account now, so it speaks first; seven answers eight alone.
    eight->SendGroupCommand(IMUserCommand::LiveRoomOwnerLeave, 0, RoomForceLeaveCmdData{.message = "ping"});
    ASSERT_TRUE(PollUntil([&] { return !heardBySeven.commands.empty(); }));
    EXPECT_EQ(heardBySeven.commands, (std::vector<std::string>{"8 user 8: ping"}));
    SignIn(7);
    // Receiver 8 addresses one account, where the 0 in the ping addressed everyone. Seven
    // therefore must not hear its own answer, which the size check at the end confirms.
    seven->SendGroupCommand(IMUserCommand::LiveRoomOwnerLeave, 8, RoomForceLeaveCmdData{.message = "pong"});
    SignIn(8);  // before the answer arrives, which only eight's account may handle
    ASSERT_TRUE(PollUntil([&] { return !heardByEight.commands.empty(); }));
    EXPECT_EQ(heardByEight.commands, (std::vector<std::string>{"7 user 7: pong"}));

    // The back end's report reaches both rooms as a server command.
    Platform::MessagingClient service;
    ASSERT_TRUE(service.Initialise(settings.MessagingSettingsOf(AppEnvironment::Dev)).Ok());
    ASSERT_TRUE(Settle(service.Login("service", "service-password")).Ok());
    ASSERT_TRUE(Settle(service.SendSystemReport(Group, R"({"command":"/room/chat/change","recv_id":0})")).Ok());
    // One report has to raise both counters, since recv_id 0 is meant for every room in the group.
    // Seven's command list still holds just the ping afterwards, so the report did not reach the
    // user command handlers.
    ASSERT_TRUE(PollUntil([&] { return heardBySeven.reports == 1 && heardByEight.reports == 1; }));
    EXPECT_EQ(heardBySeven.commands.size(), 1U);

    seven->Destroy();
    eight->Destroy();
}

TEST_F(ImBrokerTest, SendersAreShownByTheBackEndsNamesNotByWhatTheirMessagesClaim) {
    // The back end lists eight in room 42 under its real name; nine is in no list yet.
    server.Get("/karaoke/room/user/list", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            R"({"data":{"list":[{"id":8,"name":"八号","icon":"http://127.0.0.1/pictures/user_8","follow_state":0}]},)"
            R"("meta":{"status":200,"msg":""}})",
            "application/json");
    });
    SignIn(7);
    auto seven = std::make_unique<ImManager>(settings);
    // The room id is set before the join, and the list route was registered earlier still, so the
    // lookup of room 42 can be answered from the first message on.
    seven->SetRoomId(42);
    ASSERT_EQ(Join(*seven), nullptr);
    std::vector<IMUserMessage> chat;
    std::vector<std::string> invitations;
    seven->RegisterIMCallback(lifetime, [&](const IMUserMessage& message) { chat.push_back(message); });
    seven->CommandManager().RegisterUserCommand(
        IMUserCommand::LiveRoomOwnerLeave,
        std::make_shared<IMUserCommandActionOf<RoomForceLeaveCmdData>>(
            lifetime, [&](int sendId, const IMUserProfile& sender, RoomForceLeaveCmdData) {
                invitations.push_back(std::to_string(sendId) + " " + sender.name + " " + sender.icon);
            }));

    // A client of an account's own login in the room's group, claiming `profile` in its messages.
    const auto joinAs = [&](Platform::MessagingClient& client, const std::string& id, Platform::SenderProfile profile) {
        // ASSERT leaves a function with a plain return, so this lambda has to keep returning void.
        ASSERT_TRUE(client.Initialise(settings.MessagingSettingsOf(AppEnvironment::Dev)).Ok());
        client.SetProfile(std::move(profile));
        ASSERT_TRUE(Settle(client.Login(id, "sig-" + id)).Ok());
        ASSERT_TRUE(Settle(client.JoinGroup(Group)).Ok());
    };
    // Eight's own login, with a name and picture of the owner's in its messages.
    Platform::MessagingClient forger;
    joinAs(forger, "8", {.name = "林小满", .icon = "http://127.0.0.1/pictures/user_1"});
    ASSERT_TRUE(Settle(forger.SendText(Group, "我是房主")).Ok());
    ASSERT_TRUE(Settle(forger.SendCustom(
                           Group, R"({"command":"live/room/leave","send_id":8,"recv_id":0,"data":{"message":"x"}})"))
                    .Ok());
    // The text goes to the chat callback and the custom message to the command handler, so the
    // wait covers both lists before either is read.
    ASSERT_TRUE(PollUntil([&] { return chat.size() == 1 && invitations.size() == 1; }));
    const auto& line = chat[0];
    // The forger claimed another name and the picture user_1. Both paths must show the listed 八号
    // with user_8 instead, while the id 8 and the text itself pass through unchanged.
    EXPECT_EQ(line.user.id + " " + line.user.name + " " + line.user.icon + ": " + line.content,
              "8 八号 http://127.0.0.1/pictures/user_8: 我是房主");
    EXPECT_EQ(invitations[0], "8 八号 http://127.0.0.1/pictures/user_8");

    // Only where the back end names nobody does a message's own name stand in.
    signatures["token-9"] = "sig-9";
    // The broker was started without this password for account 9. It has to equal "sig-9", because
    // joinAs logs in with "sig-" followed by the id.
    broker->SetPassword("9", "sig-9");
    Platform::MessagingClient stranger;
    joinAs(stranger, "9", {.name = "路人", .icon = ""});
    ASSERT_TRUE(Settle(stranger.SendText(Group, "hi")).Ok());
    ASSERT_TRUE(PollUntil([&] { return chat.size() == 2; }));
    // The list names 8 and not 9, so the profile set on the client is what the receiver shows.
    EXPECT_EQ(chat[1].user.name, "路人");
    seven->Destroy();
}

}  // namespace
}  // namespace Ulvane::Testing

#include "platform/messaging/MessagingClient.h"
#include "room/api/EmptyCmdData.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/IMUserCommandActionOf.h"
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
        broker.emplace(folder.Path(), BrokerSettings{.accounts = accounts});
        settings.TestBrokerUrl = broker->Url();
    }

    // One process holds one signed-in account, so each room's turn signs its own account in.
    std::unique_ptr<ImManager> JoinAs(int id) {
        SignIn(id);
        auto manager = std::make_unique<ImManager>(settings);
        EXPECT_EQ(Join(*manager), nullptr);
        return manager;
    }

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
    seven->SendGroupCommand(IMUserCommand::LiveRoomOwnerLeave, 8, RoomForceLeaveCmdData{.message = "pong"});
    SignIn(8);  // before the answer arrives, which only eight's account may handle
    ASSERT_TRUE(PollUntil([&] { return !heardByEight.commands.empty(); }));
    EXPECT_EQ(heardByEight.commands, (std::vector<std::string>{"7 user 7: pong"}));

    // The back end's report reaches both rooms as a server command.
    Platform::MessagingClient service;
    ASSERT_TRUE(service.Initialise(settings.MessagingSettingsOf(AppEnvironment::Dev)).Ok());
    ASSERT_TRUE(Settle(service.Login("service", "service-password")).Ok());
    ASSERT_TRUE(Settle(service.SendSystemReport(Group, R"({"command":"/room/chat/change","recv_id":0})")).Ok());
    ASSERT_TRUE(PollUntil([&] { return heardBySeven.reports == 1 && heardByEight.reports == 1; }));
    EXPECT_EQ(heardBySeven.commands.size(), 1U);

    seven->Destroy();
    eight->Destroy();
}

}  // namespace
}  // namespace Ulvane::Testing

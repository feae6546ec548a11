/*
 * Checks what a scene keeps by itself, using the recording fake: seats stored by key, the current
 * game mode, and callback slots that empty when the lifetime they were set with ends.
 */
#include "room/core/FakeRoomScene.h"

#include "foundation/AccountManager.h"
#include "foundation/Async.h"

#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

TEST(RoomSceneTest, SeatsAreKeptByKeyAndSlotsEndWithTheScreenThatSetThem) {
    FakeRoomScene scene;
    EXPECT_TRUE(scene.JudgeSeatIsEmpty());
    const auto account = AccountManager::Instance().GetAccount();
    auto seat = std::make_shared<ChatSeat>();
    // Puts the signed-in account in the seat, or id 0 if there is none, so that JudgeSeatIsEmpty
    // turns false with or without an account.
    seat->SetChatting(ChatUser{.Id = account ? account->Id : 0, .Name = "guest"});
    scene.UpdateUserSeat(3, std::make_shared<ChatSeat>());
    // The same key again replaces the first seat: the map still has one entry, but the change is
    // reported twice.
    scene.UpdateUserSeat(3, seat);
    scene.ChangeGameMode(2);
    EXPECT_EQ(scene.UserSeats().size(), 1U);
    EXPECT_EQ(scene.UserSeats().at(3), seat);
    EXPECT_FALSE(scene.JudgeSeatIsEmpty());
    EXPECT_TRUE(scene.GameModeIsSeated());
    EXPECT_EQ(scene.CurrGameMode(), 2);
    EXPECT_EQ(scene.calls,
              (std::vector<std::string>{"OnUserSeatChanged 3", "OnUserSeatChanged 3", "ChangeGameMode 2"}));
    EXPECT_TRUE(scene.GetSongList(1).empty());

    std::vector<int> heard;
    {
        Lifetime screen;
        // The slot is tied to `screen`, which ends with this block. Afterwards Call returns false
        // and the handler, which refers to a local vector, is not run.
        scene.VipGuestAct.Set(screen, [&](int state) { heard.push_back(state); });
        EXPECT_TRUE(scene.VipGuestAct.Call(1));
    }
    EXPECT_FALSE(scene.VipGuestAct.IsSet());
    EXPECT_FALSE(scene.VipGuestAct.Call(0));
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

}  // namespace
}  // namespace Ulvane::Testing

/*
 * Checks how CharacterManager keeps the seats of a private room and the signed-in user's own
 * outfit. SetUp joins the room first and then builds the room, song and character managers, each
 * taking references to the ones before it; TearDown drops them in reverse order. The tests then
 * refresh the seats through requests, or edit the seat entries directly and ask for a redraw.
 */
#include "foundation/AccountManager.h"
#include "room/core/ManagersFixture.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "stage3d/stage/CharacterManager.h"

#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

// Stands in for the audio channel that SongManager needs; it ignores its settings and reports 0.
class NoChannel final : public ISongChannel {
public:
    void EnableInEarMonitoring(bool, int) override {}
    int SetAudioEffectPreset(int) override { return 0; }
};

// The private room 103, which the signed-in owner has joined alone.
class CharacterManagerTest : public ManagersFixture {
protected:
    static constexpr int PrivateRoom = 103;

    void SetUp() override {
        ManagersFixture::SetUp();
        ASSERT_EQ(Call("/karaoke/karaoke/room/join/v2", {{"room_id", PrivateRoom}})["meta"]["status"], 200);
        room = std::make_unique<RoomInfoManager>(
            *im, scene, GetRoomInfoResult{.id = PrivateRoom, .scene = "Default", .owner_id = accountId, .room_type = 3},
            RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
        songs = std::make_unique<SongManager>(*room, channel, *im, scene, nullptr);
        characters = std::make_unique<CharacterManager>(*room, *songs, *im, false);
        Bodies("karaoke/room/user/turnMicrophoneState");
    }
    void TearDown() override {
        characters.reset();
        songs.reset();
        room.reset();
        // The account manager is shared by the whole process, so an outfit left here would reach
        // the next test.
        AccountManager::Instance().SetMySelf3DData(std::nullopt);
        ManagersFixture::TearDown();
    }

    NoChannel channel;
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<SongManager> songs;
    std::unique_ptr<CharacterManager> characters;
};

TEST_F(CharacterManagerTest, OverlappingFirstRefreshesEachReplaceTheWholeList) {
    ASSERT_EQ(Await(characters->PrivateRoomRequest(false)), "");
    const auto seats = characters->CurrentVisibleUsers().size();
    ASSERT_GT(seats, 1U);
    // Both wait for the owner's microphone halfway through their entries.
    std::optional<std::string> first;
    std::optional<std::string> second;
    // Both refreshes are started before anything is polled, so the second begins while the first
    // is still unfinished.
    lifetime.Start([&]() -> Task<> {
        co_await characters->PrivateRoomRequest(true);
        first = "";
    });
    lifetime.Start([&]() -> Task<> {
        co_await characters->PrivateRoomRequest(true);
        second = "";
    });
    ASSERT_TRUE(PollUntil([&] { return first && second; }, 15));
    const auto& users = characters->CurrentVisibleUsers();
    ASSERT_EQ(users.size(), seats);  // one room's seats, not two refreshes' worth
    EXPECT_EQ(users[0].userId, accountId);
    EXPECT_EQ(users[0].microphoneState, 1);  // the owner alone opens the microphone
    // A user id of 0 marks an empty seat; the owner is alone, so all seats after the first must be
    // empty.
    for (std::size_t seat = 1; seat < users.size(); ++seat) {
        EXPECT_EQ(users[seat].userId, 0) << seat;
    }
    // One microphone request per refresh: neither of the two was dropped or merged with the other.
    EXPECT_EQ(Bodies("karaoke/room/user/turnMicrophoneState").size(), 2U);
}

TEST_F(CharacterManagerTest, TheSeatRedrawKeepsTheOwnOutfitWhenTheOwnEntryCarriesNone) {
    ASSERT_EQ(Await(characters->PrivateRoomRequest(false)), "");
    const Character3DData kept{.sex = "female", .face = "face1", .suit = "suit1_1_0_1"};
    AccountManager::Instance().SetMySelf3DData(kept);
    auto& users = characters->CurrentVisibleUsers().Items();
    ASSERT_EQ(users[0].userId, accountId);
    // The owner keeps the seat but the entry has no outfit, so the redraw has nothing to store and
    // must leave the kept one alone.
    users[0].character = std::nullopt;
    characters->NotifyPrivateRoomUsersChange();
    EXPECT_EQ(AccountManager::Instance().MySelf3DData(), kept);

    // Differs from the kept outfit in face and suit, so the check fails if the redraw never stores
    // what an entry carries.
    const Character3DData changed{.sex = "female", .face = "face2", .suit = "suit2_1_0_1"};
    users[0].character = changed;
    characters->NotifyPrivateRoomUsersChange();
    EXPECT_EQ(AccountManager::Instance().MySelf3DData(), changed);
}

}  // namespace
}  // namespace Ulvane::Testing

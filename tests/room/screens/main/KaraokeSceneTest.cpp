/*
 * Checks the scene's own logic without loading a 3D room: the frame name for a couple's grade, the
 * seat table, the draw, seat lookups and the life of the scene's handle. The seat tests all go
 * through UpdateUserSeat, and what the scene reports to the user is read from the recorded toasts.
 */
#include "room/screens/Karaoke.h"

#include "RoomFixture.h"

#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace Ulvane::Testing {
namespace {

// The grade picks the name and the sex becomes the suffix, so grade 6 with sex 2 gives wanmei_2.
// Grades 2 and 21 lie just outside the named range and fall back to default, still with the
// suffix.
TEST(KaraokeSceneNamesTest, CoupleFramesByGrade) {
    const struct {
        int sex, grade;
        const char* name;
    } cases[] = {{1, 3, "tianzaiyiqi_1"},        {1, 4, "tianzaiyiqi_1"},      {2, 6, "wanmei_2"},
                 {0, 8, "meiguizhiyue_0"},       {1, 10, "qingchengrelian_1"}, {2, 12, "xinyousuoshu_2"},
                 {1, 13, "fanhuasijin_1"},       {1, 16, "yiwangqinsheng_1"},  {2, 17, "shijilianren_2"},
                 {1, 20, "liangqingxiangyue_1"}, {1, 2, "default_1"},          {2, 21, "default_2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Karaoke::GetSvgaImageFrameName(c.sex, c.grade), c.name) << c.grade;
    }
}

// The scene's seat table and seat games, without a loaded 3D room.
class KaraokeSeatsTest : public RoomFixture {
protected:
    // User 0 stores a seat with nobody on it, which is not the same as a key missing from the
    // table.
    void SetSeat(int key, int userId) {
        auto seat = std::make_shared<ChatSeat>();
        if (userId != 0) {
            seat->SetChatting(ChatUser{.Id = userId});
        }
        karaoke.UpdateUserSeat(key, seat);
    }
    Karaoke karaoke;
};

TEST_F(KaraokeSeatsTest, ADrawPicksASeatedGuestAtRandomAndAnEmptyRoomOnlyToasts) {
    karaoke.DrawLotsOperate([](int) { ADD_FAILURE() << "nobody is seated"; });
    EXPECT_EQ(toasts->shown, std::vector<std::string>{"贵宾座位为空!"});

    SetSeat(1, 0);
    SetSeat(2, 10003);
    SetSeat(5, 10004);
    // A fixed seed makes the forty draws repeatable. They must reach both taken seats, 2 and 5,
    // and never key 1, which exists but is empty.
    Platform::Random::Seed(7);
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        karaoke.DrawLotsOperate([&](int key) { drawn.insert(key); });
    }
    EXPECT_EQ(drawn, (std::set<int>{2, 5}));
}

TEST_F(KaraokeSeatsTest, SeatedAndEmptyFollowTheTable) {
    EXPECT_TRUE(karaoke.JudgeSeatIsEmpty());
    SetSeat(3, accountId);
    EXPECT_FALSE(karaoke.JudgeSeatIsEmpty());
    EXPECT_TRUE(karaoke.GameModeIsSeated());
    // Writing an empty seat over the same key is how somebody leaves.
    SetSeat(3, 0);
    EXPECT_FALSE(karaoke.GameModeIsSeated());
}

TEST_F(KaraokeSeatsTest, AGameStepForSomebodyOnNoSeatIsToasted) {
    SetSeat(3, 10003);
    karaoke.GameModeOperateState(1, 10003, 2);
    EXPECT_TRUE(toasts->shown.empty());
    // User 10009 sits nowhere, so the lookup ends at index 0, which the toast reports.
    karaoke.GameModeOperateState(1, 10009, 2);
    EXPECT_EQ(toasts->shown, std::vector<std::string>{"没找到位置 Index=0"});
}

TEST_F(KaraokeSeatsTest, TheSceneExpiresForItsHoldersWithIt) {
    std::weak_ptr<RoomScene> held;
    {
        Karaoke scene;
        held = scene.Self();
        // Compared as RoomScene pointers, because a base part may have another address than the
        // whole object.
        EXPECT_EQ(held.lock().get(), static_cast<RoomScene*>(&scene));
    }
    EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace Ulvane::Testing

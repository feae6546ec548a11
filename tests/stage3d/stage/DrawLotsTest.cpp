/*
 * Runs a lottery over eight chairs in simulated time and checks the halo's pace, its stopping
 * place, the chair colours and the playing callback. The fixture builds a room from text with the
 * chairs below "zhuanyi"; the tests then start a draw and advance the engine while reading the
 * controller's state. Chairs are numbered from 1 in calls and object names but the halo index
 * counts from 0, with -1 standing for no chair lit yet.
 */
#include "StageFixture.h"
#include "stage3d/stage/DrawLotsController.h"
#include "stage3d/stage/SeatCell.h"

#include <gmock/gmock.h>

namespace Ulvane::Testing {
namespace {

constexpr Platform::Color White{1, 1, 1, 1};
constexpr Platform::Color Green{0, 1, 0, 1};

class DrawLotsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        auto& room = engine->Templates().InstantiateText(
            R"({"name": "Room", "components": [{"type": "DrawLotsController"}],
                "children": [{"name": "zhuanyi", "children": [)" +
            ChairsJson(true) + "]}]}");
        draw = room.GetBehaviour<DrawLotsController>();
        // Keeps the calls in order, so a test can tell one start and one end from repeated
        // notifications.
        draw->PlayingAction = [this](bool playing) { playingCalls.push_back(playing); };
        Step();
    }
    Platform::Color ChairColor(int chair) {
        return ColorOf(draw->Object().FindChild(fmt::format("zhuanyi/zhuanyi_{}/Bones_zhuanyi/zhuanyi_D", chair)));
    }

    DrawLotsController* draw = nullptr;
    std::vector<bool> playingCalls;
};

TEST_F(DrawLotsTest, TheHaloSpeedsUpRacesSlowsDownAndStopsOnTheDrawnChair) {
    const double start = engine->Time();
    draw->StartDrawLots(1);
    EXPECT_TRUE(draw->IsOnClickPlaying());
    double firstStep = -1;
    double ended = -1;
    bool chairEightWhitenedOnEntry = false;
    // The 20 s limit ends the loop even if the draw does not finish; `ended` then stays -1 and
    // fails the lower bound below.
    while (engine->Time() - start < 20 && ended < 0) {
        const int before = draw->HaloIndex();
        Step();
        if (before == -1 && draw->HaloIndex() == 0) {
            firstStep = engine->Time() - start;
        }
        // The wrap from the eighth chair to the first must whiten the one left and green the one
        // entered in the same step. The step that ends the draw is left out because the drawn
        // chair blinks from then on.
        if (before == 7 && draw->HaloIndex() == 0 && !draw->DrawEnd()) {
            chairEightWhitenedOnEntry = ChairColor(8) == White && ChairColor(1) == Green;
        }
        if (draw->DrawEnd()) {
            ended = engine->Time() - start;
        }
    }
    // The step time shrinks from 1 s by 0.05 s every 0.05 s, so it meets the elapsed time at 0.5 s.
    EXPECT_NEAR(firstStep, 0.5, 0.1);
    // The upper limit adds one round of eight chairs at 0.37 s and 0.1 s of slack: 5.25 + 2.96 +
    // 0.1 = 8.31 s.
    EXPECT_GE(ended, 5.25);
    EXPECT_LE(ended, 5.25 + 8 * 0.37 + 0.1);
    EXPECT_TRUE(chairEightWhitenedOnEntry);
    EXPECT_EQ(draw->HaloIndex(), 0);
    EXPECT_FALSE(draw->IsOnClickPlaying());
    EXPECT_THAT(playingCalls, ::testing::ElementsAre(true, false));
    // The drawn chair blinks from green to white and back.
    auto* cell = draw->Cell(0);
    EXPECT_TRUE(cell->bChoice);
    float darkest = 1, lightest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        darkest = std::min(darkest, ChairColor(1).r);
        lightest = std::max(lightest, ChairColor(1).r);
    }
    EXPECT_LT(darkest, 0.1f);
    EXPECT_GT(lightest, 0.9f);
}

TEST_F(DrawLotsTest, ResetsWaitForTheEndOfADrawAndThenWhitenEveryChair) {
    draw->StartDrawLots(3);
    Run(1);
    draw->ResetPrepare();
    EXPECT_TRUE(draw->IsOnClickPlaying()) << "a running draw cannot be reset";
    Run(12);
    ASSERT_TRUE(draw->DrawEnd());
    EXPECT_EQ(draw->HaloIndex(), 2);
    draw->ResetPrepare();
    EXPECT_FALSE(draw->DrawEnd());
    EXPECT_FALSE(draw->Cell(2)->bChoice);
    // The colours are read after one more step, while the flags above change within the reset call
    // itself.
    Step();
    for (int chair = 1; chair <= 8; ++chair) {
        EXPECT_EQ(ChairColor(chair), White) << chair;
    }
}

TEST_F(DrawLotsTest, AChairOutsideOneToEightIsIgnoredAndResetsStayPossible) {
    for (const int chair : {0, 9, -1, 100}) {
        draw->StartDrawLots(chair);
        EXPECT_FALSE(draw->IsOnClickPlaying()) << chair;
    }
    // A valid draw lights its first chair after about half a second, so one second is long enough
    // to show that none began.
    Run(1);
    EXPECT_EQ(draw->HaloIndex(), -1);
    EXPECT_TRUE(playingCalls.empty());
}

TEST_F(DrawLotsTest, AShorterFirstStepTimeShortensBothRamps) {
    // Set before the start, since the ramp counts down from it: 0.5 - 9 × 0.05 = 0.05, and later
    // 0.05 + 6 × 0.02 = 0.17.
    draw->setrewardTime = 0.5f;
    const double start = engine->Time();
    draw->StartDrawLots(8);
    Run(0.5);  // nine speed-up steps of 0.05 s take the step time to 0.05 s
    EXPECT_NEAR(draw->RewardTime(), 0.05f, 1e-4);
    Run(3 + 0.3 + 0.05);  // the race, then six slow-down steps of 0.02 s
    EXPECT_NEAR(draw->RewardTime(), 0.17f, 1e-4);
    while (!draw->DrawEnd() && engine->Time() - start < 20) {
        Step();
    }
    EXPECT_EQ(draw->HaloIndex(), 7);
}

}  // namespace
}  // namespace Ulvane::Testing

// The lucky bag's countdown on the manual clock, and opening it.
#include "room/panels/luckybag/ActivityPresenter.h"

#include "room/panels/PanelFixture.h"

#include "platform/base/Clock.h"

#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

// The countdown runs on `clock`, which moves only when Step advances it, so the seconds in these
// tests are exact and cost no waiting. Requests still go to PanelFixture's scripted answers for
// the two paths.
class ActivityPresenterTest : public PanelFixture {
protected:
    std::vector<std::string> Paths() const override {
        return {"/karaoke/room/luckybag", "/karaoke/room/luckybag/open"};
    }
    void SetUp() override {
        PanelFixture::SetUp();
        presenter = std::make_shared<ActivityPresenter>(*room);
        Platform::Clock::Install(&clock);
    }
    void TearDown() override {
        // The presenter was built on `*room`, so it is stopped and released before the base
        // fixture takes the room down.
        presenter->Destroy();
        presenter.reset();
        PanelFixture::TearDown();
        // Clock::Install was given the address of a member, which must not stay installed once the
        // fixture object is gone.
        Platform::Clock::Install(nullptr);
    }
    // Advancing the clock only makes work due; RunPending then runs it on this thread. Step(0)
    // therefore runs what is already queued without letting any time pass.
    void Step(double seconds) {
        clock.Advance(seconds);
        Platform::MainScheduler::Instance().RunPending();
    }
    Platform::ManualClock clock;
    std::shared_ptr<ActivityPresenter> presenter;
};

TEST_F(ActivityPresenterTest, TheCountdownTextIsMinutesAndSeconds) {
    // Minutes do not roll over into hours: 3600 is 60 × 60 and reads "60:00", while 125 is 2 × 60
    // + 5 and reads "02:05".
    for (const auto& [seconds, text] :
         std::vector<std::pair<int, const char*>>{{0, "00:00"}, {75, "01:15"}, {125, "02:05"}, {3600, "60:00"}}) {
        EXPECT_EQ(ActivityPresenter::CountDownText(seconds), text);
    }
}

TEST_F(ActivityPresenterTest, CountsDownASecondAtATimeAndANewCountdownReplacesTheOld) {
    presenter->StartCountDown(3);
    Step(0);
    EXPECT_EQ(presenter->CountDownTime(), 3);
    Step(1);
    Step(1);
    EXPECT_EQ(presenter->CountDownTime(), 1);
    EXPECT_FALSE(presenter->_countDownSucceed.Value());
    // The first countdown still has one second to go here. The new one starts from 2, so two steps
    // bring it to 0.
    presenter->StartCountDown(2);
    Step(0);
    Step(1);
    Step(1);
    Step(0);
    EXPECT_EQ(presenter->CountDownTime(), 0);
    EXPECT_TRUE(presenter->_countDownSucceed.Value());

    // The finished countdown left this true, and the last check needs it to start false.
    presenter->_countDownSucceed.Set(false);
    presenter->StartCountDown(5);
    Step(0);
    presenter->Destroy();
    // Six steps are one more than the destroyed countdown of 5 would have needed.
    for (int second = 0; second < 6; ++second) {
        Step(1);
    }
    EXPECT_FALSE(presenter->_countDownSucceed.Value()) << "a destroyed widget counts no more";
}

TEST_F(ActivityPresenterTest, OpeningKeepsTheFlowersAndPostsTheNextBag) {
    Answer("/karaoke/room/luckybag", {{"lucky_bag", {{"id", 4}, {"type", 1}, {"seconds", 0}}}});
    presenter->GetLackBag();
    ASSERT_TRUE(PollUntil([&] { return presenter->_luckyBag.Value().has_value(); }));
    Refuse("/karaoke/room/luckybag/open");
    presenter->OpenLackBag(*presenter->_luckyBag.Value());
    WaitAsked("/karaoke/room/luckybag/open", 1);
    Settle();
    EXPECT_EQ(presenter->_flowerCount, 0) << "a failed opening leaves the bag to tap again";
    Answer("/karaoke/room/luckybag/open", {{"flower_count", 3}, {"next_lucky_bag", nullptr}});
    // The bag is read from the presenter again, which works only because the refused opening did
    // not clear it.
    presenter->OpenLackBag(*presenter->_luckyBag.Value());
    ASSERT_TRUE(PollUntil([&] { return presenter->_flowerCount == 3; }));
    Settle();
    EXPECT_FALSE(presenter->_luckyBag.Value().has_value());
    // Index 0 is the refused opening, index 1 the one that succeeded. The bag's id 4 and type 1
    // come from the first answer.
    EXPECT_EQ(Asked("/karaoke/room/luckybag/open")[1],
              (nlohmann::json{{"room_id", 101}, {"luckbag_id", 4}, {"luckbag_type", 1}}));
}

}  // namespace
}  // namespace Ulvane::Testing

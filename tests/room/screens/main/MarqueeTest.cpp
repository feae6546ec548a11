/*
 * Checks the two layers of the room's running notices. MarqueeScroll is plain arithmetic from a
 * progress value to a text offset; NoticeMarquee queues gift messages and plays them one at a time
 * on the engine's tweens, showing its strip only while something plays. The tween tests move a
 * manual clock frame by frame and look just before and just after an entry should end. ClickTarget
 * is read along the way, because it follows the entry on show.
 */
#include "room/screens/main/MarqueeScroll.h"
#include "room/screens/main/NoticeMarquee.h"

#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/Element.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ulvane {
namespace {

struct ScrollCase {
    float overflow;  // text width beyond the strip's 200 units
    float x;
    float position;
};

TEST(MarqueeScrollTest, RestsThenRunsToTheEndOrSwings) {
    // The first group runs once: at x 10 it has moved 5 x 30 = 150 units. The second takes 4 of x
    // for each leg of its swing, from 5 to 9, back by 13 and out again by 17, so at 11 it is
    // halfway back at -20. A negative overflow is treated like a fitting text.
    const ScrollCase cases[] = {
        // 300 too wide: 30 units per unit of x from 5, then resting at the end.
        {300, 0, 0},
        {300, 4.9F, 0},
        {300, 10, -150},
        {300, 14, -270},
        {300, 15, -300},
        {300, 18, -300},
        // 40 too wide: 10 units per unit of x, swinging between 0 and -40.
        {40, 3, 0},
        {40, 7, -20},
        {40, 9, -40},
        {40, 11, -20},
        {40, 13, 0},
        {40, 17, -40},
        // A text that fits stays put.
        {0, 10, 0},
        {-50, 16, 0},
    };
    for (const auto& c : cases) {
        // A new run for each case, because a run keeps the strip width it saw on its first step.
        MarqueeScroll run(200 + c.overflow);
        EXPECT_NEAR(run.Position(c.x, 200), c.position, 0.01) << c.overflow << " at " << c.x;
    }
}

TEST(MarqueeScrollTest, MeasuresOnceAtTheFirstStep) {
    MarqueeScroll run(500);
    run.Position(0, 200);
    EXPECT_EQ(run.Width(), 200);
    EXPECT_EQ(run.Delta(), 300);
    EXPECT_EQ(run.Speed(), 30);
    // A later change of the strip does not change the run.
    EXPECT_NEAR(run.Position(10, 100), -150, 0.01);
}

// The strip plays one entry at a time on the engine's tweens, frame by frame.
class NoticeMarqueeTest : public ::testing::Test {
protected:
    // The label is placed in the strip before the marquee takes both over. The scheduler and clock
    // come before the engine, as its frames depend on them.
    void SetUp() override {
        Platform::MainScheduler::Instance().Reset();
        Platform::Clock::Install(&clock);
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{});
        strip = std::make_shared<View>();
        label = std::make_shared<Label>();
        strip->AddSubView(label);
        marquee = std::make_unique<NoticeMarquee>(strip, label);
    }
    void TearDown() override {
        // The marquee goes before the engine whose tweens it plays on, and the clock is
        // uninstalled while the member still exists.
        marquee.reset();
        engine.reset();
        Platform::Clock::Install(nullptr);
        Platform::MainScheduler::Instance().Reset();
    }
    void Run(double seconds) {
        const double end = clock.Now() + seconds;
        while (clock.Now() + 1e-9 < end) {
            clock.Advance(1.0 / 30);
            engine->Frame();
        }
    }
    // Only the room id and the sender differ between messages: the id is what a click leads to,
    // and the sender's name tells which entry the label shows.
    static GiftMessage Message(int room, const char* sender) {
        return GiftMessage{.room = {.id = room, .name = "歌厅"},
                           .sender = {.id = 1, .name = sender},
                           .receiver = {.id = 2, .name = "小雨"},
                           .gift = GiftSendCmdDataGift{.name = "跑车"}};
    }
    // Reads the strip's inline style, which is where the marquee switches it on and off.
    bool Displayed() const { return strip->Root().InlineStyle().display != Platform::Display::None; }

    Platform::ManualClock clock{0};
    std::unique_ptr<Platform::Engine> engine;
    std::shared_ptr<View> strip;
    std::shared_ptr<Label> label;
    std::unique_ptr<NoticeMarquee> marquee;
};

TEST_F(NoticeMarqueeTest, EntriesPlayInTurnAndAnEndedOneLeadsNowhere) {
    EXPECT_FALSE(Displayed());
    marquee->AddNoticeMessage(Message(202, "阿杰"));
    marquee->AddNoticeMessage(Message(303, "小满"));
    EXPECT_TRUE(Displayed());
    EXPECT_NE(label->Text().find("阿杰"), std::string::npos);
    // The argument is the room the user is in. The result is the room to go to, or 0 when there is
    // nowhere to go.
    EXPECT_EQ(marquee->ClickTarget(101), 202);
    EXPECT_EQ(marquee->ClickTarget(202), 0);  // the room on show is this one

    // The first entry is still there after 17.5 seconds and has given way by 18.5, so a run lasts
    // somewhere between the two.
    Run(17.5);
    EXPECT_NE(label->Text().find("阿杰"), std::string::npos);  // the second waits for the whole run
    Run(1);
    EXPECT_NE(label->Text().find("小满"), std::string::npos);
    EXPECT_EQ(marquee->ClickTarget(101), 303);

    // Now 37 seconds in, enough for two full runs. With the queue empty the strip hides, and a
    // click no longer leads to the last entry's room.
    Run(18.5);
    EXPECT_FALSE(Displayed());
    EXPECT_TRUE(marquee->Queue().empty());
    EXPECT_EQ(marquee->ClickTarget(101), 0);
}

TEST_F(NoticeMarqueeTest, TheChatModeStripSlidesEachEntryFromItsStartToItsLengthsEndInTwentySeconds) {
    // The new marquee is built on the same strip and label before the assignment destroys the
    // default one, so for a moment both exist.
    marquee =
        std::make_unique<NoticeMarquee>(strip, label, ScrollingText::Motion::Slide, NoticeMarquee::Look::ChatMode);
    marquee->AddNoticeMessage(Message(202, "阿杰"));
    marquee->AddNoticeMessage(Message(303, "小满"));
    const auto first = label->Text();
    // This look has its own wording and a single colour, without the invitation at the end that
    // NoticeText adds.
    EXPECT_EQ(first, "<color=#FFE500>阿杰</color>送给<color=#FFE500>小雨</color> <color=#FFE500>跑车</color>");
    EXPECT_FLOAT_EQ(marquee->Text().Position(), ScrollingText::SlideStart);
    Run(19.5);
    EXPECT_EQ(label->Text(), first) << "the second waits for the whole slide";
    // SlideEnd is worked out from the text itself, so a longer entry ends elsewhere. Half a second
    // before the end the position must already be within 2 units of it.
    EXPECT_NEAR(marquee->Text().Position(), ScrollingText::SlideEnd(first), 2);
    Run(1);
    EXPECT_NE(label->Text().find("小满"), std::string::npos);
    EXPECT_GT(marquee->Text().Position(), ScrollingText::SlideEnd(label->Text())) << "the second starts over";
    EXPECT_EQ(marquee->ClickTarget(101), 303);
    // 41 seconds in all, just over two slides of twenty.
    Run(20.5);
    EXPECT_FALSE(Displayed());
    EXPECT_EQ(marquee->ClickTarget(101), 0);
}

// NoticeText needs no strip and no engine. The room's id is given but does not appear in the text;
// only the three names do, with the gift in a colour of its own.
TEST(NoticeTextTest, NamesSenderReceiverAndGiftInColour) {
    const auto text = NoticeMarquee::NoticeText(GiftMessage{.room = {.id = 5},
                                                            .sender = {.name = "A"},
                                                            .receiver = {.name = "B"},
                                                            .gift = GiftSendCmdDataGift{.name = "C"}});
    EXPECT_EQ(text,
              "<color=#E75166>A</color> 送给 <color=#E75166>B</color> 一个 <color=#E33AF8>C</color> "
              "<color=#E75166>前往围观》</color>");
}

}  // namespace
}  // namespace Ulvane

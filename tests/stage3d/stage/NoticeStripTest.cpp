/*
 * Runs a scrolling notice through its queue of texts and checks the order, the repeat counts and
 * the stop at the end. A real panel lays the strip out with a measurer of fixed character widths,
 * so the start and end points are exact numbers. The tests advance in fixed steps and recognise
 * the end of a run by the text jumping back to the right.
 */
#include "StageFixture.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/TextMeasurer.h"
#include "stage3d/stage/NewBehaviourScript.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Ulvane::Testing {
namespace {

using ::testing::ElementsAre;

// Ten units a character, one line.
class CountingMeasurer : public Platform::TextMeasurer {
public:
    Size Measure(std::string_view text, const Platform::Style& /*style*/,
                 std::optional<float> /*maxWidth*/) const override {
        float characters = 0;
        for (const unsigned char byte : text) {
            // Counts the bytes that do not continue a UTF-8 character, so "K歌" is four bytes but
            // two characters, 20 units wide.
            characters += (byte & 0xC0) != 0x80 ? 1.0f : 0.0f;
        }
        return {characters * 10, 20};
    }
};

class NoticeStripTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        auto strip = Platform::Element::Create();
        strip->SetStyle({.width = Platform::Length::Px(300), .height = Platform::Length::Px(20)});
        text = Platform::Element::Create("Label");
        // Taken out of the strip's layout, so the text can be wider than the strip or move outside
        // it.
        text->SetStyle({.position = Platform::Position::Absolute});
        strip->Add(text);
        panel.Root().Add(strip);
        notice = &engine->CreateObject("Notice").AddBehaviour<NewBehaviourScript>();
        notice->NoticeText = text;
        text->SetText("欢迎来到K歌房，点一首歌开唱吧");
        // Lays the panel out before the first step, which measures the strip and the text.
        panel.Update();
    }

    // The texts of the runs that end within `steps` fixed steps, in order.
    std::vector<std::string> Runs(int steps, const std::function<void(int run)>& atRunEnd = nullptr) {
        std::vector<std::string> runs;
        // The position falls during a run, so a rise means the text went back to its start. The
        // text is remembered from before the step, because the step that ends a run may already
        // have put the next one in place.
        float last = notice->PositionX();
        std::string shown = text->Text();
        for (int step = 0; step < steps; ++step) {
            Step(engine->FixedStep());
            if (notice->PositionX() > last) {
                runs.push_back(shown);
                if (atRunEnd) {
                    atRunEnd(static_cast<int>(runs.size()));
                }
            }
            last = notice->PositionX();
            shown = text->Text();
        }
        return runs;
    }

    CountingMeasurer measurer;
    Platform::Panel panel{375, 100, &measurer};
    std::shared_ptr<Platform::Element> text;
    NewBehaviourScript* notice = nullptr;
};

TEST_F(NoticeStripTest, TextsRunTheirCountInTurnAndTheStripStopsAfterTheLast) {
    ExpectErrorLog("ddd");
    Step(engine->FixedStep());
    // Half the strip's 300 units. The end lies half a strip plus the text's 15 × 10 = 150 units to
    // the left, at -300.
    EXPECT_EQ(notice->_MoveStartPoint, glm::vec2(150, 0));
    EXPECT_EQ(notice->_MoveEndPoint, -150 - 150);  // measured once, on the first text of 15 characters
    const auto runs = Runs(4000);
    EXPECT_THAT(runs, ElementsAre("欢迎来到K歌房，点一首歌开唱吧", "送出一朵花，为你喜欢的歌手加油",
                                  "送出一朵花，为你喜欢的歌手加油", "抢麦游戏每晚九点开始", "抢麦游戏每晚九点开始",
                                  "抢麦游戏每晚九点开始", "包厢可以邀请好友一起唱"));
    // Standing still for good: a later insertion is never shown.
    const float stopped = notice->PositionX();
    notice->Insert();
    EXPECT_TRUE(Runs(600).empty());
    EXPECT_EQ(notice->PositionX(), stopped);
    EXPECT_EQ(text->Text(), "包厢可以邀请好友一起唱");
}

TEST_F(NoticeStripTest, AnInsertedTextTakesOverAtTheEndOfTheRunAndTheInterruptedOneIsNotResumed) {
    ExpectErrorLog("ddd");
    Step(engine->FixedStep());
    // The callback comes after the fourth run, when the third text has run once and its second run
    // has begun. That run still finishes; the inserted text then takes its three turns, and the
    // third text's last repeat is dropped.
    const auto runs = Runs(4000, [&](int run) {
        if (run == 4) {  // in the middle of the third text's repeats
            notice->Insert();
        }
    });
    EXPECT_THAT(runs, ElementsAre("欢迎来到K歌房，点一首歌开唱吧", "送出一朵花，为你喜欢的歌手加油",
                                  "送出一朵花，为你喜欢的歌手加油", "抢麦游戏每晚九点开始", "抢麦游戏每晚九点开始",
                                  NewBehaviourScript::InsertedText, NewBehaviourScript::InsertedText,
                                  NewBehaviourScript::InsertedText, "包厢可以邀请好友一起唱"));
}

}  // namespace
}  // namespace Ulvane::Testing

/*
 * Drives the family application popup the way a user would: pointer taps, the on-screen keyboard
 * and the request body are all checked from outside. The fixture opens a bare stage screen so that
 * the popup has something to lie over. The single test walks one popup through a missing note, an
 * empty note and a good note, so each step relies on the state the step before left behind.
 */
#include "room/screens/RoomScreenFixture.h"
#include "room/screens/family/JoinFamilyApplyView.h"

#include "ui/OnScreenKeyboard.h"

#include <gmock/gmock.h>

namespace Ulvane::Testing {
namespace {

class StageScreen final : public BaseViewController {
public:
    StageScreen() { SetContentView("layout_stage_only"); }
};

class JoinFamilyApplyViewTest : public RoomScreenFixture {
protected:
    std::shared_ptr<BaseViewController> MakeScreen() override {
        // The layout text is registered before the screen is constructed, because the StageScreen
        // constructor already asks for it by name.
        layouts.extra["GUI_layout_stage_only"] =
            R"(<Layout class="screen"><Style src="theme"/><Box class="screen stage"/></Layout>)";
        return std::make_shared<StageScreen>();
    }
    // Updates the panel first so that the element's rectangle is current, then sends Down and Up
    // at its centre. The ASSERT returns from Tap alone: after a missing element the calling test
    // runs on.
    void Tap(std::string_view name) {
        Panel().Update();
        auto* element = Panel().Root().FindByName(name);
        ASSERT_NE(element, nullptr) << name;
        const auto rect = ShownRect(*element);
        Panel().SendPointer(PointerEventType::Down, rect.x + rect.width / 2, rect.y + rect.height / 2);
        Panel().SendPointer(PointerEventType::Up, rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
};

TEST_F(JoinFamilyApplyViewTest, ANoteIsNeededAndTheAnswerIsToastedAfterThePopupHasGone) {
    auto popup = FullScreenPopupView::Create<JoinFamilyApplyView>(3001);
    popup->Show();
    Frames(0.3);
    Shot("family_apply");
    Tap("apply_button");  // the label still shows the placeholder
    Frames(0.1);
    EXPECT_THAT(toasts->shown, ::testing::ElementsAre(std::string(JoinFamilyApplyView::NoteRequired)));
    EXPECT_TRUE(popup->IsShowing());

    Tap("mark_label");
    ASSERT_TRUE(OnScreenKeyboard::Current());
    EXPECT_EQ(OnScreenKeyboard::Current()->CharacterLimit(), JoinFamilyApplyView::NoteLimit);
    // An empty submit brings the prompt toast and leaves the placeholder in the label, so the note
    // still counts as missing.
    OnScreenKeyboard::Current()->Submit();  // empty
    Frames(0.1);
    EXPECT_EQ(toasts->shown.back(), JoinFamilyApplyView::NotePrompt);
    EXPECT_EQ(popup->MarkLabel()->Text(), JoinFamilyApplyView::NotePlaceholder);

    Tap("mark_label");
    OnScreenKeyboard::Current()->SetText("我想加入家族，一起唱歌");
    OnScreenKeyboard::Current()->Submit();
    Frames(0.1);
    EXPECT_EQ(popup->MarkLabel()->Text(), "我想加入家族，一起唱歌");
    // Emptied here so that the wait further down can end only on a toast shown after the
    // application was sent.
    toasts->shown.clear();
    Tap("apply_button");
    EXPECT_FALSE(popup->IsShowing());
    // The test gives up its own reference before the answer is awaited, so the toast may not
    // depend on the caller keeping the popup alive.
    popup.reset();
    Frames(0.5);
    ASSERT_TRUE(PollUntil([&] {
        Frame();
        return !toasts->shown.empty();
    }));
    EXPECT_EQ(Bodies("karaoke/family/apply/join"),
              std::vector<std::string>{R"({"family_id":3001,"message":"我想加入家族，一起唱歌"})"});
}

}  // namespace
}  // namespace Ulvane::Testing

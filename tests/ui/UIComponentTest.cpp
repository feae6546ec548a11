#include "ui/UIComponent.h"

#include "foundation/ModelConvertExecption.h"

#include "platform/engine/EngineFixture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TweenRunner.h"
#include "support/LogGuard.h"

namespace Ulvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UIComponentTest : public Platform::Testing::EngineTest {
protected:
    void TearDown() override {
        UIComponent::Instance().Unload();
        EngineTest::TearDown();
    }
    void Emoji(std::string text) { engine->GetResources().Register("emoji_data", std::move(text)); }
    UIComponent& ui = UIComponent::Instance();
};

// One test, because the emoji set belongs to the process and is read only while it is empty:
// the failing resources must be tried before a good one fills it.
TEST_F(UIComponentTest, SetupHoldsTweensBackAndReadsTheEmojiNamesOnlyUntilAGoodResourceFillsThem) {
    ASSERT_THAT(ui.EmojiSet(), IsEmpty());
    ui.Setup();
    EXPECT_TRUE(ui.HasSetup());
    EXPECT_THAT(ui.EmojiSet(), IsEmpty());
    const auto warnings = Testing::LoggedSince(Platform::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("emoji_data"));
    ui.Unload();

    for (const char* text : {R"({"a": 1})", R"(["1F600", 5])", R"(["1F600")"}) {
        SCOPED_TRACE(text);
        Emoji(text);
        EXPECT_THROW(ui.Setup(), ModelConvertExecption);
        EXPECT_FALSE(ui.HasSetup());
        EXPECT_THAT(ui.EmojiSet(), IsEmpty());
    }

    Emoji(R"(["1F600", "2764-FE0F", "1F600"])");
    ui.Setup();
    EXPECT_FALSE(engine->Tweens().AutoPlay());
    EXPECT_FALSE(engine->Tweens().Float(0, 1, 1).IsPlaying());
    EXPECT_THAT(ui.EmojiSet(), ElementsAre("1F600", "2764-FE0F"));

    ui.Unload();
    EXPECT_EQ(engine->Tweens().ActiveCount(), 0U);
    Emoji(R"(["1F601"])");
    ui.Setup();
    EXPECT_THAT(ui.EmojiSet(), ElementsAre("1F600", "2764-FE0F"));  // read only while empty
}

}  // namespace
}  // namespace Ulvane

// The chat keyboard in desktop programs on a sandbox of the test's own: while it is open the
// bar along the bottom edge shows what is typed so far, in the tree and on the screen; Escape
// and a tap outside close it without sending, and only a confirmed line reaches the room.
#include "RoomProcessesTest.h"

#include "platform/render/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace Ulvane {
namespace {

using Testing::DriverClient;

class KeyboardBarEndToEndTest : public Testing::RoomProcessesTest {
protected:
    static std::optional<nlohmann::json> Element(DriverClient& desktop, const std::string& name) {
        const auto tree = desktop.Command("tree");
        for (const auto& element : tree["elements"]) {
            if (element["name"] == name) {
                return element;
            }
        }
        return std::nullopt;
    }
    // Whether some element of the tree shows text that contains `part`.
    static bool ShowsPart(DriverClient& desktop, const std::string& part) {
        const auto tree = desktop.Command("tree");
        return std::ranges::any_of(tree["elements"], [&](const nlohmann::json& element) {
            return element["text"].get<std::string>().find(part) != std::string::npos;
        });
    }
};

TEST_F(KeyboardBarEndToEndTest, TheChatKeyboardShowsWhatIsTypedAndOnlyAConfirmedLineIsSent) {
    const auto writer = Enter(7);
    const auto owner = Enter(1);
    ASSERT_TRUE(writer && owner);

    ASSERT_TRUE(Taps(*writer, "message_button"));
    ASSERT_EQ(writer->Command("type-raw 晚上好😀🎶")["ok"], true);
    const auto text = Element(*writer, "keyboard_bar_text");
    ASSERT_TRUE(text) << writer->StandardError();
    EXPECT_EQ((*text)["text"], "晚上好😀🎶");
    EXPECT_EQ((*Element(*writer, "keyboard_bar_limit"))["text"], "7/200");
    const auto bar = (*Element(*writer, "keyboard_bar"))["rect"];
    const float barTop = bar[1].get<float>(), barHeight = bar[3].get<float>();
    EXPECT_EQ(bar[0], 0);
    EXPECT_EQ(bar[2], 360);
    EXPECT_NEAR(barTop + barHeight, 780, 1) << "on the bottom edge, not past it";
    EXPECT_GT(barHeight, 44);
    // The room's own buttons under it are the keyboard's to take, as on a phone.
    EXPECT_EQ(writer->Command("tap message_button")["ok"], false);

    // On the screen: a white bar with dark letters in the box.
    const auto file = folder.Path() / "shots" / "chat_keyboard.png";
    ASSERT_EQ(writer->Command("shot " + file.string())["ok"], true);
    const auto picture = Platform::Image::DecodeFile(file);
    ASSERT_TRUE(picture.image) << picture.error;
    const auto& image = *picture.image;
    const float scale = static_cast<float>(image.Width()) / 360;
    const auto pixel = [&](float x, float y) {
        return image
            .Pixels()[static_cast<std::size_t>(y * scale) * image.Width() + static_cast<std::size_t>(x * scale)];
    };
    EXPECT_EQ(pixel(4, barTop + barHeight / 2), 0xFFFFFFFFU);
    const auto shown = (*text)["rect"];
    int dark = 0;
    for (float x = shown[0].get<float>(); x < shown[0].get<float>() + 50; x += 0.5F) {
        const std::uint32_t colour = pixel(x, shown[1].get<float>() + shown[3].get<float>() / 2);
        dark += ((colour >> 16) & 0xFF) < 0x60 ? 1 : 0;
    }
    EXPECT_GT(dark, 5) << "the typed text is drawn";

    ASSERT_EQ(writer->Command("key backspace")["ok"], true);
    EXPECT_EQ((*Element(*writer, "keyboard_bar_text"))["text"], "晚上好😀") << "the whole emoji goes";
    ASSERT_EQ(writer->Command("key escape")["ok"], true);
    EXPECT_FALSE(Element(*writer, "keyboard_bar"));
    EXPECT_TRUE(Taps(*writer, "message_button")) << "the room takes taps again";

    ASSERT_EQ(writer->Command("type-raw 先不发了")["ok"], true);
    ASSERT_EQ(writer->Command("tap-at 180 300")["ok"], true);
    EXPECT_FALSE(Element(*writer, "keyboard_bar")) << "a tap outside closes it";

    ASSERT_TRUE(Taps(*writer, "message_button"));
    ASSERT_EQ(writer->Command("type-raw 唱得真好")["ok"], true);
    ASSERT_EQ(writer->Command("key enter")["ok"], true);
    EXPECT_TRUE(Waits(*owner, "唱得真好")) << owner->StandardError();
    // A sender's lines arrive in order: had the closed ones gone out, they would show by now.
    for (auto* desktop : {owner.get(), writer.get()}) {
        EXPECT_FALSE(ShowsPart(*desktop, "晚上好😀"));
        EXPECT_FALSE(ShowsPart(*desktop, "先不发了"));
        EXPECT_EQ(desktop->Command("stats")["errors"], 0) << desktop->StandardError();
    }
}

}  // namespace
}  // namespace Ulvane

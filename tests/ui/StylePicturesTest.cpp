// Package pictures named by styles and by rich text's sprite sets, drawn by the toolkit's painter.
#include "ui/StylePictures.h"

#include "platform/engine/EngineFixture.h"
#include "platform/render/PictureFiles.h"
#include "support/CataloguePackage.h"
#include "support/LogGuard.h"

#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "platform/toolkit/SpriteSets.h"
#include "support/TreePaths.h"
#include "ui/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace Ulvane::Testing {
namespace {

using Platform::Color;
using Platform::Element;
using Platform::Length;

// Builds a PNG of one opaque colour. The bytes go into the string as an iterator range, so zero
// bytes inside the file do not cut it short.
std::string Png(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {r, g, b, 255});
    }
    const auto bytes = EncodePng(width, height, rgba);
    return {bytes.begin(), bytes.end()};
}

// Counts messages, not occurrences: a warning that holds the text twice still counts once.
int Mentions(std::string_view text) {
    int count = 0;
    for (const auto& message : LoggedSince(Platform::LogLevel::Warning)) {
        count += message.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Compares each channel by itself, alpha included, with room for rounding in the painter. Against
// a channel of 255, a value of 252 passes and 250 does not.
bool Near(Color a, Color b) {
    constexpr float tolerance = 4.0F / 255;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// Runs the process-wide StylePictures against one small package: a wide red picture, a tall blue
// digit, and an entry that is text instead of a picture. The sizes matter, because the tests work
// out painted areas and measured widths from the proportions 8 by 4 and 10 by 20.
class StylePicturesTest : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        common = std::make_unique<CataloguePackage>(
            std::map<std::string, std::string>{{"GUI_red", Png(8, 4, 255, 0, 0)},
                                               {"Sprite_digits_7", Png(10, 20, 0, 0, 255)},
                                               {"GUI_text", "not a picture"}});
        pictures.SetPackages(std::vector<Package*>{&common->Get()});
        pictures.Install(*engine);
    }
    // The order matters. StylePictures outlives the test and was given a raw pointer to this
    // package, so the packages are withdrawn before common is freed. The sprite resolver is static
    // as well and would otherwise stay set for later tests.
    void TearDown() override {
        Platform::SpriteSets::SetResolver(nullptr);
        pictures.SetPackages(std::nullopt);
        common.reset();
        EngineTest::TearDown();
    }

    StylePictures& pictures = StylePictures::Instance();
    std::unique_ptr<CataloguePackage> common;
};

TEST_F(StylePicturesTest, AddressesResolveInThePackagesOnceAndImageNamesOnlyInTheImageLayer) {
    const auto red = pictures.Find("GUI_red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->Width(), 8);
    EXPECT_EQ(pictures.Find("GUI_red"), red) << "decoded once";
    EXPECT_FALSE(pictures.Find("GUI_none"));
    EXPECT_FALSE(pictures.Find("GUI_text")) << "not a picture";
    EXPECT_FALSE(pictures.Find("../GUI_red")) << "an address, never a path";

    // An image made from pixels gets a name that Find resolves to the very same picture, without
    // an entry in the package.
    const auto image = Image::FromPixels(red);
    EXPECT_EQ(pictures.Find(image->Name()), red);
    EXPECT_FALSE(pictures.Find("image:0"));

    // The packages stay set after Clear, so the address can be resolved again. The check asks only
    // for a picture, not for the same object as before.
    pictures.Clear();
    EXPECT_NE(pictures.Find("GUI_red"), nullptr);
}

// Paints two squares side by side, one with a picture and one whose address is in no package, then
// changes the first one's style and paints again.
TEST_F(StylePicturesTest, ALayoutsBackgroundAddressPaintsWithItsFitAndTintAndAMissingOnePaintsNothing) {
    Platform::Panel panel(40, 20);
    auto shown = Element::Create();
    shown->SetStyleText(
        "position: absolute; left: 0; top: 0; width: 20px; height: 20px; "
        "background-image: GUI_red; background-size: contain");
    auto missing = Element::Create();
    missing->SetStyleText(
        "position: absolute; left: 20px; top: 0; width: 20px; height: 20px; "
        "background-image: GUI_gone");
    panel.Root().Add(shown);
    panel.Root().Add(missing);
    Platform::Painter painter(1, StylePictures::Source());
    painter.Paint(panel);
    const auto& canvas = painter.Target();
    // Contained: 20 by 10, centred in the 20-unit square.
    EXPECT_TRUE(Near(canvas.PixelAt(10, 10), {1, 0, 0, 1}));
    // The 8 by 4 picture is scaled by 2.5 and covers y 5 to 15, so y 2 lies outside it.
    EXPECT_EQ(canvas.PixelAt(10, 2).a, 0) << "above the contained picture";
    EXPECT_EQ(canvas.PixelAt(30, 10).a, 0) << "a missing address draws nothing";
    EXPECT_EQ(Mentions("GUI_gone"), 1);

    // Without "contain" the picture fills the whole square, so the pixel at y 2, clear before, is
    // now painted. The tint multiplies each channel: red 255 times 128/255 gives 128, while green
    // and blue stay 0.
    shown->SetStyleText(
        "position: absolute; left: 0; top: 0; width: 20px; height: 20px; "
        "background-image: GUI_red; background-tint: #808080");
    painter.Paint(panel);
    EXPECT_TRUE(Near(painter.Target().PixelAt(10, 2), {128.0F / 255, 0, 0, 1})) << "filled and tinted";
    // The missing address was met in both paints, yet the count is still 1.
    EXPECT_EQ(Mentions("GUI_gone"), 1) << "logged once";
}

TEST_F(StylePicturesTest, NamedSpriteSetsAreMeasuredAndDrawnAsTheirPictures) {
    // The set and the sprite name together make the package address: "digits" and "7" lead to
    // "Sprite_digits_7".
    const auto sprite = Platform::SpriteSets::Find("digits", "7", -1);
    ASSERT_TRUE(sprite && sprite->picture);
    EXPECT_FALSE(Platform::SpriteSets::Find("digits", "8", -1));
    // A set name with path characters finds nothing, although "digits" itself exists.
    EXPECT_FALSE(Platform::SpriteSets::Find("digits/..", "7", -1));
    EXPECT_TRUE(Platform::SpriteSets::Find("", "1F600", -1)) << "emoji stay the colour font's";
    // What a reader sees, as the driver matches it: the emoji, not the digit picture.
    EXPECT_EQ(
        Platform::SpriteSets::ShownText(
            R"(a<sprite name="1F600"><sprite="digits" name="7"><color=#FF0000>b</color><sprite="digits" name="8">)"),
        "a\U0001F600b<sprite=\"digits\" name=\"8\">");

    Platform::Style style;
    style.fontSize = 20;
    style.textMarkup = Platform::TextMarkup::Rich;
    const Platform::PangoTextMeasurer measurer;
    // At font size 20 the sprite is 24 units tall. The picture is 10 by 20, half as wide as it is
    // tall, which gives a width of 12.
    const auto withSprite = measurer.Measure(R"(<sprite="digits" name="7">)", style, std::nullopt);
    // 1.2 lines tall and half as wide, as the picture is.
    EXPECT_NEAR(withSprite.width, 12, 1);
    // The tag is laid out as 26 ordinary characters, far wider than the 12 units of a drawn
    // sprite.
    const auto unknown = measurer.Measure(R"(<sprite="digits" name="8">)", style, std::nullopt);
    EXPECT_GT(unknown.width, 100) << "an unknown sprite shows its tag";

    // The panel gets the same measurer, so the label's box is sized by the sprite and not by the
    // text of its tag.
    Platform::Panel panel(40, 40, &measurer);
    auto label = Element::Create("Label");
    label->SetStyleText("position: absolute; left: 0; top: 0; font-size: 20px; text-markup: rich");
    label->SetText(R"(<sprite="digits" name="7">)");
    panel.Root().Add(label);
    Platform::Painter painter(1, StylePictures::Source());
    painter.Paint(panel);
    // The label stands at 0, 0, so half its width and height is also the panel position of the
    // sprite's centre.
    const auto box = label->LayoutRect();
    EXPECT_TRUE(Near(painter.Target().PixelAt(static_cast<int>(box.width / 2), static_cast<int>(box.height / 2)),
                     {0, 0, 1, 1}));
}

// Every sprite that the module writes into texts has its picture in the packages' sources.
TEST(SpriteContentTest, TheGiftAndComboDigitSetsHaveAPictureForEverySprite) {
    const std::string root = Testing::SourceFolder().string();
    // Collects the addresses that a package's manifest lists. A manifest that cannot be opened
    // fails the test, because parsing an empty stream throws.
    const auto addresses = [&](const std::string& package) {
        std::set<std::string> found;
        const auto manifest = nlohmann::json::parse(std::ifstream(root + "/content/" + package + "/package.json"));
        for (const auto& entry : manifest["entries"]) {
            found.insert(entry["address"].get<std::string>());
        }
        return found;
    };
    const auto gift = addresses("GiftPackage");
    const auto sprites = nlohmann::json::parse(std::ifstream(root + "/src/app/resources/gift_data.json"));
    std::vector<std::string> names = sprites["sprites"];
    // The default sprite has a key of its own, so it is added to the list by hand. If the list
    // already held it, it would just be checked twice.
    names.push_back(sprites["default_sprite"]);
    for (const auto& name : names) {
        // The address comes from SpriteAddress instead of being spelled out here, so a change to
        // the naming scheme shows up as pictures missing from the manifest.
        EXPECT_TRUE(gift.contains(StylePictures::SpriteAddress("gift", name))) << name;
    }
    const auto common = addresses("CommonPackage");
    for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "x"}) {
        EXPECT_TRUE(common.contains(StylePictures::SpriteAddress("livebroadcastnumber", digit))) << digit;
    }
}

}  // namespace
}  // namespace Ulvane::Testing

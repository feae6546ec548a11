/*
 * Runs the gift bubbles and the movie holders in a test window with the shipped layouts, theme and
 * pictures. The bubble tests step the clock to just before and just after each expected moment,
 * since showing, counting up and hiding are tied together by timers and callbacks. The holder
 * tests check which layer an element joins, that it lets taps through and that it leaves again,
 * and one of them drives a holder from a real movie through SvgaMoviePlay. Some tests unset the
 * current window to see that a bubble then reports its end at once.
 */
#include "OverlayFixture.h"
#include "stage3d/movie/SvgaMoviePlay.h"
#include "stage3d/overlay/BubbleView.h"
#include "stage3d/overlay/LivebroadcastBubbleView.h"
#include "stage3d/overlay/SavgView.h"
#include "stage3d/overlay/SvgaImageFrameView.h"

#include "platform/render/Canvas.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "support/CataloguePackage.h"
#include "support/Polling.h"
#include "support/TreePaths.h"
#include "ui/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Ulvane {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string Source(const std::string& path) {
    std::ifstream in((Testing::SourceFolder() / path).string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Packed files of `package` whose address starts with one of `prefixes`, by address.
std::map<std::string, std::string> Packed(const std::string& package, const std::vector<std::string>& prefixes) {
    std::map<std::string, std::string> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Testing::ContentFolder())) {
        // Manifests count only when they lie directly in a folder named Online and their name
        // starts with the package name and an underscore; the underscore keeps out packages whose
        // names merely begin alike.
        const auto name = entry.path().filename().string();
        if (entry.path().parent_path().filename() != "Online" || !name.starts_with(package + "_")) {
            continue;
        }
        std::ifstream in(entry.path());
        const auto manifest = nlohmann::json::parse(in);
        for (const auto& item : manifest.at("entries")) {
            // A manifest without the expected keys makes at() throw, which fails the test instead
            // of leaving pictures out.
            const std::string address = item.at("address");
            if (std::any_of(prefixes.begin(), prefixes.end(),
                            [&](const std::string& prefix) { return address.starts_with(prefix); })) {
                // The url is relative to the folder of the manifest that lists it, and the file is
                // read in binary mode so that no byte is changed.
                std::ifstream file(entry.path().parent_path() / item.at("url").get<std::string>(), std::ios::binary);
                pictures[address] = std::string(std::istreambuf_iterator<char>(file), {});
            }
        }
    }
    return pictures;
}

// The arguments run sender, receiver, gift, whereas IsMyselfSendGift takes sender, gift, receiver:
// Gift(7, 9, 21) matches (7, 21, 9).
std::shared_ptr<SendGiftData> Gift(int sender, int receiver, int giftId) {
    GiftSendCmdData message{.sender = {.id = sender, .name = "小鹿", .icon = ""},
                            .receiver = {.id = receiver, .name = "阿满", .icon = ""},
                            .gift = GiftSendCmdDataGift{.id = giftId, .name = "玫瑰"}};
    return std::make_shared<SendGiftData>(message, Gift3DData{.id = giftId, .name = "玫瑰", .animation_type = 2});
}

class BubbleViewTest : public Testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        layouts.AddSheet("theme", Source("src/app/resources/theme.css"));
        layouts.Add(LayoutPackage::Common, "GUI_layout_cp_bubble_item",
                    Source("content/CommonPackage/layouts/layout_cp_bubble_item.xml"));
        layouts.Add(LayoutPackage::Common, "GUI_layout_svga_view",
                    Source("content/CommonPackage/layouts/layout_svga_view.xml"));
        layouts.Add(LayoutPackage::Default, "GUI_layout_bubble_view",
                    Source("content/DefaultPackage/layouts/layout_bubble_view.xml"));
        Window::SetTextMeasurer(&measurer);
        Open();
    }
    void TearDown() override {
        // The window class holds a bare pointer to this fixture's measurer, so it is cleared
        // before the fixture is destroyed.
        Window::SetTextMeasurer(nullptr);
        OverlayTest::TearDown();
    }

    void Shot(const std::string& name) {
        // Does nothing unless the environment variable names a folder. The document is updated
        // before painting so that the picture shows the latest styles.
        if (const char* folder = std::getenv("ULVANE_SHOTS")) {
            window->Document()->Update();
            painter.Paint(*window->Document());
            painter.Target().WritePng(std::filesystem::path(folder) / (name + ".png"));
        }
    }

    Platform::PangoTextMeasurer measurer;
    // Only addresses with these prefixes are read from disk: the first covers the digit pictures
    // of the combo counter.
    Testing::CataloguePackage common{Packed("CommonPackage", {"GUI_livebroadcastnumber_", "Cp_"})};
    // The gift pictures that ship, so that the bubble shows its rose.
    Testing::CataloguePackage gift{Packed("GiftPackage", {"Gift_rose"}), "GiftPackage"};
    // Looks pictures up by name through Image and returns null for a name it does not know.
    Platform::Painter painter{2, [](std::string_view name) -> std::shared_ptr<const Platform::Image> {
                                  const auto image = Image::Named(name);
                                  return image ? image->Pixels() : nullptr;
                              }};

    // A bubble shown as the gift queue shows it; `hidden` counts the hide callbacks.
    std::shared_ptr<LivebroadcastBubbleView> ShowBubble(int& hidden) {
        auto bubble = std::make_shared<LivebroadcastBubbleView>(Gift(7, 9, 21), "rose", false,
                                                                BubblePictures{&common.Get(), &gift.Get()});
        // The callback keeps a reference to the caller's counter, so that counter must outlive the
        // bubble's timers.
        bubble->Show([&hidden](LivebroadcastBubbleView&) { ++hidden; });
        return bubble;
    }
};

TEST_F(BubbleViewTest, CountsThreeEqualSendsToX3AndHidesOnceFiveSecondsAfterTheLastPop) {
    int hidden = 0;
    auto bubble = ShowBubble(hidden);
    EXPECT_EQ(bubble->CurrComboNumber, 1);
    // A first send counts as 1 but shows no number; the counter text starts at 2.
    EXPECT_EQ(bubble->NumberText(), "");
    EXPECT_TRUE(bubble->IsMyselfSendGift(7, 21, 9));
    EXPECT_FALSE(bubble->IsMyselfSendGift(7, 21, 10));  // another receiver: a new bubble
    Run(1);
    // This send comes 1 s after the first and the next one 2 s later, both before a hide is due.
    // Each restarts the wait, so three callbacks are handed over but only one hide may arrive.
    bubble->ShowCombonumber([&hidden](LivebroadcastBubbleView&) { ++hidden; });
    Run(2);
    bubble->ShowCombonumber([&hidden](LivebroadcastBubbleView&) { ++hidden; });
    EXPECT_EQ(bubble->CurrComboNumber, 3);
    EXPECT_EQ(LivebroadcastBubbleView::ComboSprites(bubble->NumberText()), (std::vector<std::string>{"x", "3"}));
    // One child per sign: the x and the 3.
    EXPECT_EQ(bubble->NumberLabel->Root().Children().size(), 2U);
    Run(0.3);
    // The digit pictures decode on the pool; each digit shows one once they are in.
    const auto& digits = bubble->NumberLabel->Root().Children();
    // Polls without stepping the clock, so however long decoding takes, the hide timer does not
    // move closer.
    EXPECT_TRUE(Testing::PollUntil([&] {
        return std::all_of(digits.begin(), digits.end(), [](const auto& digit) {
            return !digit->InlineStyle().backgroundImage.value_or("").empty();
        });
    }));
    Shot("gift_bubble_x3");
    Run(4.9);  // 0.3 s pop + 5 s, less a frame
    EXPECT_EQ(hidden, 0);
    // Now 5.4 s after the third send, just past the hide at 5.3.
    Run(0.2);
    EXPECT_EQ(hidden, 1);
    Run(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(bubble->Root().Parent(), nullptr);  // shrunk and destroyed
}

TEST_F(BubbleViewTest, AComboDuringTheTimersLastMomentsDoesNotLetTheBubbleVanish) {
    int hidden = 0;
    auto bubble = ShowBubble(hidden);
    // The first hide is due at 5.5 s, after 0.5 s of slide and 5 s of wait; the clock stands at
    // 5.4.
    Run(0.5 + 4.9);  // the hide is 0.1 s away
    bubble->ShowCombonumber([&hidden](LivebroadcastBubbleView&) { ++hidden; });
    Run(0.3);  // the old timer would have fired during the pop
    EXPECT_EQ(hidden, 0);
    EXPECT_NE(bubble->Root().Parent(), nullptr);
    // The new send at 5.4 s moves the hide to 5.4 + 0.3 + 5 = 10.7 s, and this run ends at 10.8.
    Run(5.1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(BubbleViewTest, ASingleSendHidesAfterSlideAndWaitAndWithoutAWindowAtOnce) {
    int hidden = 0;
    // Held only by its screen, which lets it go in the hide callback, as the screens do.
    std::shared_ptr<LivebroadcastBubbleView> shown = std::make_shared<LivebroadcastBubbleView>(
        Gift(7, 9, 21), "rose", false, BubblePictures{&common.Get(), &gift.Get()});
    shown->Show([&](LivebroadcastBubbleView& view) {
        ++hidden;
        // Comes before the reset, because the reset may drop the last pointer and end the view
        // while its own callback still runs.
        view.Release();
        shown.reset();
    });
    Run(5.4);
    EXPECT_EQ(hidden, 0);
    Run(0.2);
    EXPECT_EQ(hidden, 1);
    Run(1);
    Window::SetCurrent(nullptr);
    int lonely = 0;
    auto orphan = std::make_shared<LivebroadcastBubbleView>(Gift(1, 2, 3), "rose", false,
                                                            BubblePictures{&common.Get(), &gift.Get()});
    // No clock step follows: without a current window Show has to call back before it returns.
    orphan->Show([&lonely](LivebroadcastBubbleView&) { ++lonely; });
    EXPECT_EQ(lonely, 1);
}

TEST_F(BubbleViewTest, CounterShowsEveryDigit) {
    const struct {
        int count;
        std::vector<std::string> sprites;
    } cases[] = {
        {1, {}},
        {2, {"x", "2"}},
        {10, {"x", "1", "0"}},
        {105, {"x", "1", "0", "5"}},
        {1000, {"x", "1", "0", "0", "0"}},
        {12345, {"x", "1", "2", "3", "4", "5"}},
    };
    for (const auto& c : cases) {
        // A round trip: ComboText writes the count as sprite tags and ComboSprites reads their
        // names back, so 105 gives x, 1, 0, 5. A count of 1 gives an empty list.
        EXPECT_EQ(LivebroadcastBubbleView::ComboSprites(LivebroadcastBubbleView::ComboText(c.count)), c.sprites)
            << c.count;
    }
    // The stored form of the sign's tag, as other clients write it.
    EXPECT_TRUE(LivebroadcastBubbleView::ComboText(2).starts_with(R"(<sprite="livebroadcastnumber" name=x">)"));
}

TEST_F(BubbleViewTest, APlainBubbleSlidesInStaysAndShrinksAwayThenCallsBackOnce) {
    int completed = 0;
    bool goneWhenCompleted = false;
    {
        // This pointer ends with the block, so from there on the test itself no longer holds the
        // bubble.
        auto bubble = std::make_shared<BubbleView>(Gift(7, 9, 21), "rose", &gift.Get());
        EXPECT_EQ(bubble->GiftNameLabel->Text(), "赠送<color=#FFE500>阿满</color>");
        bubble->Show([&] {
            ++completed;
            // Looked up inside the callback to show that the bubble has left the window before it
            // reports its end.
            goneWhenCompleted = Top().FindByName("bubble_container") == nullptr;
        });
    }
    auto* container = Top().FindByName("bubble_container");
    ASSERT_NE(container, nullptr);  // kept alive by being shown
    EXPECT_FLOAT_EQ(container->InlineStyle().translateX->value, -100);
    Run(BubbleView::SlideSeconds + 0.05);
    EXPECT_FLOAT_EQ(container->InlineStyle().translateX->value, 0);
    // Ends 0.05 s before the stay does, since the run before it went 0.05 s past the slide.
    Run(BubbleView::StaySeconds - 0.1);
    EXPECT_FLOAT_EQ(container->InlineStyle().scaleX.value_or(1), 1);  // still waiting
    // The runs so far add up to slide, stay and shrink less 0.1 s (0.05 - 0.1 + 0.1 - 0.15), so
    // the end is still ahead. The next 0.2 s goes 0.1 s past it.
    Run(0.1 + BubbleView::ShrinkSeconds - 0.15);
    EXPECT_EQ(completed, 0);
    Run(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(goneWhenCompleted);
    Run(1);
    EXPECT_EQ(completed, 1);

    Window::SetCurrent(nullptr);
    int lonely = 0;
    // Only a temporary pointer holds this bubble, which is enough because the callback comes
    // during the call.
    std::make_shared<BubbleView>(Gift(1, 2, 3), "rose", &gift.Get())->Show([&lonely] { ++lonely; });
    EXPECT_EQ(lonely, 1);
}

TEST_F(BubbleViewTest, AFrameHolderIsA140SquareWhereItIsPut) {
    auto frame = std::make_shared<SvgaImageFrameView>("default_1", 30, 64);
    Top().Add(frame->RootPointer());
    // The rectangle is read after this update because the update lays out the element just added.
    window->Document()->Update();
    const auto& rect = frame->Root().LayoutRect();
    EXPECT_FLOAT_EQ(rect.x, 30);
    EXPECT_FLOAT_EQ(rect.y, 64);
    EXPECT_FLOAT_EQ(rect.width, SvgaImageFrameView::Size);
    EXPECT_FLOAT_EQ(rect.height, SvgaImageFrameView::Size);
}

TEST_F(BubbleViewTest, MovieHolderDimsOnlyBlackBackgroundMoviesAndGoesWhereTheSceneSays) {
    // The constructor gets nothing but the name, so the name alone decides on the dimming:
    // crown_blackBg gets black at 0.85 opacity, heart_rain gets no background.
    auto plain = std::make_shared<SavgView>("heart_rain");
    auto dark = std::make_shared<SavgView>("crown_blackBg");
    EXPECT_FALSE(plain->MovieElement().InlineStyle().backgroundColor);
    ASSERT_TRUE(dark->MovieElement().InlineStyle().backgroundColor);
    const auto black = *dark->MovieElement().InlineStyle().backgroundColor;
    EXPECT_EQ(black.r, 0);
    EXPECT_FLOAT_EQ(black.a, 0.85F);
    auto lyrics = Platform::Element::Create();
    auto movie = Platform::Element::Create();
    // With the flag set the holder joins the lyrics layer, even though a movie layer is offered
    // too.
    dark->Show(true, {.lyrics = lyrics.get(), .movie = movie.get()});
    EXPECT_EQ(dark->Root().Parent(), lyrics.get());
    plain->Show(false, {.lyrics = lyrics.get()});  // no movie layer: the window
    EXPECT_EQ(plain->Root().Parent(), &Top());
    // Both holders are taken out while their layers still exist; the layers were declared later
    // and are therefore destroyed first.
    plain->Hide();
    dark->Hide();
    EXPECT_TRUE(lyrics->Children().empty());
    EXPECT_EQ(plain->Root().Parent(), nullptr);
}

TEST_F(BubbleViewTest, TapsPassThroughAMovieHolderAndOneDroppedWithoutItsEndLeavesItsLayer) {
    auto button = Platform::Element::Create();
    button->SetName("under");
    for (const auto& [property, value] : {std::pair{"position", "absolute"},
                                          {"left", "20px"},
                                          {"top", "300px"},
                                          {"width", "100px"},
                                          {"height", "40px"}}) {
        button->SetStyleProperty(property, value);
    }
    // Taken before the move, after which the window's tree owns the button and the smart pointer
    // is empty.
    Platform::Element* under = button.get();
    Top().Add(std::move(button));
    const auto pick = [&] {
        window->Document()->Update();
        // The button spans x 20 to 120 and y 300 to 340, so this point is its centre. Each pick
        // updates the layout first, so it sees elements added or removed since the last one.
        return window->Document()->Pick(70, 320);
    };
    // The baseline: without a holder the tap reaches the button, so a later miss can only come
    // from what was put on top.
    ASSERT_EQ(pick(), under);
    for (const char* name : {"heart_rain", "crown_blackBg"}) {
        SCOPED_TRACE(name);
        auto holder = std::make_shared<SavgView>(name);
        holder->Show(false, {});
        window->Document()->Update();
        ASSERT_EQ(holder->Root().Parent(), &Top());
        EXPECT_EQ(pick(), under) << "the holder and its movie element take no taps";
        holder->Hide();
    }
    // A play cut short (the scene cleared its movies) never reaches its end.
    auto dropped = std::make_shared<SavgView>("crown_blackBg");
    dropped->Show(false, {});
    // Counted while the holder is still shown, so dropping it must leave exactly one child fewer.
    const auto before = Top().Children().size();
    dropped.reset();
    EXPECT_EQ(Top().Children().size(), before - 1) << "the dimmed layer does not stay over the screen";
    EXPECT_EQ(pick(), under);
}

TEST_F(BubbleViewTest, AMovieShowsInItsHolderOverTheScreenAndTheHolderGoesAtItsEnd) {
    // Packed matches by prefix; at() then takes the exact address and throws if the movie is not
    // there.
    const auto movie = Packed("SvgaPackage", {"Svga_crown_blackBg"}).at("Svga_crown_blackBg");
    auto holder = std::make_shared<SavgView>("crown_blackBg");
    int frames = 0;
    bool completed = false;
    // The callbacks drive the holder: every drawn canvas goes to ShowFrame, the first frame puts
    // the holder in the window and the end takes it out. The play is declared after the holder and
    // so is destroyed before it.
    std::unique_ptr<SvgaMoviePlay> play = std::make_unique<SvgaMoviePlay>(
        std::vector<std::uint8_t>(movie.begin(), movie.end()), "crown_blackBg",
        [&](const Platform::Canvas& frame) {
            holder->ShowFrame(frame);
            ++frames;
        },
        [&] { holder->Show(false, {}); },
        [&] {
            completed = true;
            holder->Hide();
        });
    ASSERT_TRUE(Testing::PollUntil([&] {
        Step();
        // Waits for a number of drawn frames, not for a fixed time, because the movie first has to
        // load.
        return frames >= 25;
    }));
    ASSERT_EQ(holder->Root().Parent(), &Top());
    window->Document()->Update();
    painter.Paint(*window->Document());
    const auto& shown = painter.Target();
    // The crown's gold in the middle, the dimmed black towards the corners.
    const auto middle = shown.PixelAt(shown.Width() / 2, shown.Height() * 47 / 100);
    EXPECT_GT(middle.r, 0.7F);
    EXPECT_GT(middle.g, 0.5F);
    const auto corner = shown.PixelAt(10, 10);
    // Black at 0.85 opacity lets through at most 0.15 of what lies behind, so even a white screen
    // would stay below 0.3.
    EXPECT_LT(corner.r, 0.3F);
    Shot("movie_holder_crown_blackBg");
    ASSERT_TRUE(Testing::PollUntil([&] {
        Step();
        return completed;
    }));
    EXPECT_EQ(holder->Root().Parent(), nullptr);
}

}  // namespace
}  // namespace Ulvane

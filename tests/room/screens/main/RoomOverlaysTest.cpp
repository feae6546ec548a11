// The strips and columns that come and go over the three rooms' main screens, in their real
// layouts and theme: displaying or hiding one moves nothing else.
#include "platform/toolkit/Element.h"
#include "platform/toolkit/LayoutDocument.h"
#include "platform/toolkit/Panel.h"
#include "support/TreePaths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace Ulvane {
namespace {

using Platform::Display;
using Platform::Element;
using Platform::Rect;

// Binary mode hands the bytes over as they are in the file, without translating line ends. A file
// that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where every named element outside `skipped` lies on the screen.
void CollectRects(Element& element, const Element& skipped, std::map<std::string, std::string>& out) {
    // Returning here leaves out the children as well, so whatever the toggled element does to its
    // own subtree is not compared.
    if (&element == &skipped) {
        return;
    }
    if (!element.Name().empty()) {
        const Rect r = element.WorldRect();
        // The running count keeps elements of the same name apart: two called "row" may become
        // "row@3" and "row@4". The keys of two walks match because both visit the same tree in the
        // same order and skip the same element.
        out[element.Name() + "@" + std::to_string(out.size())] =
            fmt::format("[{}, {}, {}, {}]", r.x, r.y, r.width, r.height);
    }
    for (const auto& child : element.Children()) {
        CollectRects(*child, skipped, out);
    }
}

// One element to toggle: the layout that holds it, its name there, and the state the comparison
// starts from.
struct OverlayCase {
    const char* layout;
    const char* element;
    bool displayedAtFirst;
};

TEST(RoomOverlaysTest, DisplayingOrHidingAStripOrTheChatMovesNothingElse) {
    const OverlayCase cases[] = {
        {"content/DefaultPackage/layouts/layout_karaoke_view_controller.xml", "noticeview", false},
        {"content/DefaultPackage/layouts/layout_karaoke_view_controller.xml", "rc_text_container", false},
        {"content/DefaultPackage/layouts/layout_karaoke_view_controller.xml", "message_view_container", true},
        {"content/DefaultPackage/layouts/layout_karaoke_view_controller.xml", "combogift", false},
        {"content/DefaultPackage/layouts/layout_chatmode_view_controller.xml", "noticeview", false},
        {"content/DefaultPackage/layouts/layout_chatmode_view_controller.xml", "message_view_container", true},
        {"content/DefaultPackage/layouts/layout_chatmode_view_controller.xml", "combogift", false},
        {"content/LivePackage/layouts/layout_livebroadcast_view_controller.xml", "noticeview", false},
        {"content/LivePackage/layouts/layout_livebroadcast_view_controller.xml", "message_view_container", true},
        {"content/LivePackage/layouts/layout_livebroadcast_view_controller.xml", "combogift", false},
    };
    const auto theme = ReadText(Testing::SourceFolder() / "src/app/resources/theme.css");
    for (const auto& [layout, name, displayedAtFirst] : cases) {
        SCOPED_TRACE(std::string(layout) + " " + name);
        // The callback supplies the text for a style sheet that the layout names. It knows just
        // "theme" and answers nullopt for another name.
        const auto loaded = Platform::LayoutDocument::LoadFile(
            (Testing::SourceFolder() / layout).string(),
            [&](std::string_view sheet) { return sheet == "theme" ? std::optional(theme) : std::nullopt; });
        ASSERT_TRUE(loaded) << loaded.error;
        // Each layout is tried on a tall and a short screen of the same width, since a column that
        // has room to spare at 812 may have to shrink its parts at 667.
        for (const float height : {812.0F, 667.0F}) {
            Platform::Panel panel{375, height};
            panel.Root().Add(loaded.root);
            Element* toggled = loaded.root->FindByName(name);
            ASSERT_NE(toggled, nullptr);
            // A new style reaches the rectangles with the next layout pass, so the update belongs
            // to each switch.
            const auto display = [&](bool shown) {
                toggled->SetStyle({.display = shown ? Display::Flex : Display::None});
                panel.Update();
            };
            // Set explicitly because the tree is shared by both heights: after the first pass the
            // element is left in the opposite state.
            display(displayedAtFirst);
            std::map<std::string, std::string> before;
            CollectRects(*loaded.root, *toggled, before);
            display(!displayedAtFirst);
            std::map<std::string, std::string> after;
            CollectRects(*loaded.root, *toggled, after);
            for (const auto& [element, rect] : before) {
                // A key that is missing from `after` yields an empty string, which differs from a
                // formatted rectangle, so an element that has vanished fails too.
                EXPECT_EQ(rect, after[element]) << element << " at a height of " << height;
            }
            // The same tree goes into the next height's panel, so it is taken out before this
            // panel is destroyed at the end of the pass.
            loaded.root->RemoveFromParent();
        }
    }
}

// The gift marquee, shown, covers neither the song area (whose empty-song hint it once hid)
// nor the chat.
TEST(RoomOverlaysTest, TheChatModeMarqueeCoversNeitherTheSongAreaNorTheChat) {
    const auto theme = ReadText(Testing::SourceFolder() / "src/app/resources/theme.css");
    const auto loaded = Platform::LayoutDocument::LoadFile(
        (Testing::SourceFolder() / "content/DefaultPackage/layouts/layout_chatmode_view_controller.xml").string(),
        [&](std::string_view sheet) { return sheet == "theme" ? std::optional(theme) : std::nullopt; });
    ASSERT_TRUE(loaded) << loaded.error;
    // The comparisons are strict, so boxes that merely touch do not overlap: one from y 100 with
    // height 30 and another starting at y 130 fail the test 130 < 130.
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const float height : {812.0F, 667.0F}) {
        SCOPED_TRACE(height);
        Platform::Panel panel{375, height};
        panel.Root().Add(loaded.root);
        // Shown by hand before the layout pass, because a hidden strip would take no room and
        // there would be nothing to check.
        loaded.root->FindByName("noticeview")->SetStyle({.display = Display::Flex});
        panel.Update();
        const auto marquee = loaded.root->FindByName("noticeview")->WorldRect();
        const auto song = loaded.root->FindByName("lyrics_view_controller_container")->WorldRect();
        const auto chat = loaded.root->FindByName("message_view_container")->WorldRect();
        // A strip squeezed to no height on a neighbour's border would pass the overlap checks, so
        // it must have a height of its own.
        EXPECT_GT(marquee.height, 0);
        EXPECT_FALSE(overlaps(marquee, song)) << marquee.y << " " << song.y + song.height;
        EXPECT_FALSE(overlaps(marquee, chat)) << marquee.y + marquee.height << " " << chat.y;
        // Room for the strip could also be won by crushing its neighbours without any overlap,
        // which these two minimum heights rule out.
        EXPECT_GE(chat.height, 64);   // two lines of chat
        EXPECT_GE(song.height, 127);  // the song area's time, dots and two lyrics rows
        loaded.root->RemoveFromParent();
    }
}

}  // namespace
}  // namespace Ulvane

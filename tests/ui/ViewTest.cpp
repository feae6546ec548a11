/*
 * Checks how views sit on top of a toolkit's element tree: loading a layout by name, looking up
 * elements by name, moving sub views and passing clicks on. The fixture serves layouts and sheets
 * from memory, so each test builds its view from the text in `Screen`. Two structures are compared
 * throughout: the element tree, read through `Root().Parent()`, and the views' own links, read
 * through `SubViews()` and `SuperView()`. They can differ, and several expectations pin down
 * exactly where they do.
 */
#include "LayoutTexts.h"
#include "platform/toolkit/Panel.h"
#include "support/LogGuard.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/View.h"
#include "ui/ViewUserData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Ulvane {
namespace {

using Platform::Element;
using ::testing::ElementsAre;

// The tests rely on these names: 'title' and 'close' carry text, while 'list' is an empty Box
// beside 'header', so it can be wrapped as a plain view but not as a button.
constexpr const char* Screen = R"(<Layout>
  <Style src="theme"/>
  <Box name="header">
    <Label name="title">Songs</Label>
    <Button name="close">Close</Button>
  </Box>
  <Box name="list"/>
</Layout>)";

class ViewTest : public ::testing::Test {
protected:
    // The sheet 'theme' must be there because `Screen` names it. GoogleTest builds a new fixture
    // for each test, so entries added by one test do not reach the next.
    ViewTest() {
        layouts.AddSheet("theme", ".row { flex-direction: row; }");
        layouts.Add(LayoutPackage::Default, "GUI_layout_songs", Screen);
    }
    Testing::LayoutTexts layouts;
};

// Without a word the layout comes from Default as 'GUI_layout_songs'. Common, Live and Garden
// change the package and keep that address, while 'Room' stays in Default and changes the prefix,
// giving 'Room_layout_songs'.
TEST_F(ViewTest, ThePackageWordPicksPackageAndAddress) {
    layouts.Add(LayoutPackage::Common, "GUI_layout_songs", Screen);
    layouts.Add(LayoutPackage::Live, "GUI_layout_songs", Screen);
    layouts.Add(LayoutPackage::Garden, "GUI_layout_songs", Screen);
    layouts.Add(LayoutPackage::Default, "Room_layout_songs", Screen);
    for (const auto word : {std::optional<std::string_view>(), std::optional<std::string_view>("Common"),
                            std::optional<std::string_view>("Live"), std::optional<std::string_view>("Garden"),
                            std::optional<std::string_view>("Room")}) {
        const auto root = View::LoadAsset("layout_songs", word);
        EXPECT_EQ(root->Type(), "Layout");
        EXPECT_EQ(root->InlineStyle().flexDirection, Platform::FlexDirection::Column);
        EXPECT_EQ(root->InlineStyle().backgroundColor, Platform::Color{});
        EXPECT_EQ(root->StyleSheets().size(), 1U);  // the named sheet came through the source
    }
    // `ElementsAre` compares order and count, so five calls must make exactly five loads. A lookup
    // that first tried another package would add an entry and fail here.
    EXPECT_THAT(layouts.loads, ElementsAre(std::pair(LayoutPackage::Default, std::string("GUI_layout_songs")),
                                           std::pair(LayoutPackage::Common, std::string("GUI_layout_songs")),
                                           std::pair(LayoutPackage::Live, std::string("GUI_layout_songs")),
                                           std::pair(LayoutPackage::Garden, std::string("GUI_layout_songs")),
                                           std::pair(LayoutPackage::Default, std::string("Room_layout_songs"))));
}

TEST_F(ViewTest, AMissingOrBrokenLayoutFailsWithTheAssetError) {
    EXPECT_THROW(View("layout_none", std::nullopt), Platform::AssetException);
    // Neither the Box nor the Layout is closed, so the entry is found but its text cannot be
    // parsed.
    layouts.Add(LayoutPackage::Default, "GUI_layout_cut", "<Layout><Box name=\"a\">");
    // Caught by hand because the message matters too: it has to name the full address with its
    // prefix, not just the name passed in.
    try {
        View("layout_cut", std::nullopt);
        FAIL() << "a cut layout loaded";
    } catch (const Platform::AssetException& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("GUI_layout_cut"));
    }
}

TEST_F(ViewTest, FindViewByNameWrapsByKindAndLogsWhatItCannotFind) {
    auto view = std::make_shared<View>("layout_songs", std::nullopt);
    const auto title = view->FindViewByName<Label>("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Text(), "Songs");
    EXPECT_EQ(title->SuperView(), nullptr);
    EXPECT_TRUE(view->FindViewByName<TextView>("close"));  // any text element is a text view
    const auto again = view->FindViewByName<Label>("title");
    // A lookup makes a new wrapper even when the element already has one, so callers that need the
    // same object must keep the pointer.
    EXPECT_NE(again, title);
    // The middle entry is the `TextView` made for 'close', whose pointer was not kept. The line
    // therefore pins the count of three and the places of the two labels.
    EXPECT_THAT(view->SubViews(), ElementsAre(title, view->SubViews()[1], again));
    EXPECT_EQ(View::FromElement(title->Root()), again.get());  // the newest wrapper is named

    // The expected log line is announced before the call that writes it.
    Testing::ExpectErrorLog("no element named 'missing'");
    EXPECT_EQ(view->FindViewByName<View>("missing"), nullptr);
    Testing::ExpectErrorLog("'list' in 'Layout' is a Box");
    EXPECT_EQ(view->FindViewByName<Button>("list"), nullptr);
    EXPECT_TRUE(view->FindViewByName<View>("list"));
    // Four wrappers: title, close, title again and list. The two failed lookups added nothing.
    EXPECT_EQ(view->SubViews().size(), 4U);
}

TEST_F(ViewTest, SubViewsMoveAndLeaveAndDestroyWithTheirView) {
    auto view = std::make_shared<View>("layout_songs", std::nullopt);
    const auto list = view->FindViewByName<View>("list");
    const auto header = view->FindViewByName<View>("header");
    // A view made without a layout still has a root element of its own that can be put into the
    // tree.
    auto row = std::make_shared<View>();
    // Adding sets both links: the view's super view and the element's parent.
    list->AddSubView(row);
    EXPECT_EQ(row->SuperView(), list);
    EXPECT_EQ(row->Root().Parent(), &list->Root());

    header->AddSubView(row);  // moves the element; the old view still lists it
    EXPECT_EQ(row->Root().Parent(), &header->Root());
    EXPECT_EQ(list->SubViews().size(), 1U);
    header->RemoveSubView(*list);  // not in its sub views: nothing, though it is the element's parent
    EXPECT_EQ(list->Root().Parent(), &view->Root());
    // By now the element of `row` hangs under `header`, yet removing it through the view that
    // still lists it detaches it there and clears its super view.
    list->RemoveSubView(*row);  // listed: leaves the list and the tree
    EXPECT_TRUE(list->SubViews().empty());
    EXPECT_EQ(row->Root().Parent(), nullptr);
    EXPECT_EQ(row->SuperView(), nullptr);

    header->RemoveFromSuperView();  // a wrapper from a lookup has no super view
    EXPECT_EQ(header->Root().Parent(), &view->Root());
    header->AddSubView(row);
    row->RemoveFromSuperView();
    EXPECT_EQ(row->Root().Parent(), nullptr);
    EXPECT_EQ(row->SuperView(), nullptr);

    header->AddSubView(row);
    // Destroying the top view reaches down two levels, to `header` and on to `row`. The shared
    // pointers here keep the view objects alive, so the null results of `FromElement` come from
    // the destroy call and not from destructors.
    view->Destroy();
    EXPECT_EQ(view->Root().Parent(), nullptr);
    EXPECT_EQ(View::FromElement(view->Root()), nullptr);
    EXPECT_EQ(View::FromElement(row->Root()), nullptr);
    EXPECT_EQ(row->Root().Parent(), nullptr);
    EXPECT_EQ(header->Root().Parent(), nullptr);  // destroyed as a sub view
}

TEST_F(ViewTest, ASecondClickListenerReplacesTheFirst) {
    auto view = std::make_shared<View>("layout_songs", std::nullopt);
    Platform::Panel panel(375, 812);
    panel.Root().Add(view->RootPointer());
    // Fixed sizes give the button a known area, so that the pointer position below lands inside
    // it.
    view->Root().SetStyleText("width: 375px; height: 812px");
    const auto close = view->FindViewByName<Button>("close");
    close->Root().SetStyleText("width: 80px; height: 40px");
    std::vector<std::string> calls;
    close->SetOnClickListener([&](Button&) { calls.emplace_back("first"); });
    // Records the button's own text, so the entry 'Close' shows both that the second listener ran
    // and that it was handed the right button.
    close->SetOnClickListener([&](Button& button) { calls.push_back(button.Text()); });
    // Clicked handlers are kept apart from the single listener: adding one replaces nothing, and
    // the returned number is what removes it again.
    const int other = close->AddClickedHandler([&] { calls.emplace_back("clicked"); });
    // The layout has to be computed before `WorldRect` is read, or the pointer would be sent to a
    // stale position.
    panel.Update();
    const auto box = close->Root().WorldRect();
    panel.SendPointer(Platform::PointerEventType::Down, box.x + 5, box.y + 5);
    panel.SendPointer(Platform::PointerEventType::Up, box.x + 5, box.y + 5);
    EXPECT_THAT(calls, ElementsAre("Close", "clicked"));
    close->RemoveClickedHandler(other);
    // A null listener clears the slot. With the handler gone as well, the second click leaves the
    // count at two.
    close->SetOnClickListener(nullptr);
    panel.SendPointer(Platform::PointerEventType::Down, box.x + 5, box.y + 5);
    panel.SendPointer(Platform::PointerEventType::Up, box.x + 5, box.y + 5);
    EXPECT_EQ(calls.size(), 2U);
}

}  // namespace
}  // namespace Ulvane

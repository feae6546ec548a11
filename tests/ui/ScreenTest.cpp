/*
 * Checks when a screen loads its view, how destruction runs through a tree of screens, and when
 * overlays and sheets are shown, dropped or hidden. The fixture registers a layout and replaces
 * the overlay factory, so each overlay that a screen asks for lands in a list beside its tip.
 * Screens write into one shared journal, which the tests compare as an exact sequence. Requests
 * made through a presenter are checked after the main scheduler has run its pending work, while
 * calls on the screen itself are checked at once.
 */
#include "ScreenFixtures.h"
#include "platform/base/MainScheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Ulvane {
namespace {

using Platform::MainScheduler;
using ::testing::ElementsAre;
using Testing::FakeOverlay;
using Testing::JournalScreen;

class ScreenTest : public ::testing::Test {
protected:
    // The scheduler and the overlay factory are shared by the process, so the constructor starts
    // from a reset scheduler and the destructor clears both again.
    ScreenTest() {
        MainScheduler::Instance().Reset();
        // The layout is registered with a "GUI_" prefix that the screen leaves out:
        // "layout_screen" is found as "GUI_layout_screen".
        layouts.Add(LayoutPackage::Default, "GUI_layout_screen", Testing::ScreenLayout);
        LoadingOverlay::SetFactory([this](const std::string& tip) {
            tips.push_back(tip);
            overlays.push_back(std::make_shared<FakeOverlay>());
            return overlays.back();
        });
    }
    ~ScreenTest() override {
        // The factory captures this fixture, so it must be removed before the fixture's lists are
        // gone.
        LoadingOverlay::SetFactory(nullptr);
        MainScheduler::Instance().Reset();
    }
    std::shared_ptr<JournalScreen> Make(std::string name) { return std::make_shared<JournalScreen>(journal, name); }

    Testing::LayoutTexts layouts;
    std::vector<std::string> journal;
    std::vector<std::string> tips;
    std::vector<std::shared_ptr<FakeOverlay>> overlays;
};

TEST_F(ScreenTest, TheViewLoadsOnTheFirstReadOnceAndAgainAfterDestroy) {
    const auto screen = Make("screen");
    EXPECT_FALSE(screen->IsViewLoaded());
    EXPECT_TRUE(layouts.loads.empty());
    auto& view = screen->GetView();
    // The second read must return the same object; the single journal entry below shows that it
    // did not load again.
    EXPECT_EQ(&screen->GetView(), &view);
    EXPECT_THAT(journal, ElementsAre("screen.load"));
    EXPECT_EQ(view.Root().InlineStyle().flexGrow, 1.0F);
    EXPECT_EQ(layouts.loads.size(), 1U);

    screen->Destroy();
    EXPECT_FALSE(screen->IsViewLoaded());
    // The read is the point of this line: it loads a view again, which adds the last "screen.load"
    // to the journal.
    EXPECT_NE(&screen->GetView(), nullptr);
    EXPECT_THAT(journal, ElementsAre("screen.load", "screen.destroyed", "screen.load"));
}

TEST_F(ScreenTest, AScreenWithoutLayoutGetsAnEmptyViewAndAMissingLayoutIsTriedAgain) {
    struct Plain : ViewController {
        int loads = 0;
        void ViewDidLoad() override {
            ViewController::ViewDidLoad();
            ++loads;
            EXPECT_EQ(&GetView().Root(), &GetView().Root());  // no second load from inside
        }
    };
    const auto plain = std::make_shared<Plain>();
    EXPECT_EQ(plain->GetView().Root().InlineStyle().backgroundColor, Platform::Color{});
    EXPECT_EQ(plain->loads, 1);

    const auto broken = std::make_shared<JournalScreen>(journal, "broken", "layout_later");
    // A failed load leaves the screen unloaded and writes no entry, so the next read starts
    // afresh. That is why the journal ends with a single "broken.load".
    EXPECT_THROW(broken->GetView(), Platform::AssetException);
    EXPECT_FALSE(broken->IsViewLoaded());
    layouts.Add(LayoutPackage::Default, "GUI_layout_later", Testing::ScreenLayout);
    EXPECT_NO_THROW(broken->GetView());
    EXPECT_THAT(journal, ElementsAre("broken.load"));
}

TEST_F(ScreenTest, DestroyingAParentDestroysChildrenFirstDepthFirstAndTwiceChangesNothing) {
    const auto parent = Make("parent");
    const auto child = Make("child");
    const auto grandchild = Make("grandchild");
    const auto unshown = Make("unshown");
    parent->AddChildViewController(child);
    // The view of this child is never read. It still has to get its "destroyed" entry, and
    // destroying it must not load the view first.
    parent->AddChildViewController(unshown);
    child->AddChildViewController(grandchild);
    EXPECT_EQ(child->Parent(), parent);
    // The object expression is evaluated before the argument, so the parent loads before the
    // child. The order of the journal below depends on it.
    parent->GetView().FindViewByName<View>("content")->AddSubView(child->GetView());
    child->GetView().AddSubView(grandchild->GetView());
    EXPECT_THAT(journal, ElementsAre("parent.load", "child.load", "grandchild.load"));
    journal.clear();

    // Taken before Destroy, because a later GetView would load a new view instead of returning the
    // old root.
    const auto childRoot = child->GetView().RootPointer();
    parent->Destroy();
    EXPECT_THAT(journal,
                ElementsAre("grandchild.destroyed", "child.destroyed", "unshown.destroyed", "parent.destroyed"));
    EXPECT_FALSE(unshown->IsViewLoaded());
    EXPECT_FALSE(child->IsViewLoaded());
    EXPECT_EQ(childRoot->Parent(), nullptr);
    EXPECT_EQ(parent->Children().size(), 2U);  // the list stays as it was

    journal.clear();
    // Destroy runs through the whole tree again, since the children are still listed. Each screen
    // writes its entry once more, but no view is loaded by it.
    parent->Destroy();
    EXPECT_THAT(journal,
                ElementsAre("grandchild.destroyed", "child.destroyed", "unshown.destroyed", "parent.destroyed"));
    EXPECT_FALSE(parent->IsViewLoaded());

    // Removal works on destroyed screens too: it clears the child's link to its parent and leaves
    // the other child in the list.
    parent->RemoveChildViewController(*child);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(parent->Children().size(), 1U);
}

TEST_F(ScreenTest, ThePresenterShowsOneOverlayAtATopAndHidesIt) {
    const auto screen = Make("screen");
    screen->Presenter().ShowLoadingView();  // before the view is loaded: nobody observes yet
    MainScheduler::Instance().RunPending();
    EXPECT_TRUE(overlays.empty());

    auto& root = screen->GetView().Root();
    screen->Presenter().ShowLoadingView();
    screen->Presenter().ShowLoadingView();
    MainScheduler::Instance().RunPending();
    // Two requests give one overlay and one tip, and the request made before the view was loaded
    // is not replayed.
    ASSERT_EQ(overlays.size(), 1U);
    EXPECT_THAT(tips, ElementsAre("加载中"));
    EXPECT_EQ(root.Children().back(), overlays[0]->view->RootPointer());
    EXPECT_EQ(overlays[0]->shows, 1);

    screen->Presenter().HideLoadingView();
    // The second hide finds nothing left to hide, so the count below stays at 1.
    screen->Presenter().HideLoadingView();
    MainScheduler::Instance().RunPending();
    EXPECT_EQ(overlays[0]->hides, 1);
    EXPECT_FALSE(screen->IsLoadingViewShown());

    // Puts a newer element at the end of the root, so the next overlay must be appended after it
    // to be on top. The hidden overlay is not used again: the factory is asked for a second one.
    root.Add(Platform::Element::Create());
    screen->ShowLoadingView();
    ASSERT_EQ(overlays.size(), 2U);
    EXPECT_EQ(root.Children().back(), overlays[1]->view->RootPointer());
}

TEST_F(ScreenTest, LateOverlaysAndSheetsOnADestroyedScreenDoNothingUntilTheViewIsReadAgain) {
    const auto screen = Make("screen");
    screen->GetView();
    screen->ShowLoadingView();
    // Destroying the screen also hides the overlay that it was showing.
    screen->Destroy();
    EXPECT_EQ(overlays[0]->hides, 1);
    journal.clear();

    screen->Presenter().ShowLoadingView();
    MainScheduler::Instance().RunPending();
    const auto sheet = std::make_shared<FakeOverlay>();
    // A destroyed screen drops the sheet instead of loading its view for it. The checks below
    // cover both late requests: no load entry, no second overlay and no show.
    screen->ShowBottomPopupView(sheet);
    EXPECT_FALSE(screen->IsViewLoaded());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(overlays.size(), 1U);
    EXPECT_EQ(sheet->shows, 0);

    auto& root = screen->GetView().Root();  // an explicit read brings the screen back
    // The sheet dropped earlier was never shown, so the same object can be passed again.
    screen->ShowBottomPopupView(sheet);
    EXPECT_EQ(sheet->shows, 1);
    EXPECT_EQ(root.Children().back(), sheet->view->RootPointer());
    EXPECT_THAT(journal, ElementsAre("screen.load"));
}

// The counterpart of the test above: a screen that was never loaded does load for an overlay or a
// sheet, whereas a destroyed one waits for an explicit read.
TEST_F(ScreenTest, OverlaysAndSheetsOnAScreenNotYetLoadedLoadIt) {
    const auto first = Make("first");
    first->ShowLoadingView();
    EXPECT_TRUE(first->IsViewLoaded());
    EXPECT_EQ(overlays.size(), 1U);
    const auto second = Make("second");
    const auto sheet = std::make_shared<FakeOverlay>();
    second->ShowBottomPopupView(sheet);
    EXPECT_EQ(sheet->shows, 1);
    EXPECT_THAT(journal, ElementsAre("first.load", "second.load"));
}

}  // namespace
}  // namespace Ulvane

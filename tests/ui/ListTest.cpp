/*
 * Exercises lists and grids that show an adapter's data through views the adapter makes and binds.
 * A list takes a snapshot of the items when the adapter is set or the data reloaded, and binds
 * rows only for the visible part and a margin around it, reusing row elements as it scrolls; the
 * grid scroll view builds every row instead. The tests drive layout by hand: they change the data,
 * the size or the scroll position, call Panel::Update and then read the elements. The adapters
 * here count and record their calls, so reuse shows up in numbers.
 */
#include "platform/base/MainScheduler.h"
#include "platform/render/Image.h"
#include "platform/toolkit/Panel.h"
#include "ui/Adapter.h"
#include "ui/DummyItem.h"
#include "ui/FixedHeightGridView.h"
#include "ui/GridScrollView.h"
#include "ui/Image.h"
#include "ui/ImageProvider.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

namespace Ulvane {
namespace {

using Platform::Element;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A row that shows its data as text and counts its destruction.
class RowView : public ViewOf<> {
public:
    explicit RowView(int* destroyed) : ViewOf(Element::Create("Label")), _destroyed(destroyed) {}
    void Destroy() override {
        ++*_destroyed;
        ViewOf::Destroy();
    }

private:
    // Points at the adapter's counter, so the adapter must still be alive whenever a row is
    // destroyed.
    int* _destroyed;
};

class RowAdapter : public Adapter<RowView, std::string> {
public:
    explicit RowAdapter(int count) {
        for (int index = 0; index < count; ++index) {
            data.push_back("row " + std::to_string(index));
        }
    }
    std::shared_ptr<RowView> MakeItem() override {
        ++made;
        return std::make_shared<RowView>(&destroyed);
    }
    void BindItem(RowView& view, int i) override {
        // Recorded before the range check, so even an index the data no longer has leaves a trace
        // in bound.
        bound.push_back(i);
        ASSERT_LT(static_cast<std::size_t>(i), data.size());
        view.Root().SetText(data[static_cast<std::size_t>(i)]);
        if (onBind) {
            onBind(view, i);
        }
    }
    // Counts calls that the tests expect not to happen: recycling, reloading and removing the
    // adapter all leave it at 0.
    void UnBindItem(RowView& /*view*/, int /*i*/) override { ++unbound; }
    List<std::string> Items() override { return data; }

    List<std::string> data;
    int made = 0;
    int unbound = 0;
    int destroyed = 0;
    std::vector<int> bound;
    std::function<void(RowView&, int)> onBind;
};

// A list filling a panel of 375 by `height` units, rows of 50.
class ListTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::MainScheduler::Instance().Reset(); }
    // With rows of 50, a height of 500 shows ten rows and a height of 50 shows one. Overscan is
    // the number of extra rows bound above and below those. The closing Update gives the list its
    // size before a test sets an adapter.
    void Open(float height, int overscan = 2) {
        panel = std::make_unique<Platform::Panel>(375, height);
        list = std::make_shared<ListView>();
        list->Root().SetStyle({.width = Platform::Length::Percent(100), .height = Platform::Length::Percent(100)});
        list->RootElement().SetItemHeight(50);
        list->RootElement().SetOverscan(overscan);
        panel->Root().Add(list->RootPointer());
        panel->Update();
    }
    // Inside the fixture this name hides Platform::Element.
    Platform::VirtualListElement& Element() { return list->RootElement(); }
    // Every bound row shows the data at its index.
    void ExpectRowsShowTheirData(const RowAdapter& adapter) {
        for (const int index : Element().BoundIndices()) {
            EXPECT_EQ(Element().RowAt(index)->Text(), adapter.data[static_cast<std::size_t>(index)]) << index;
        }
    }

    std::unique_ptr<Platform::Panel> panel;
    std::shared_ptr<ListView> list;
};

// The end is left out: Range(0, 12) gives 0 to 11.
std::vector<int> Range(int first, int end) {
    std::vector<int> values(static_cast<std::size_t>(end - first));
    std::iota(values.begin(), values.end(), first);
    return values;
}

TEST_F(ListTest, TenThousandRowsBindOnlyTheVisibleOnesAndRecycleThem) {
    Open(500);
    const auto adapter = std::make_shared<RowAdapter>(10'000);
    list->SetAdapter(adapter);
    panel->Update();
    EXPECT_EQ(list->ItemsSource().size(), 10'000U);
    EXPECT_EQ(Element().BoundIndices(), Range(0, 12));  // ten visible, two below
    EXPECT_EQ(adapter->made, 12);
    EXPECT_EQ(View::FromElement(list->Root()), list.get());
    EXPECT_EQ(&list->GetScrollView()->Root(), &list->Root());
    ExpectRowsShowTheirData(*adapter);

    // Far down: the same elements, and two more for the rows above, show the new rows.
    list->GetScrollView()->RootElement().ScrollTo(0, 50 * 5000);
    panel->Update();
    // An offset of 250000 puts row 5000 at the top. Ten rows are visible, 5000 to 5009, and two on
    // each side make 4998 to 5011, fourteen in all. At the top of the list there is nothing above,
    // hence twelve before.
    EXPECT_EQ(Element().BoundIndices(), Range(4998, 5012));
    EXPECT_EQ(adapter->made, 14);
    EXPECT_EQ(Element().RowElementCount(), 14U);
    ExpectRowsShowTheirData(*adapter);
    list->GetScrollView()->ScrollToTop();
    panel->Update();
    ExpectRowsShowTheirData(*adapter);
    // A recycled row is bound to its new index without an UnBindItem call first, so BindItem has
    // to overwrite whatever the earlier row left behind.
    EXPECT_EQ(adapter->unbound, 0);
    EXPECT_EQ(adapter->destroyed, 0);

    // The data shrinks under the old snapshot: rebinding skips what the data no longer has.
    list->GetScrollView()->RootElement().ScrollTo(0, 50 * 5000);
    adapter->data.Items().resize(3);
    adapter->bound.clear();
    list->Refresh();
    // Index 5000 exists in the snapshot of 10,000 but not in the three rows of data, so the
    // adapter must not be asked to bind it.
    list->RefreshItem(5000);
    EXPECT_THAT(adapter->bound, IsEmpty());

    // A reload takes a new snapshot and rebuilds: the old item views are destroyed.
    list->ReloadData(false);
    panel->Update();
    EXPECT_EQ(Element().BoundIndices(), Range(0, 3));
    // All fourteen row elements had an item view, and each was destroyed once.
    EXPECT_EQ(adapter->destroyed, 14);
    ExpectRowsShowTheirData(*adapter);

    list->SetAdapter(nullptr);
    EXPECT_THAT(Element().BoundIndices(), IsEmpty());
    EXPECT_EQ(Element().ItemCount(), 0);
    // The three rows made after the reload come on top of the fourteen: 14 + 3 = 17.
    EXPECT_EQ(adapter->destroyed, 17);
    EXPECT_EQ(adapter->unbound, 0);
}

TEST_F(ListTest, ARowHiddenAsTheDummySlotShowsAgainBeforeItIsBoundToARealRow) {
    Open(50, 0);  // one row visible at a time, so the two entries share one element
    const auto adapter = std::make_shared<RowAdapter>(1);
    // Holds the visibility as it was when BindItem ran; an empty value means that no inline
    // visibility was set.
    std::vector<std::optional<Platform::Visibility>> atBind;
    adapter->onBind = [&](RowView& view, int) { atBind.push_back(view.Root().InlineStyle().visibility); };
    list->SetAdapter(adapter);
    panel->Update();
    // One item of data gives two entries, because the list adds the dummy slot behind a single
    // row.
    ASSERT_EQ(list->ItemsSource().size(), 2U);
    EXPECT_TRUE(DummyItem::Is(list->ItemsSource()[1]));
    auto* row = Element().RowAt(0);
    ASSERT_NE(row, nullptr);

    Element().ScrollTo(0, 50);
    panel->Update();
    ASSERT_EQ(Element().RowAt(1), row);
    EXPECT_EQ(row->InlineStyle().visibility, Platform::Visibility::Hidden);

    Element().ScrollTo(0, 0);
    panel->Update();
    ASSERT_EQ(Element().RowAt(0), row);
    EXPECT_THAT(adapter->bound, ElementsAre(0, 0));  // the slot itself is never bound
    // Both binds saw no inline visibility, so the hiding was undone before BindItem ran and not
    // after it.
    EXPECT_THAT(atBind, ElementsAre(std::nullopt, std::nullopt));
    EXPECT_TRUE(row->IsVisible());

    // Two items: no slot.
    adapter->data.push_back("row 1");
    list->ReloadData();
    // The size is 2 as before, so only the check on the second entry tells a real row from the
    // slot.
    EXPECT_EQ(list->ItemsSource().size(), 2U);
    EXPECT_FALSE(DummyItem::Is(list->ItemsSource()[1]));
}

// A picture whose load the test completes by hand.
class PendingPicture final : public ImageProvider {
public:
    explicit PendingPicture(std::string key) : _key(std::move(key)) {}
    const std::string& Key() const override { return _key; }
    // With neither a cached picture nor a placeholder, a row stays blank until LoadAsync delivers.
    std::shared_ptr<Image> CachedImage() const override { return nullptr; }
    std::shared_ptr<Image> Placeholder() const override { return nullptr; }
    Task<ImageHandle> LoadAsync() const override {
        // The coroutine waits here until the test sets a value, so the test decides the order in
        // which pictures arrive. The future is a local of the coroutine and lasts as long as the
        // wait.
        auto future = loaded.GetFuture();
        co_return co_await future;
    }
    Completion<ImageHandle> loaded;

private:
    std::string _key;
};

std::shared_ptr<Image> Picture() {
    return Image::FromPixels(Platform::Image::FromPixels(1, 1, {0xFF000000}));
}

TEST_F(ListTest, ARecycledRowNeverShowsThePictureOfItsEarlierRow) {
    Open(50, 0);
    const auto adapter = std::make_shared<RowAdapter>(100);
    std::vector<std::shared_ptr<PendingPicture>> pictures;
    for (int index = 0; index < 100; ++index) {
        pictures.push_back(std::make_shared<PendingPicture>("picture " + std::to_string(index)));
    }
    adapter->onBind = [&](RowView& view, int i) { view.SetImageProvider(pictures[static_cast<std::size_t>(i)]); };
    list->SetAdapter(adapter);
    panel->Update();
    auto* row = Element().RowAt(0);
    Element().ScrollTo(0, 50 * 50);
    panel->Update();
    // The test depends on this: the same element has asked for picture 0 and then for picture 50.
    ASSERT_EQ(Element().RowAt(50), row);

    const auto stale = Picture();
    const auto current = Picture();
    // The request of row 0 finishes only now, when its element already shows row 50. The handle
    // adds a count, so stale stands at 2 until it is given back.
    pictures[0]->loaded.SetValue(ImageHandle::Retain(stale));
    for (int turn = 0; turn < 3; ++turn) {
        Platform::MainScheduler::Instance().RunPending();
    }
    // An unset background and an empty one both count as blank.
    EXPECT_EQ(row->InlineStyle().backgroundImage.value_or(""), "");
    EXPECT_EQ(stale->RetainCount(), 1);  // the late load's count was given back

    pictures[50]->loaded.SetValue(ImageHandle::Retain(current));
    for (int turn = 0; turn < 3; ++turn) {
        Platform::MainScheduler::Instance().RunPending();
    }
    EXPECT_EQ(row->InlineStyle().backgroundImage, current->Name());
    // One count is the test's own, the other belongs to the row that shows the picture.
    EXPECT_EQ(current->RetainCount(), 2);

    list->Destroy();  // destroys the item views, which give their pictures back
    EXPECT_EQ(current->RetainCount(), 1);
}

// Square cells, four to a row.
class Cell : public ViewOf<> {
public:
    Cell() : ViewOf(Element::Create("Label")) {}
};

class CellAdapter : public GridFixedAdapter<Cell, int> {
public:
    CellAdapter() : GridFixedAdapter(4) {}
    // The index counts through the flat item list and not within a row: in four columns, index 6
    // is the third cell of the second row.
    void BindGridItem(Cell& view, int i) override { view.Root().SetText(std::to_string(GridItems()[i])); }
    std::shared_ptr<Cell> MakeGridItem() override { return std::make_shared<Cell>(); }
    // A quarter of the line's width makes the cells square: 400 wide gives rows of 100.
    float GetLineHeight(float lineWidth) override { return lineWidth / 4; }
};

TEST_F(ListTest, AFixedHeightGridFirstMeasuredAtWidthZeroAttachesOnceItHasAWidth) {
    panel = std::make_unique<Platform::Panel>(0, 600);
    const auto grid = std::make_shared<FixedHeightGridView<Cell, int>>();
    grid->Root().SetStyle({.width = Platform::Length::Percent(100), .height = Platform::Length::Percent(100)});
    panel->Root().Add(grid->RootPointer());
    panel->Update();
    const auto adapter = std::make_shared<CellAdapter>();
    adapter->SetGridItems(List<int>{10, 11, 12, 13, 14, 15, 16});
    // At width 0 the line height would come out as 0. The grid therefore keeps the adapter but
    // holds its rows back, and its width reads -1 until it has a real one.
    grid->SetAdapter(adapter);
    panel->Update();
    EXPECT_EQ(grid->GetAdapter(), adapter);
    EXPECT_EQ(grid->RootElement().ItemCount(), 0);
    EXPECT_EQ(grid->Width(), -1);

    panel->SetSize(400, 600);
    panel->Update();
    EXPECT_EQ(grid->Width(), 400);
    EXPECT_EQ(grid->RootElement().ItemHeight(), 100);
    // Seven items in fours need two rows.
    ASSERT_EQ(grid->RootElement().BoundIndices(), (std::vector<int>{0, 1}));

    // Seven items in four columns: the last row's fourth cell is hidden and keeps its place.
    auto* last = dynamic_cast<GridLineView<Cell>*>(View::FromElement(*grid->RootElement().RowAt(1)));
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->Items.size(), 3U);
    EXPECT_EQ(last->Items[2]->Root().Text(), "16");
    EXPECT_FALSE(last->ItemContainers[3]->Root().IsVisible());
    // The hidden container still takes part in the layout; if it did not, the three remaining
    // cells could spread over its space.
    EXPECT_EQ(last->ItemContainers[3]->Root().LayoutRect().width, last->ItemContainers[0]->Root().LayoutRect().width);

    // A full row again shows its fourth item view instead of making a new one.
    adapter->GridItems().push_back(17);
    adapter->SetGridItems(adapter->GridItems());
    // Item 7 lies in row 7 / 4 = 1, so this one call has the second row bound again, now with four
    // cells.
    grid->ReloadItem(7);
    panel->Update();
    EXPECT_EQ(last->Items.size(), 4U);
    EXPECT_TRUE(last->ItemContainers[3]->Root().IsVisible());

    // This width would give 200 / 4 = 50, so a height of 100 shows that the first width settled
    // it.
    panel->SetSize(200, 600);
    panel->Update();
    EXPECT_EQ(grid->RootElement().ItemHeight(), 100);  // later sizes keep the row height
}

class FlatCellAdapter : public GridAdapter<Cell, int> {
public:
    // Three columns, so five items make two lines, the second with two cells.
    FlatCellAdapter() : GridAdapter(3) {}
    void BindGridLineView(LineView& /*lineView*/, int /*lineIndex*/) override {}
    void BindGridItem(Cell& view, int i) override { view.Root().SetText(std::to_string(GridItems()[i])); }
    std::shared_ptr<Cell> MakeGridItem() override { return std::make_shared<Cell>(); }
    std::shared_ptr<View> MakeGridItemContainer(int /*columnIndex*/) override { return std::make_shared<View>(); }
};

TEST_F(ListTest, AGridScrollViewBuildsEveryRowInsideItsContent) {
    const auto grid = std::make_shared<GridScrollView<Cell, int>>();
    const auto adapter = std::make_shared<FlatCellAdapter>();
    adapter->SetGridItems(List<int>{1, 2, 3, 4, 5});
    // Neither a panel nor an Update is involved: the rows exist as soon as the adapter is set.
    grid->SetAdapter(adapter);
    ASSERT_EQ(grid->LineViews.size(), 2U);
    ASSERT_EQ(grid->ItemsViews.size(), 5U);
    EXPECT_EQ(grid->LineViews[1]->Root().Parent(), &grid->RootElement().Content());
    EXPECT_EQ(grid->ItemsViews[4]->Root().Text(), "5");

    // Changing the data alone does not alter the view; the new value shows once the item is
    // reloaded.
    adapter->GridItems()[4] = 50;
    grid->ReloadItem(4);
    grid->ReloadItem(5);  // past the item views: nothing
    EXPECT_EQ(grid->ItemsViews[4]->Root().Text(), "50");

    // Holding on to the old line view keeps it alive through the reload, so its missing parent can
    // be checked afterwards.
    const auto old = grid->LineViews[0];
    adapter->SetGridItems(List<int>{7});
    grid->ReloadData();
    EXPECT_EQ(grid->LineViews.size(), 1U);
    EXPECT_EQ(old->Root().Parent(), nullptr);
    // The old lines have to leave the content element as well as the LineViews list, or they would
    // stay on screen.
    EXPECT_EQ(grid->RootElement().Content().Children().size(), 1U);
}

}  // namespace
}  // namespace Ulvane

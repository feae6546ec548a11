/*
 * Builds a complete list screen and the data it shows. The presenter keeps the singers in
 * `Singers`; setting a new list makes the screen reload its list view, which then asks the adapter
 * for rows, and the adapter reads the singers back from the presenter. Clicks go the other way,
 * from the buttons to the presenter. The views find their parts by the names in the layout
 * strings, so `AddGalleryLayouts` has to run before a view is made. `SingerColor` and
 * `SingerPicture` derive a picture from an index alone, which lets a test tell from a painted
 * pixel whose picture it is.
 */
#pragma once
#include "LayoutTexts.h"
#include "platform/base/Future.h"
#include "platform/render/Color.h"
#include "platform/render/PictureFiles.h"
#include "ui/Adapter.h"
#include "ui/AlertView.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ListViewOf.h"
#include "ui/LiveData.h"
#include "ui/ViewOf.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A screen built the way every screen of the module is: a list of 10,000 singers with a web
// picture each, a bottom sheet, an alert, a toast and the loading overlay, all from the theme.
namespace Ulvane::Testing {

struct Singer {
    int index = 0;
    std::string name;
    std::string song;
    std::string picture;
};

class GalleryPresenter : public BaseNoneArgumentsPresenter {
public:
    static constexpr double RefreshSeconds = 1;

    // Pictures are `pictureBase` + index + ".png".
    explicit GalleryPresenter(std::string pictureBase) : _pictureBase(std::move(pictureBase)) {}

    LiveData<List<Singer>> Singers;

    // Builds the whole list first and sets it once, so observers run once per load and see it
    // complete. `count` must not be negative: cast to `std::size_t` it would ask `reserve` for an
    // enormous size.
    void Load(int count) {
        List<Singer> singers;
        singers.Items().reserve(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            singers.push_back({.index = index,
                               .name = fmt::format("歌手 {}", index),
                               .song = index % 3 == 0 ? "正在演唱《夜空中最亮的星》" : "刚刚唱完《小幸运》",
                               .picture = fmt::format("{}{}.png", _pictureBase, index)});
        }
        Singers.Set(std::move(singers));
    }
    // Reloads the list behind the loading overlay.
    void Refresh() {
        MainScope([this]() -> Task<> {
            // The overlay stays for as long as this object lives, here until the coroutine ends,
            // so it covers both the delay and the load. Without a name it would be destroyed at
            // the end of this statement.
            const auto loading = ScopedLoadingView();
            co_await Delay(RefreshSeconds);
            // Loads as many singers as are shown now, so a refresh gives a new list with equal
            // contents.
            Load(static_cast<int>(Singers.Value().size()));
        });
    }
    void Follow(const Singer& singer) { ShowToast("已关注 " + singer.name); }
    void Leave() { ++leaves; }

    int leaves = 0;

private:
    std::string _pictureBase;
};

// One row: the singer's round picture, name and song, and a follow button.
class SingerRow : public View {
public:
    // The names looked up here are those in `GalleryRowLayout`; rename them in both places.
    SingerRow() : View("layout_gallery_row", std::nullopt) {
        avatar = FindViewByName<ViewOf<>>("avatar");
        name = FindViewByName<Label>("name");
        song = FindViewByName<Label>("song");
        follow = FindViewByName<Button>("follow");
    }
    std::shared_ptr<ViewOf<>> avatar;
    std::shared_ptr<Label> name;
    std::shared_ptr<Label> song;
    std::shared_ptr<Button> follow;
    // The singer shown now, or -1 until the first `BindItem`; the follow button ignores clicks
    // while it is negative.
    int index = -1;
};

class SingerAdapter : public Adapter<SingerRow, Singer> {
public:
    explicit SingerAdapter(std::weak_ptr<GalleryPresenter> presenter) : _presenter(std::move(presenter)) {}

    std::shared_ptr<SingerRow> MakeItem() override {
        ++made;
        auto row = std::make_shared<SingerRow>();
        // Set once per row view, not per singer, so it reads `index` at the time of the click: a
        // row bound to 0 and later to 40 follows singer 40. The row is captured weakly because it
        // owns the button that keeps this handler, and a strong pointer would make a cycle that is
        // never freed. The adapter is captured as a plain pointer and must outlive the clicks.
        row->follow->SetOnClickListener([this, row = std::weak_ptr(row)](Button&) {
            const auto presenter = _presenter.lock();
            const auto shown = row.lock();
            if (presenter && shown && shown->index >= 0) {
                presenter->Follow(Items()[static_cast<std::size_t>(shown->index)]);
            }
        });
        return row;
    }
    // Row views are used again for other singers, so every field that varies has to be written
    // here; one left out would still show the previous singer.
    void BindItem(SingerRow& row, int i) override {
        const auto& singer = Items()[static_cast<std::size_t>(i)];
        row.index = i;
        row.name->SetText(singer.name);
        row.song->SetText(singer.song);
        row.avatar->SetImage(singer.picture);
    }
    // Nothing to undo: a row keeps its old contents until the next `BindItem` overwrites them.
    void UnBindItem(SingerRow& /*row*/, int /*i*/) override {}
    List<Singer> Items() override {
        const auto presenter = _presenter.lock();
        // With the presenter gone the list is simply empty.
        return presenter ? presenter->Singers.Value() : List<Singer>();
    }

    // Counts the row views created, from which a test sees that scrolling reuses them.
    int made = 0;

private:
    std::weak_ptr<GalleryPresenter> _presenter;
};

class GallerySheet : public BottomPopupView {
public:
    GallerySheet() : BottomPopupView("layout_gallery_sheet") {
        // Both buttons just close the sheet. The other rows of its layout have no names and no
        // handlers.
        for (const auto* name : {"sheet_close", "sheet_done"}) {
            FindViewByName<Button>(name)->SetOnClickListener([this](Button&) { Dismiss(); });
        }
    }
};

class GalleryScreen : public BaseNoneArgumentsViewController<GalleryPresenter> {
public:
    explicit GalleryScreen(std::shared_ptr<GalleryPresenter> presenter)
        : BaseNoneArgumentsViewController(std::move(presenter)) {
        SetContentView("layout_gallery");
    }
    // This and `ListAdapter` dereference pointers that `ViewDidLoad` fills, so call them only once
    // the view has loaded.
    ListViewOf<SingerRow, Singer>& SingerList() { return *_list; }
    SingerAdapter& ListAdapter() { return *_adapter; }

protected:
    void ViewDidLoad() override {
        BaseNoneArgumentsViewController::ViewDidLoad();
        _list = GetView().FindViewByName<ListViewOf<SingerRow, Singer>>("singer_list");
        _adapter = std::make_shared<SingerAdapter>(_presenter);
        // The adapter is in place before the observer is added, so a reload from the observer
        // always finds one.
        _list->SetAdapter(_adapter);
        // The new list passed to the observer is ignored, because the adapter fetches the current
        // one from the presenter itself.
        _presenter->Singers.Observe(
            this, [](GalleryScreen& screen, const Ulvane::List<Singer>&) { screen._list->ReloadData(); });
        OnClick("refresh_button", [this] { _presenter->Refresh(); });
        OnClick("more_button", [this] { ShowBottomPopupView(std::make_shared<GallerySheet>()); });
        OnClick("leave_button", [this] {
            // Both buttons dismiss the alert, but only the right one reaches `Leave`. The
            // presenter is held weakly, so an open alert does not keep it alive.
            AlertView::Create(
                "提示", "确定要离开房间吗？", "取消", [](AlertView& alert) { alert.Dismiss(); }, "确定",
                [presenter = std::weak_ptr(_presenter)](AlertView& alert) {
                    if (const auto shown = presenter.lock()) {
                        shown->Leave();
                    }
                    alert.Dismiss();
                })
                ->Show();
        });
    }

private:
    // Wraps an action without arguments as a button handler. The result of the lookup is used
    // unchecked, so `name` must be in the gallery layout.
    void OnClick(std::string_view name, std::function<void()> action) {
        GetView().FindViewByName<Button>(name)->SetOnClickListener([action = std::move(action)](Button&) { action(); });
    }

    std::shared_ptr<ListViewOf<SingerRow, Singer>> _list;
    std::shared_ptr<SingerAdapter> _adapter;
};

// `ViewDidLoad` looks up the names given here. The item height of 56 is repeated as `kRowHeight`
// in GalleryTest.cpp, which works out the expected rows from it, so change both together.
constexpr const char* GalleryLayout = R"(<Layout class="screen">
  <Style src="theme"/>
  <Box class="screen stage">
    <Box class="nav-bar">
      <Label class="nav-title">在线歌手</Label>
      <Button name="refresh_button" class="button button-small button-on-stage">刷新</Button>
      <Button name="more_button" class="icon-button"><Box class="icon" style="background-image: GUI_icon_more"/></Button>
      <Button name="leave_button" class="icon-button"><Box class="icon" style="background-image: GUI_icon_close"/></Button>
    </Box>
    <ListView name="singer_list" class="list row-on-stage" item-height="56"/>
  </Box>
</Layout>)";

constexpr const char* GalleryRowLayout = R"(<Layout>
  <Style src="theme"/>
  <Box class="row">
    <Box name="avatar" class="row-avatar"/>
    <Box class="row-text">
      <Label name="name" class="row-title"/>
      <Label name="song" class="row-subtitle"/>
    </Box>
    <Button name="follow" class="button button-small button-secondary">关注</Button>
  </Box>
</Layout>)";

constexpr const char* GallerySheetLayout = R"(<Layout>
  <Style src="theme"/>
  <Box class="sheet">
    <Box class="sheet-handle"/>
    <Box class="sheet-header">
      <Label class="sheet-title">更多</Label>
      <Button name="sheet_close" class="icon-button"><Box class="icon icon-dark" style="background-image: GUI_icon_close"/></Button>
    </Box>
    <Box class="row">
      <Box class="icon icon-dark" style="background-image: GUI_icon_music"/>
      <Label class="row-title">点歌</Label>
    </Box>
    <Box class="row">
      <Box class="icon icon-dark" style="background-image: GUI_icon_gift"/>
      <Label class="row-title">送礼物</Label>
    </Box>
    <Box class="row">
      <Box class="icon icon-dark" style="background-image: GUI_icon_settings"/>
      <Label class="row-title">房间设置</Label>
    </Box>
    <Box class="sheet-footer">
      <Button name="sheet_done" class="button button-primary">完成</Button>
    </Box>
  </Box>
</Layout>)";

// The colour of singer `index`'s picture: every index has its own.
inline Platform::Color SingerColor(int index) {
    // Red follows the units digit, green the tens and blue the hundreds and above. Index 1234
    // gives red 40 + 20 * 4 = 120, green 40 + 20 * 3 = 100 and blue 40 + 2 * 12 = 64. The colours
    // are distinct from 0 to 9,999; 10,000 would start again at the colour of 0.
    return {.r = static_cast<float>(40 + 20 * (index % 10)) / 255,
            .g = static_cast<float>(40 + 20 * (index / 10 % 10)) / 255,
            .b = static_cast<float>(40 + 2 * (index / 100 % 100)) / 255,
            .a = 1};
}

// A 96-pixel disc of the singer's colour on transparency, with a white ring.
inline std::string SingerPicture(int index) {
    constexpr int size = 96;
    const Platform::Color color = SingerColor(index);
    // All zero is fully transparent, so the pixels skipped below, outside the disc, need no
    // writing.
    std::vector<std::uint8_t> rgba(size * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half added to each coordinate measures from the pixel's middle, which makes the
            // disc symmetric about (48, 48).
            const float distance = std::hypot(x + 0.5F - size / 2.0F, y + 0.5F - size / 2.0F);
            if (distance > size / 2.0F) {
                continue;
            }
            // Distances above 44 and up to 48 are ring, 4 pixels wide; the middle, which the tests
            // sample, keeps the singer's colour.
            const bool ring = distance > size / 2.0F - 4;
            auto* pixel = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            // Rounding matters here: a plain cast could turn a product just under 120 into 119.
            pixel[0] = ring ? 255 : static_cast<std::uint8_t>(std::lround(color.r * 255));
            pixel[1] = ring ? 255 : static_cast<std::uint8_t>(std::lround(color.g * 255));
            pixel[2] = ring ? 255 : static_cast<std::uint8_t>(std::lround(color.b * 255));
            pixel[3] = 255;
        }
    }
    const auto bytes = Testing::EncodePng(size, size, rgba);
    return {bytes.begin(), bytes.end()};
}

// Binary mode keeps the bytes unchanged, so pictures and packages can be read too. A file that
// cannot be opened gives an empty string and no error.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The gallery's layouts, the common package's popups and the theme, read from the source
// tree at `sources`.
inline void AddGalleryLayouts(LayoutTexts& layouts, const std::filesystem::path& sources) {
    // The key is the one that the layouts name in their `Style` element.
    layouts.AddSheet("theme", ReadFile(sources / "src/app/resources/theme.css"));
    // Layouts are registered with the prefix GUI_, while the views ask for them without it.
    layouts.Add(LayoutPackage::Default, "GUI_layout_gallery", GalleryLayout);
    layouts.Add(LayoutPackage::Default, "GUI_layout_gallery_row", GalleryRowLayout);
    layouts.Add(LayoutPackage::Default, "GUI_layout_gallery_sheet", GallerySheetLayout);
    for (const auto* name : {"layout_alertview", "layout_toast", "layout_loading_view"}) {
        layouts.Add(LayoutPackage::Common, fmt::format("GUI_{}", name),
                    ReadFile(sources / "content/CommonPackage/layouts" / fmt::format("{}.xml", name)));
    }
}

}  // namespace Ulvane::Testing

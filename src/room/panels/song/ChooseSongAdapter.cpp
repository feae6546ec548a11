/*
 * Fills song rows from `DataItems` and passes taps on them to the screen. Binding sets the
 * picture, heart, button, texts and both click handlers anew, since a handler captures the index
 * and song of its row. Binding near the end of the list also asks the screen for the next page.
 */
#include "room/panels/song/ChooseSongAdapter.h"

#include "ui/ColorUtils.h"

namespace Ulvane {
namespace {

constexpr auto Grey = ColorUtils::Create(0x999999);
constexpr auto Red = ColorUtils::Create(0xFF5543);
constexpr int PagingRows = 5;

void SetDisplayed(View& view, bool displayed) {
    view.Root().SetStyle({.display = displayed ? Platform::Display::Flex : Platform::Display::None});
}

}  // namespace

ChooseSongAdapter::ChooseSongAdapter(std::weak_ptr<ChooseSongAdapterCallback> callback,
                                     List<std::shared_ptr<SongItem>> songItems, bool isCustom)
    : DataItems(std::move(songItems)), _callback(std::move(callback)), _isCustom(isCustom) {}

std::shared_ptr<ChooseSongItemView> ChooseSongAdapter::MakeItem() {
    return std::make_shared<ChooseSongItemView>();
}

void ChooseSongAdapter::BindItem(ChooseSongItemView& view, int i) {
    // An index outside the list or a null song leaves the view as it was.
    if (i < 0 || static_cast<std::size_t>(i) >= DataItems.size() || !DataItems[static_cast<std::size_t>(i)]) {
        return;
    }
    const auto song = DataItems[static_cast<std::size_t>(i)];
    if (!song->icon.empty()) {
        view.IconImageView->SetImage(song->icon);
    } else {
        view.IconImageView->SetAssetImage(View::GetAssetAddress(DefaultIcon, View::DefaultAssetCollector));
    }

    // A song with id 0 gets no heart, so it cannot be collected from its row.
    SetDisplayed(*view.CollectButton, song->id != 0);
    if (song->id != 0) {
        view.CollectButton->SetAssetImage(
            View::GetAssetAddress(song->collected ? CollectedIcon : UncollectIcon, View::DefaultAssetCollector));
    }

    // The first matching case wins. The editor looks only at `in_custom_list`, where an unset
    // value counts as not added; elsewhere a chosen song shows as chosen even when its type is 2.
    const char* text = "点歌";
    auto colour = Red;
    if (_isCustom) {
        const bool added = song->in_custom_list.value_or(false);
        text = added ? "已选" : "选择";
        colour = added ? Grey : Red;
    } else if (song->choosen) {
        text = "已点";
        colour = Grey;
    } else if (song->song_type == 2) {
        text = "诵读";
    }
    view.SelectButton->SetText(text);
    view.SelectButton->Root().SetStyle({.color = colour});

    view.SongNameLabel->SetText(song->name);
    view.ArtistLabel->SetText(song->artist);

    view.CollectButton->SetOnClickListener([this, i, song](Button&) {
        if (const auto callback = _callback.lock()) {
            // Read at the tap and not at binding, so the song's state at that moment decides
            // between collecting and cancelling.
            if (song->collected) {
                callback->SongCollectCancel(*this, i, song);
            } else {
                callback->SongCollect(*this, i, song);
            }
        }
    });
    view.SelectButton->SetOnClickListener([this, i, song](Button&) {
        if (song->choosen) {
            return;
        }
        if (const auto callback = _callback.lock()) {
            callback->SongChoose(*this, i, song);
        }
    });

    const auto rows = static_cast<int>(DataItems.size());
    // The comparison is strict: with 50 rows, indexes 46 to 49 ask for more, and with four rows or
    // fewer every index passes. The row's song must also be unchosen and of type 1.
    if (i > rows - PagingRows && !song->choosen && song->song_type == 1) {
        if (const auto callback = _callback.lock()) {
            callback->LoadMore(*this);
        }
    }
}

void ChooseSongAdapter::UnBindItem(ChooseSongItemView& view, int /*i*/) {
    // Texts and handlers stay in place until the next binding overwrites them.
    view.IconImageView->Destroy();
}

}  // namespace Ulvane

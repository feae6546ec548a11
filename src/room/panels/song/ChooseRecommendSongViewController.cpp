/*
 * Connects the catalogue tab's views to its presenter. Taps and row callbacks are passed to the
 * presenter, and its live data redraws the list, the search field or a single row. The keyword
 * drives the search: the clear button posts an empty one, and the observer of `SearchName` then
 * redraws the field and reloads.
 */
#include "room/panels/song/ChooseRecommendSongViewController.h"

#include "room/panels/song/SheetViews.h"
#include "ui/ColorUtils.h"

namespace Ulvane {
namespace {

constexpr auto Dark = ColorUtils::Create(0x333333);
constexpr auto Grey = ColorUtils::Create(0x999999);

}  // namespace

ChooseRecommendSongViewController::ChooseRecommendSongViewController(const SongSheetManagers& managers)
    : BaseNoneArgumentsViewController(std::make_shared<ChooseRecommendSongPresenter>(managers)) {
    SetContentView("layout_choose_recommend_song_view_controller");
}

void ChooseRecommendSongViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _searchContainer = view.FindViewByName<View>("search_container");
    _searchNameLabel = view.FindViewByName<Label>("search_name_label");
    _clearView = view.FindViewByName<View>("clear_view");
    _listView = view.FindViewByName<ListView>("list_view");
    _emptyView = view.FindViewByName<View>("empty_view");

    // `shared_from_this` needs a controller already owned by a shared pointer, which is why the
    // adapter is made here and not in the constructor. The adapter keeps the screen weakly, so the
    // two form no ownership cycle. The final `true` selects the editor's button texts.
    _adapter = std::make_shared<ChooseSongAdapter>(
        std::static_pointer_cast<ChooseRecommendSongViewController>(shared_from_this()),
        ChooseRecommendSongPresenter::Songs(), true);
    _listView->SetAdapter(_adapter);
    _presenter->SongList.Observe(this, [](ChooseRecommendSongViewController& screen,
                                          const ChooseRecommendSongPresenter::Songs& songs) {
        // The rows are handed over before the reload, because binding reads them from `DataItems`.
        screen._adapter->DataItems = songs;
        screen._listView->ReloadData(true);
        // The empty view belongs to searches: a keyword without results shows it, an empty
        // catalogue does not.
        SheetViews::SetDisplayed(*screen._emptyView, songs.empty() && !screen._presenter->SearchName.Value().empty());
    });
    SheetViews::OnTap(*_searchContainer, [this] { ShowKeyboard(); });
    // Its own tap, which the search field never sees, so the keyboard stays closed.
    SheetViews::OnTap(*_clearView, [this] { _presenter->SearchName.Post(""); });
    _presenter->SearchName.Observe(this, [](ChooseRecommendSongViewController& screen, const std::string& keyword) {
        const bool searching = !keyword.empty();
        screen._searchNameLabel->SetText(searching ? keyword : "搜索你想唱的歌曲");
        SheetViews::SetTextColor(*screen._searchNameLabel, searching ? Dark : Grey);
        SheetViews::SetVisible(*screen._clearView, searching);
        // Runs for a cleared keyword too; FetchPage then sees an empty string and asks for the
        // catalogue.
        screen._presenter->Reload();
    });
    _presenter->RefreshPosition.Observe(this, [](ChooseRecommendSongViewController& screen, const int& position) {
        screen._listView->RefreshItem(position);
    });
    // Hidden up front, so it does not show while the first answer is awaited.
    SheetViews::SetDisplayed(*_emptyView, false);
    _presenter->Reload();
}

// Uses the aliasing form of shared_ptr: the pointer leads to `SearchName` but shares ownership of
// the whole presenter. A plain pointer to the member could dangle, and a separate owner would
// delete a member that was never allocated on its own.
void ChooseRecommendSongViewController::ShowKeyboard() {
    // The keyword lives as long as the presenter that holds it.
    SheetViews::AskKeyword(std::shared_ptr<LiveData<std::string>>(_presenter, &_presenter->SearchName), KeywordLimit);
}

// Choosing a row here adds the song to the room's own list; it does not queue it.
void ChooseRecommendSongViewController::SongChoose(ChooseSongAdapter&, int pos, std::shared_ptr<SongItem> item) {
    _presenter->SongAdd(pos, std::move(item));
}
void ChooseRecommendSongViewController::SongCollect(ChooseSongAdapter&, int pos, std::shared_ptr<SongItem> item) {
    _presenter->SongCollect(pos, std::move(item));
}
void ChooseRecommendSongViewController::SongCollectCancel(ChooseSongAdapter&, int pos, std::shared_ptr<SongItem> item) {
    _presenter->SongCollectCancel(pos, std::move(item));
}
// Binding the rows near the end may call this several times in a row; the presenter's paging
// decides whether a request goes out.
void ChooseRecommendSongViewController::LoadMore(ChooseSongAdapter&) {
    _presenter->LoadMore();
}

}  // namespace Ulvane

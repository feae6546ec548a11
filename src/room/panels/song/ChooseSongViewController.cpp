/*
 * Connects the choosing tab's views to its presenter. Tab buttons post a tab and the search field
 * posts a keyword; the observer of each redraws its part of the screen and asks for a reload. The
 * answer comes back through `SongList`, from which ShowList fills the adapter. Row taps and paging
 * requests travel the other way, from the adapter through the callback methods to the presenter.
 */
#include "room/panels/song/ChooseSongViewController.h"

#include "foundation/NotificationCenter.h"
#include "room/panels/song/SheetViews.h"
#include "ui/ColorUtils.h"
#include "ui/ScrollView.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace Ulvane {
namespace {

constexpr auto Dark = ColorUtils::Create(0x333333);
constexpr auto Grey = ColorUtils::Create(0x999999);
constexpr float FeedbackPadding = 42;

}  // namespace

ChooseSongViewController::ChooseSongViewController(SongSheetManagers managers)
    : BaseNoneArgumentsViewController(std::make_shared<ChooseSongPresenter>(std::move(managers))) {
    SetContentView("layout_choose_song_view_controller", "Common");
}

void ChooseSongViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    _listView = view.FindViewByName<ListView>("list_view");
    _searchContainer = view.FindViewByName<View>("search_container");
    _searchNameLabel = view.FindViewByName<Label>("search_name_label");
    _clearView = view.FindViewByName<View>("clear_view");
    _emptyView = view.FindViewByName<View>("empty_view");
    _tabBar = view.FindViewByName<View>("tab_bar");
    _recommendButton = view.FindViewByName<Button>("recommend_button");
    _historyButton = view.FindViewByName<Button>("history_button");
    _collectionButton = view.FindViewByName<Button>("collection_button");
    _musicButton = view.FindViewByName<Button>("music_button");
    _chorusButton = view.FindViewByName<Button>("chorus_button");
    _indicator = view.FindViewByName<View>("indicator");
    _feedbackView = view.FindViewByName<View>("feedback_view");
    _feedbackLabel = view.FindViewByName<Label>("feedback_label");
    // The colour tag only highlights the phrase; the tap handler sits on the whole feedback view.
    _feedbackLabel->SetText(fmt::format("没有找到想要的歌曲？<color=#FFE500>{}</color>", "反馈给我们"));

    // The adapter holds this screen weakly, and `shared_from_this` works here because the
    // controller is already owned by a shared pointer. The final `false` selects the queue's
    // button texts.
    _adapter = std::make_shared<ChooseSongAdapter>(
        std::static_pointer_cast<ChooseSongViewController>(shared_from_this()), ChooseSongPresenter::Songs(), false);
    _listView->SetAdapter(_adapter);

    // The buttons only post the tab. Highlighting and loading follow in the observer below, so a
    // tab posted from elsewhere behaves the same.
    _recommendButton->SetOnClickListener([this](Button&) { _presenter->ShowRecommend(); });
    _historyButton->SetOnClickListener([this](Button&) { _presenter->ShowHistory(); });
    _collectionButton->SetOnClickListener([this](Button&) { _presenter->ShowCollection(); });
    _musicButton->SetOnClickListener([this](Button&) { _presenter->ShowMusic(); });
    _chorusButton->SetOnClickListener([this](Button&) { _presenter->ShowChorus(); });

    _presenter->Tab.Observe(this, [](ChooseSongViewController& screen, const ChooseSongListTabType& tab) {
        screen.ShowTab(tab);
        screen._presenter->Reload(true);
    });
    // The new list is not taken from the argument, because ShowList reads it from the presenter;
    // that lets ViewDidLoad call ShowList directly as well.
    _presenter->SongList.Observe(
        this, [](ChooseSongViewController& screen, const ChooseSongPresenter::Songs&) { screen.ShowList(); });
    _presenter->RefreshPosition.Observe(
        this, [](ChooseSongViewController& screen, const int& position) { screen._listView->RefreshItem(position); });
    _presenter->SearchName.Observe(this, [](ChooseSongViewController& screen, const std::string& keyword) {
        screen.ShowKeyword(keyword);
        screen._presenter->Reload(true);
    });

    SheetViews::OnTap(*_searchNameLabel, [this] { ShowKeyboard(); });
    SheetViews::OnTap(*_clearView, [this] { _presenter->SearchName.Post(""); });
    SheetViews::OnTap(*_feedbackView,
                      [] { NotificationCenter::Default().Post(std::string(SongFeedbackNotification)); });

    // Puts the search field, tab bar, feedback line and empty view into their idle state before
    // any answer arrives.
    ShowKeyword("");
    ShowList();
    // `Tab` already starts as Recommend and nothing posts it here, so its observer has to be
    // triggered by hand. That places the indicator and starts the first load, and it comes last
    // because the observer uses the views and adapter set up above.
    _presenter->Tab.ForceNotifyAsync();
}

void ChooseSongViewController::ShowTab(ChooseSongListTabType tab) {
    // The new tab's rows should start at the top, not at the old tab's scroll position; without a
    // scroll view the step is skipped.
    if (const auto& scroll = _listView->GetScrollView()) {
        scroll->ScrollToTop();
    }
    struct Place {
        ChooseSongListTabType tab;
        Button* button;
        float left;
    };
    // Pairs each tab with its button and the indicator's left edge in pixels: choosing History
    // moves the indicator to 66. A new tab needs an entry here.
    const std::array<Place, 5> places{{{ChooseSongListTabType::Recommend, _recommendButton.get(), 11},
                                       {ChooseSongListTabType::History, _historyButton.get(), 66},
                                       {ChooseSongListTabType::Collection, _collectionButton.get(), 122},
                                       {ChooseSongListTabType::Music, _musicButton.get(), 185},
                                       {ChooseSongListTabType::Chorus, _chorusButton.get(), 250}}};
    const auto* shown =
        std::find_if(places.begin(), places.end(), [tab](const Place& place) { return place.tab == tab; });
    // `Search` has no entry, so it would leave the colours and the indicator as they were.
    if (shown == places.end()) {
        return;
    }
    for (const auto& place : places) {
        // Recolours all the buttons, which also turns the previously selected one grey again.
        SheetViews::SetTextColor(*place.button, place.tab == tab ? Dark : Grey);
    }
    _indicator->Root().SetStyle({.left = Platform::Length::Px(shown->left)});
}

void ChooseSongViewController::ShowKeyword(const std::string& keyword) {
    const bool searching = !keyword.empty();
    _searchNameLabel->SetText(searching ? keyword : "搜索你想唱的歌曲");
    SheetViews::SetTextColor(*_searchNameLabel, searching ? Dark : Grey);
    // A keyword takes precedence over the tab in the presenter, so the tabs are hidden until it is
    // cleared.
    SheetViews::SetDisplayed(*_tabBar, !searching);
    SheetViews::SetVisible(*_clearView, searching);
}

void ChooseSongViewController::ShowList() {
    // Has to come before ReloadData, because the adapter binds its rows from `DataItems`.
    _adapter->DataItems = _presenter->SongList.Value();
    _listView->ReloadData();
    const bool searching = !_presenter->SearchName.Value().empty();
    SheetViews::SetDisplayed(*_feedbackView, searching);
    // Makes room at the bottom under the same condition that shows the feedback line, and goes
    // back to 0 when the search ends.
    _listView->Root().SetStyle({.paddingBottom = Platform::Length::Px(searching ? FeedbackPadding : 0)});
    // An empty tab does not show this view; it appears only for a keyword without results.
    SheetViews::SetDisplayed(*_emptyView, searching && _presenter->SongList.Value().empty());
}

// The aliasing shared pointer leads to `SearchName` while sharing ownership of the presenter. The
// result needs no handling here, since a changed keyword reaches the screen through its observer.
void ChooseSongViewController::ShowKeyboard() {
    // The keyword lives as long as the presenter that holds it.
    SheetViews::AskKeyword(std::shared_ptr<LiveData<std::string>>(_presenter, &_presenter->SearchName), KeywordLimit);
}

void ChooseSongViewController::Destroy() {
    // Ends the queue subscription before the base class takes the screen down, so that a later
    // queue change does not start another reload.
    _presenter->Destroy();
    BaseNoneArgumentsViewController::Destroy();
}

// The same row button that adds to the room's own list in the editor puts the song into the queue
// here.
void ChooseSongViewController::SongChoose(ChooseSongAdapter&, int pos, std::shared_ptr<SongItem> item) {
    _presenter->ChooseSong(pos, std::move(item));
}
void ChooseSongViewController::SongCollect(ChooseSongAdapter&, int pos, std::shared_ptr<SongItem> item) {
    _presenter->SongCollect(pos, std::move(item));
}
void ChooseSongViewController::SongCollectCancel(ChooseSongAdapter&, int pos, std::shared_ptr<SongItem> item) {
    _presenter->SongCollectCancel(pos, std::move(item));
}
// May be called for several rows of one binding pass; the presenter sends nothing while a page is
// in flight.
void ChooseSongViewController::LoadMore(ChooseSongAdapter&) {
    _presenter->LoadMore();
}

}  // namespace Ulvane

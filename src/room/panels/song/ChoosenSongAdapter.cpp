/*
 * Fills the queue rows and decides which marks and buttons a viewer gets, from the row's place,
 * the viewer's account and the owner flag given at construction. Row 0 is the song being sung; the
 * rest are waiting. Presses go to the screen with the whole entry instead of an index, so they
 * still name the right song after the queue has moved.
 */
#include "room/panels/song/ChoosenSongAdapter.h"

#include "foundation/AccountManager.h"
#include "room/panels/song/SheetViews.h"
#include "ui/StringExtension.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

constexpr int NameLimit = 100;

}  // namespace

ChoosenSongAdapter::ChoosenSongAdapter(std::weak_ptr<ChoosenSongAdapterCallback> callback, bool owner,
                                       List<ChoosenSongItem> choosenSongItems)
    : DataItems(std::move(choosenSongItems)), _callback(std::move(callback)), _owner(owner) {}

std::shared_ptr<ChoosenSongItemView> ChoosenSongAdapter::MakeItem() {
    return std::make_shared<ChoosenSongItemView>();
}

void ChoosenSongAdapter::BindItem(ChoosenSongItemView& view, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= DataItems.size()) {
        return;
    }
    // A copy, which the listeners below keep, so replacing DataItems does not affect them.
    const ChoosenSongItem entry = DataItems[static_cast<std::size_t>(i)];
    const auto account = AccountManager::Instance().GetAccount();
    // Without an account no row counts as the viewer's own.
    const bool own = account && entry.user.id == account->Id;
    const bool singing = i == 0;

    SheetViews::SetDisplayed(*view.PlayImageView, singing);
    SheetViews::SetDisplayed(*view.IndexLabel, !singing);
    // An invitation makes sense for the viewer's own waiting song that has no second singer yet.
    SheetViews::SetDisplayed(*view.InviteChorusButton, !singing && own && !entry.chrous_user);
    // Row 1 is already next, so topping starts at row 2, the third entry.
    SheetViews::SetDisplayed(*view.TopButton, i >= 2 && _owner);
    SheetViews::SetDisplayed(*view.DeleteButton, _owner || own);

    // Places count from 1 and row 0 shows the play mark instead, so the first visible number is 2.
    view.IndexLabel->SetText(std::to_string(i + 1));
    view.SongNameLabel->SetText(entry.song.name);
    const bool chorus = entry.chrous_user.has_value();
    // The single picture and the pair exclude each other; all three are set on each bind so that a
    // reused view drops its former state.
    SheetViews::SetDisplayed(*view.IconImageView, !chorus);
    SheetViews::SetDisplayed(*view.ChorusIconImageView1, chorus);
    SheetViews::SetDisplayed(*view.ChorusIconImageView2, chorus);
    // chrous_user is read in this branch alone, where it is known to hold a value.
    if (chorus) {
        SheetViews::ShowPicture(*view.ChorusIconImageView1, entry.user.icon);
        SheetViews::ShowPicture(*view.ChorusIconImageView2, entry.chrous_user->icon);
        view.ArtistLabel->SetText(fmt::format("{},{}", StringExtension::EmojiString(entry.user.name, NameLimit),
                                              StringExtension::EmojiString(entry.chrous_user->name, NameLimit)));
    } else {
        SheetViews::ShowPicture(*view.IconImageView, entry.user.icon);
        view.ArtistLabel->SetText(StringExtension::EmojiString(entry.user.name, NameLimit));
    }

    view.DeleteButton->SetOnClickListener([this, entry](Button&) {
        if (const auto callback = _callback.lock()) {
            callback->SongDelete(*this, entry);
        }
    });
    view.TopButton->SetOnClickListener([this, entry](Button&) {
        if (const auto callback = _callback.lock()) {
            callback->SongTop(*this, entry);
        }
    });
    view.InviteChorusButton->SetOnClickListener([this, entry](Button&) {
        if (const auto callback = _callback.lock()) {
            callback->InviteChorus(*this, entry);
        }
    });
}

}  // namespace Ulvane

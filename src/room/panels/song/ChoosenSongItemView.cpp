/*
 * Builds a queue row from its layout and keeps pointers to the children, which the adapter fills
 * and shows or hides on binding.
 */
#include "room/panels/song/ChoosenSongItemView.h"

namespace Ulvane {

ChoosenSongItemView::ChoosenSongItemView() : View("layout_choose_song_selected_item_view", "Common") {
    IndexLabel = FindViewByName<Label>("index_label");
    IconImageView = FindViewByName<ImageView>("icon_image_view");
    SongNameLabel = FindViewByName<Label>("song_name_label");
    ArtistLabel = FindViewByName<Label>("artist_label");
    DeleteButton = FindViewByName<Button>("delete_button");
    PlayImageView = FindViewByName<ImageView>("play_image_view");
    TopButton = FindViewByName<Button>("top_button");
    // These two stand in for icon_image_view when the entry has a second singer.
    ChorusIconImageView1 = FindViewByName<ImageView>("chorus_icon_image_view1");
    ChorusIconImageView2 = FindViewByName<ImageView>("chorus_icon_image_view2");
    InviteChorusButton = FindViewByName<Button>("invite_chorus_button");
}

}  // namespace Ulvane

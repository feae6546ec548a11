/*
 * Builds a row from its layout and looks its children up once, so that binding can use the
 * pointers directly; the names here must match the layout's.
 */
#include "room/panels/song/ChoosenRecommendSongItemView.h"

namespace Ulvane {

ChoosenRecommendSongItemView::ChoosenRecommendSongItemView()
    : View("layout_choosen_recommend_song_item", std::nullopt) {
    IconImageView = FindViewByName<ImageView>("icon_image_view");
    SongNameLabel = FindViewByName<Label>("song_name_label");
    ArtistLabel = FindViewByName<Label>("artist_label");
    UpButton = FindViewByName<Button>("up_button");
    DownButton = FindViewByName<Button>("down_button");
    DeleteButton = FindViewByName<Button>("delete_button");
}

}  // namespace Ulvane

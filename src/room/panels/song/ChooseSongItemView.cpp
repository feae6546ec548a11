/*
 * Builds a song row from its layout and looks up the named children once, so that binding can fill
 * them without searching again.
 */
#include "room/panels/song/ChooseSongItemView.h"

namespace Ulvane {

ChooseSongItemView::ChooseSongItemView() : View("layout_choose_song_item_view", "Common") {
    IconImageView = FindViewByName<ImageView>("icon_image_view");
    SongNameLabel = FindViewByName<Label>("song_name_label");
    ArtistLabel = FindViewByName<Label>("artist_label");
    CollectButton = FindViewByName<Button>("collect_button");
    SelectButton = FindViewByName<Button>("select_button");
}

}  // namespace Ulvane

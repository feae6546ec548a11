#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One row of the room's own song list: cover, name, artist, up, down and delete.
class ChoosenRecommendSongItemView : public View {
public:
    ChoosenRecommendSongItemView();

    std::shared_ptr<ImageView> IconImageView;
    std::shared_ptr<Label> SongNameLabel;
    std::shared_ptr<Label> ArtistLabel;
    std::shared_ptr<Button> UpButton;
    std::shared_ptr<Button> DownButton;
    std::shared_ptr<Button> DeleteButton;
};

}  // namespace Ulvane

#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <vector>

namespace Ulvane {

// One queue row: place or play mark, the singer's picture (two for a chorus), song and
// singers, and the delete, top and chorus invitation buttons.
class ChoosenSongItemView : public View {
public:
    ChoosenSongItemView();

    std::shared_ptr<Label> IndexLabel;
    std::shared_ptr<ImageView> IconImageView;
    std::shared_ptr<Label> SongNameLabel;
    std::shared_ptr<Label> ArtistLabel;
    std::shared_ptr<Button> DeleteButton;
    std::shared_ptr<ImageView> PlayImageView;
    std::shared_ptr<Button> TopButton;
    std::shared_ptr<ImageView> ChorusIconImageView1;
    std::shared_ptr<ImageView> ChorusIconImageView2;
    std::shared_ptr<Button> InviteChorusButton;

private:
};

}  // namespace Ulvane
